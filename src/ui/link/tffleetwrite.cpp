/*
 * Writes one encoded configuration into many radios at once: the user ticks ports, picks the open
 * document or a data file, and optionally an ID table with its journal, and Start hands all of it
 * to a TFleetEngine. The engine's portChanged reports fill one table row per ticked port, its
 * journal lines go to the log pane, and finished writes the summary. Port ticks, added ports and
 * file choices live in a TFleetChoices: they are restored in the constructor and on the first port
 * load, and saved in done. While the engine has radios running, the controls that feed the run are
 * disabled and closing only asks for a stop.
 */
#include "tffleetwrite.h"

#include "checkedfile.h"
#include "common/filedialogs.h"
#include "common/named.h"
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "datafile.h"
#include "documentjson.h"
#include "fleetids.h"
#include "linkmessages.h"
#include "memorymap.h"
#include "portstatus.h"
#include "tapp.h"
#include "tdialoglink.h"
#include "tfleetengine.h"
#include "tfsetport.h"
#include "tsysinfo.h"
#include "tvirtualports.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The items of m_texts, in order.
enum TText {
    // Each value indexes m_texts and so must keep the order of kTexts; Say looks texts up by this
    // index.
    tWaiting,
    tIdentified,
    tReserved,
    tWriting,
    tVerifying,
    tDone,
    tFailed,
    tStopped,
    tNoRowLeft,
    tJournalError,
    tSummary,
    tFailedPorts,
    tIdsNeedJournal,
    tIdsError,
    tDataFilter,
    tCsvFilter,
    tStopping,
    tJournalFilter,
};

// Placeholders are filled by the callers: tReserved with the ID row, tFailed with the cause,
// tJournalError with the journal path, tSummary with the written count and then the total,
// tFailedPorts with the joined ports, tIdsError with the file and the reason.
const char *const kTexts[] = {
    "等待",
    "已识别",
    "已分配 ID 表第 %1 行",
    "写入",
    "校验",
    "完成",
    "失败：%1",
    "写入前已停止",
    "ID 表中已没有可用的行",
    "无法写入日志文件 %1",
    "%2 台对讲机中 %1 台写入完成",
    "，失败的端口：%1",
    "使用 ID 表时必须指定日志文件！",
    "ID 表 %1 有误：%2",
    "数据文件(*.dat)",
    "CSV 文件(*.csv)",
    "正在停止，等待写入中的对讲机完成……",
    "日志文件(*.csv);;所有文件(*)",
};

// cColumns closes the enum and gives the column count; kColumns has one header per column before
// it, in the same order.
enum TColumn { cPort, cSerial, cState, cProgress, cRow, cColumns };
const char *const kColumns[] = {"端口", "序列号", "状态", "进度", "ID 行"};

// A line edit with its browse button, for a file name.
QHBoxLayout *FileRow(QLineEdit *edit, QPushButton *browse)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    // The button is as wide as a "..." label plus 24 pixels; all three browse buttons use this
    // row, so they line up.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return row;
}

} // namespace

TfFleetWrite::TfFleetWrite(const TDocument &doc, const TAppSettings &settings, QWidget *parent,
                           TFleetChoices *remembered)
    : QDialog(parent), m_doc(doc), m_settings(settings), m_remembered(remembered)
{
    setObjectName(QStringLiteral("fFleetWrite"));
    setWindowTitle(QStringLiteral("批量写频"));
    setSizeGripEnabled(true);

    m_portsGroup = Named(new QGroupBox(QStringLiteral("端口"), this), "gbPorts");
    m_portList = Named(new QListWidget(m_portsGroup), "lvPorts");
    SetTag(m_portList, -2); // port names are names
    m_refreshButton =
        Named(new QPushButton(QStringLiteral("刷新(&R)"), m_portsGroup), "btnRefresh");
    // A port no list offers (a pseudo-terminal, a /dev/serial/by-id link) is named here.
    m_portEdit = Named(new QLineEdit(m_portsGroup), "edPort");
    m_portEdit->setPlaceholderText(QStringLiteral("/dev/pts/3"));
    m_addPortButton =
        Named(new QPushButton(QStringLiteral("添加(&A)"), m_portsGroup), "btnAddPort");
    // The filter takes Enter in this entry, so Enter adds a port instead of pressing the default
    // Start button.
    m_portEdit->installEventFilter(this);
    auto *portsLayout = new QVBoxLayout(m_portsGroup);
    portsLayout->addWidget(m_portList, 1);
    // Room for a handful of ports; the table below gets the height.
    m_portList->setMaximumHeight(6 * m_portList->fontMetrics().height() + 12);
    auto *portRow = new QHBoxLayout;
    portRow->addWidget(m_portEdit, 1);
    portRow->addWidget(m_addPortButton);
    portsLayout->addLayout(portRow);
    portsLayout->addWidget(m_refreshButton, 0, Qt::AlignLeft);

    auto *gbData = Named(new QGroupBox(QStringLiteral("写入内容"), this), "gbData");
    m_fromDocument = Named(new QRadioButton(QStringLiteral("当前数据"), gbData), "rbDocument");
    m_fromDocument->setChecked(true);
    m_fromFile = Named(new QRadioButton(QStringLiteral("数据文件："), gbData), "rbFile");
    m_fileEdit = Named(new QLineEdit(gbData), "edFile");
    m_fileButton = Named(new QPushButton(QStringLiteral("..."), gbData), "btnFile");
    m_idsCaption = Named(new QLabel(QStringLiteral("ID 表："), gbData), "lbIds");
    m_idsEdit = Named(new QLineEdit(gbData), "edIds");
    m_idsButton = Named(new QPushButton(QStringLiteral("..."), gbData), "btnIds");
    m_journalCaption = Named(new QLabel(QStringLiteral("日志文件："), gbData), "lbJournal");
    m_journalEdit = Named(new QLineEdit(gbData), "edJournal");
    m_journalButton = Named(new QPushButton(QStringLiteral("..."), gbData), "btnJournal");
    m_verifyBox = Named(new QCheckBox(QStringLiteral("写入后校验"), gbData), "chVerify");
    m_verifyBox->setChecked(true);
    m_idsCaption->setBuddy(m_idsEdit);
    m_journalCaption->setBuddy(m_journalEdit);
    auto *grid = new QGridLayout(gbData);
    grid->addWidget(m_fromDocument, 0, 0, 1, 2);
    grid->addWidget(m_fromFile, 1, 0);
    grid->addLayout(FileRow(m_fileEdit, m_fileButton), 1, 1);
    grid->addWidget(m_idsCaption, 2, 0);
    grid->addLayout(FileRow(m_idsEdit, m_idsButton), 2, 1);
    grid->addWidget(m_journalCaption, 3, 0);
    grid->addLayout(FileRow(m_journalEdit, m_journalButton), 3, 1);
    grid->addWidget(m_verifyBox, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    // The table starts empty; Start gives it one row per ticked port.
    m_radioTable = Named(new QTableWidget(0, cColumns, this), "gvFleet");
    for (int c = 0; c < cColumns; ++c)
        m_radioTable->setHorizontalHeaderItem(c,
                                              new QTableWidgetItem(QString::fromUtf8(kColumns[c])));
    m_radioTable->verticalHeader()->hide();
    m_radioTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_radioTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_radioTable->setFocusPolicy(Qt::NoFocus);
    m_radioTable->horizontalHeader()->setSectionResizeMode(cState, QHeaderView::Stretch);
    // Wide enough for a virtual port's name and a serial number before the first run.
    const QFontMetrics metrics = m_radioTable->fontMetrics();
    m_radioTable->setColumnWidth(cPort,
                                 metrics.horizontalAdvance(QStringLiteral("VIRTUAL-U480:8")) + 16);
    m_radioTable->setColumnWidth(
        cSerial, metrics.horizontalAdvance(QStringLiteral("NQ46800000000000")) + 16);
    m_radioTable->setColumnWidth(cProgress, 96);
    m_radioTable->setColumnWidth(cRow, 80);
    // A failure's cause is read in full: it wraps, and its row grows.
    m_radioTable->setWordWrap(true);
    m_radioTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_logCaption = Named(new QLabel(QStringLiteral("日志："), this), "lbLog");
    m_log = Named(new QPlainTextEdit(this), "mmJournal");
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only the last 2000 journal lines are kept; older ones drop off the top.
    m_log->setMaximumBlockCount(2000);
    m_log->setMinimumHeight(2 * m_log->fontMetrics().lineSpacing() + 12);
    m_logCaption->setBuddy(m_log);
    m_summary = Named(new QLabel(this), "lbSummary");
    SetTag(m_summary, -2); // filled in as the run ends
    m_summary->setWordWrap(true);

    m_startButton = Named(new QPushButton(QStringLiteral("开始(&S)"), this), "btnStart");
    m_startButton->setDefault(true);
    m_stopButton = Named(new QPushButton(QStringLiteral("停止(&T)"), this), "btnStop");
    m_closeButton = Named(new QPushButton(QStringLiteral("关闭(&C)"), this), "btnClose");

    // The hidden list holds the run's texts as items in TText order; nothing shows it, and Say
    // reads the items back by index.
    m_texts = Named(new QListWidget(this), "lbText");
    for (const char *text : kTexts)
        m_texts->addItem(QString::fromUtf8(text));
    m_texts->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(m_portsGroup, 2);
    top->addWidget(gbData, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(m_startButton);
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The user shares the height between the radios and the journal.
    auto *journal = new QWidget;
    auto *journalLayout = new QVBoxLayout(journal);
    journalLayout->setContentsMargins(0, 0, 0, 0);
    journalLayout->addWidget(m_logCaption);
    journalLayout->addWidget(m_log, 1);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_radioTable);
    split->addWidget(journal);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    // The initial heights are 300 and 110 pixels; the 3:1 stretch then shares any height the
    // window gains.
    split->setSizes({300, 110});
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    setMinimumSize(600, 460);
    resize(760, 580);

    connect(m_refreshButton, &QPushButton::clicked, this, &TfFleetWrite::LoadPorts);
    connect(m_addPortButton, &QPushButton::clicked, this, &TfFleetWrite::AddPort);
    // A tick or an untick changes whether Start may be enabled.
    connect(m_portList, &QListWidget::itemChanged, this, &TfFleetWrite::UpdateButtons);
    connect(m_fromFile, &QRadioButton::toggled, this, &TfFleetWrite::UpdateButtons);
    connect(m_fileButton, &QPushButton::clicked, this, [this] {
        const QString name = ShowOpenDialog(this, Say(tDataFilter), m_fileEdit->text().trimmed());
        if (name.isEmpty()) return;
        m_fileEdit->setText(name);
        m_fromFile->setChecked(true);
    });
    // Typing a file name selects the data-file source; textChanged below also reacts to setText
    // from the browse button and the restored choices.
    connect(m_fileEdit, &QLineEdit::textEdited, this, [this] { m_fromFile->setChecked(true); });
    connect(m_fileEdit, &QLineEdit::textChanged, this, &TfFleetWrite::UpdateButtons);
    connect(m_idsButton, &QPushButton::clicked, this, [this] {
        const QString name = ShowOpenDialog(this, Say(tCsvFilter), m_idsEdit->text().trimmed());
        if (!name.isEmpty()) m_idsEdit->setText(name);
    });
    // The journal is appended to: an existing one is the usual choice, and nothing is replaced.
    connect(m_journalButton, &QPushButton::clicked, this, [this] {
        const QString name = ShowAppendDialog(this, Say(tJournalFilter), QStringLiteral("csv"),
                                              m_journalEdit->text().trimmed());
        if (!name.isEmpty()) m_journalEdit->setText(name);
    });
    connect(m_startButton, &QPushButton::clicked, this, &TfFleetWrite::Start);
    // Stop only asks the engine to stop; the summary shows tStopping until Finished replaces it,
    // and the button is then disabled by UpdateButtons.
    connect(m_stopButton, &QPushButton::clicked, this, [this] {
        if (!m_fleet) return;
        m_fleet->Stop();
        m_summary->setText(Say(tStopping));
        UpdateButtons();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Earlier choices apply only once Remember has marked them kept; the remembered ticks wait for
    // LoadPorts, because the list is still empty here.
    if (m_remembered && m_remembered->Kept) {
        m_added = m_remembered->AddedPorts;
        m_fileEdit->setText(m_remembered->DataFile);
        (m_remembered->FromFile ? m_fromFile : m_fromDocument)->setChecked(true);
        m_idsEdit->setText(m_remembered->IdsFile);
        m_journalEdit->setText(m_remembered->Journal);
        m_verifyBox->setChecked(m_remembered->Verify);
    }
    // With no port listed yet, Start stays disabled.
    UpdateButtons();
}

TfFleetWrite::~TfFleetWrite() = default;

void TfFleetWrite::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show asked for by the program translates and fills the list, not a spontaneous one
    // from the window system. After the first load the list always holds the sixteen virtual
    // ports, so later shows do not reload it.
    if (event->spontaneous()) return;
    TranslateOnShow(this, m_settings, false);
    if (m_portList->count() == 0) LoadPorts();
}

void TfFleetWrite::LoadPorts()
{
    // `first` holds only on the first load, while the list is still empty.
    const bool first = m_portList->count() == 0;
    const bool kept = first && m_remembered && m_remembered->Kept;
    // Ticks to reapply: the remembered ports on a first load with kept choices, otherwise the
    // current ticks, read before the list is cleared.
    const QStringList before = kept ? m_remembered->Ports : CheckedPorts();
    // Blocking itemChanged stops each new item's setCheckState from calling UpdateButtons; it is
    // called once at the end.
    const QSignalBlocker quiet(m_portList);
    m_portList->clear();
    const auto add = [&](const QString &port, const QString &label, bool byDefault) {
        auto *item = new QListWidgetItem(label, m_portList);
        item->setToolTip(label);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The port id is kept in UserRole because the label may differ from it; CheckedPorts and
        // AddPort read it back from there.
        item->setData(Qt::UserRole, port);
        // On a first load with nothing remembered, each port's default decides; otherwise a port
        // is ticked only if it was ticked before. On a first opening adapters (non-empty UsbId)
        // and added ports are ticked and virtual ones are not; after Refresh, each ticked port
        // that is still listed stays ticked.
        const bool ticked = first && !kept ? byDefault : before.contains(port);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    };
    // A port is shown with what it is and why it cannot be used now. An adapter is what a
    // programming cable is; a built-in port mostly has nothing on it.
    m_present = TfSetPort::PresentPorts();
    for (const TPortInfo &port : std::as_const(m_present))
        add(port.Id(), TfSetPort::PortLabel(port), !port.UsbId.isEmpty());
    // A pseudo-terminal named last time is gone once its program ended.
    m_added.erase(std::remove_if(m_added.begin(), m_added.end(),
                                 [](const QString &p) {
                                     // A virtual name has no device file and always stays; any
                                     // other added name stays only while its device path exists.
                                     return !TVirtualPorts::IsVirtual(p) &&
                                            !QFileInfo::exists(DevicePath(p));
                                 }),
                  m_added.end());
    for (const QString &port : std::as_const(m_added))
        add(port, port, true);
    // Eight radios of each model to try the window with.
    for (const char *model : {"VIRTUAL-U480", "VIRTUAL-V174"})
        for (int n = 1; n <= 8; ++n) {
            // Names run from VIRTUAL-U480:1 to VIRTUAL-V174:8, sixteen in all, none ticked by
            // default.
            const QString port = QStringLiteral("%1:%2").arg(QLatin1String(model)).arg(n);
            add(port, port, false);
        }
    UpdateButtons();
}

void TfFleetWrite::AddPort()
{
    // Empty input does nothing.
    const QString port = m_portEdit->text().trimmed();
    if (port.isEmpty()) return;
    // A link (by-id) and a system name are the port they lead to.
    const QString device = QFileInfo(DevicePath(port)).canonicalFilePath();
    QString id;
    for (const TPortInfo &p : std::as_const(m_present))
        if (p.Matches(port) || (!device.isEmpty() && p.Path == device)) id = p.Id();
    // Otherwise a name already in the list, an added or a virtual port, is used as it is.
    for (int i = 0; id.isEmpty() && i < m_portList->count(); ++i)
        if (m_portList->item(i)->data(Qt::UserRole).toString() == port) id = port;
    if (id.isEmpty()) {
        // A new name is taken only when it is virtual or its device exists; otherwise the user is
        // told and nothing changes.
        if (!TVirtualPorts::IsVirtual(port) && !QFileInfo::exists(DevicePath(port))) {
            ShowMsg(App().Lang.Confirmation, App().Lang.PortMissing.arg(port), MsgInfo);
            return;
        }
        // m_added is what LoadPorts lists, ticked; the other ticks survive because the list is not
        // empty.
        m_added << port;
        id = port;
        LoadPorts(); // keeps the ticks
    }
    // The port that was found or added is ticked and scrolled into view, even when it was already
    // listed.
    for (int i = 0; i < m_portList->count(); ++i) {
        QListWidgetItem *item = m_portList->item(i);
        if (item->data(Qt::UserRole).toString() != id) continue;
        item->setCheckState(Qt::Checked);
        m_portList->scrollToItem(item);
    }
    // The entry is cleared only on success; a missing port leaves the text for correction.
    m_portEdit->clear();
}

void TfFleetWrite::Remember() const
{
    // Without a TFleetChoices to fill, nothing is kept between openings.
    if (!m_remembered) return;
    TFleetChoices &c = *m_remembered;
    // Kept tells the next dialog that these fields hold choices, so its constructor and its first
    // LoadPorts use them.
    c.Kept = true;
    c.Ports = CheckedPorts();
    c.AddedPorts = m_added;
    c.FromFile = m_fromFile->isChecked();
    c.DataFile = m_fileEdit->text().trimmed();
    c.IdsFile = m_idsEdit->text().trimmed();
    c.Journal = m_journalEdit->text().trimmed();
    c.Verify = m_verifyBox->isChecked();
}

bool TfFleetWrite::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the port entry adds the port; it does not start the run.
    if (watched == m_portEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AddPort();
            // Returning true uses up the key, so the dialog never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Ports in list order, by the id in UserRole and not by the label.
QStringList TfFleetWrite::CheckedPorts() const
{
    QStringList ports;
    for (int i = 0; i < m_portList->count(); ++i)
        if (m_portList->item(i)->checkState() == Qt::Checked)
            ports << m_portList->item(i)->data(Qt::UserRole).toString();
    return ports;
}

bool TfFleetWrite::IsRunning() const
{
    // Running counts the engine's ports still in progress; with no engine, or none left, the
    // dialog is idle.
    return m_fleet && m_fleet->Running() > 0;
}

QString TfFleetWrite::Say(int text) const
{
    // An index outside the list gives an empty string.
    const QListWidgetItem *item = m_texts->item(text);
    return item ? item->text() : QString();
}

void TfFleetWrite::UpdateButtons()
{
    const bool running = IsRunning();
    // Start needs an idle dialog, at least one ticked port and a source: the document, or a data
    // file name that is not empty. Whether the file exists is checked only in Start.
    m_startButton->setEnabled(
        !running && !CheckedPorts().isEmpty() &&
        (m_fromDocument->isChecked() || !m_fileEdit->text().trimmed().isEmpty()));
    // Once a stop is asked for, Stop stays disabled; `running` means m_fleet exists here.
    m_stopButton->setEnabled(running && !m_fleet->Stopping());
    m_closeButton->setEnabled(!running);
    // Each choice that feeds the run is locked while radios are being written.
    for (QWidget *w :
         {static_cast<QWidget *>(m_portList), static_cast<QWidget *>(m_refreshButton),
          static_cast<QWidget *>(m_fromDocument), static_cast<QWidget *>(m_fromFile),
          static_cast<QWidget *>(m_fileEdit), static_cast<QWidget *>(m_fileButton),
          static_cast<QWidget *>(m_idsEdit), static_cast<QWidget *>(m_idsButton),
          static_cast<QWidget *>(m_journalEdit), static_cast<QWidget *>(m_journalButton),
          static_cast<QWidget *>(m_verifyBox)})
        w->setEnabled(!running);
}

// While radios are being written the window stays: closing stops the run instead, and the
// radios that are being written finish.
void TfFleetWrite::done(int result)
{
    // Clicking Stop reuses its handler, which stops the engine, shows tStopping and updates the
    // buttons; closing again while stopping does nothing.
    if (IsRunning()) {
        if (!m_fleet->Stopping()) m_stopButton->click();
        return;
    }
    // Choices are saved on each close while idle, whatever closed the window.
    Remember();
    QDialog::done(result);
}

void TfFleetWrite::Start()
{
    const auto tell = [](const QString &text) { ShowMsg(App().Lang.Confirmation, text, MsgInfo); };
    // The configuration: the open document, or a data file as it is on the disk.
    TDocument doc = m_doc;
    if (m_fromFile->isChecked()) {
        const QString file = m_fileEdit->text().trimmed();
        if (!QFileInfo::exists(file))
            return tell(App().Lang.FileMissing.arg(QDir::toNativeSeparators(file)));
        // OpenDataFile fills the copy; a model mismatch gets its own message, and any other
        // failure the general file error.
        const TOpenResult opened = OpenDataFile(file, doc);
        if (opened != TOpenResult::Ok)
            return tell(opened == TOpenResult::ModError ? App().Lang.ModError
                                                        : App().Lang.FileError);
    }
    // Encode yields nothing when a value is out of range, and the run does not start.
    const auto image = MemoryMap::Encode(doc);
    if (!image) return tell(App().Lang.ErrRange);

    TFleetOptions options;
    options.Verify = m_verifyBox->isChecked();
    options.Journal = m_journalEdit->text().trimmed();
    // The engine uses the same waits as the radio dialogs, so timing set by tests applies here
    // too.
    options.Timing = TDialogLink::Timing();
    const QString ids = m_idsEdit->text().trimmed();
    if (!ids.isEmpty()) {
        // A table needs a journal, because an existing journal is read back to learn which rows
        // are already taken.
        if (options.Journal.isEmpty()) return tell(Say(tIdsNeedJournal));
        QString why;
        // The table is read under the document-JSON size cap; an unreadable file or bad rows give
        // tIdsError with the reason in `why`.
        const auto csv = CheckedFile::ReadFile(ids, MaxDocumentJsonSize, why);
        const auto rows = csv ? LoadFleetIds(*csv, doc, why) : std::nullopt;
        if (!rows) return tell(Say(tIdsError).arg(ids, why));
        options.UsesRows = true;
        options.Rows = *rows;
        if (QFileInfo::exists(options.Journal)) {
            // An existing journal is read, up to 1 << 30 bytes (1 GiB); a journal that does not
            // exist yet means no row is taken.
            const auto journal = CheckedFile::ReadFile(options.Journal, 1 << 30, why);
            if (!journal) return tell(Say(tJournalError).arg(options.Journal) + "\n\n" + why);
            const TRowsTaken taken = RowsTaken(*journal);
            // A row reserved by a run that was cut short may be in a radio: nobody gets it.
            options.Taken = taken.Used + taken.Pending;
        }
    }
    // Turns a failed session's result into the text for its row: the cause when there is one, else
    // the text of the message key, else ModError for ModelSameSize, else the stopped text for an
    // attempt that ends without a message.
    options.Describe = [this](const TLinkResult &r, const QString &port) {
        const TLinkMessage m = FailureMessage(TLinkDialog::Write, r, port);
        if (!m.Cause.isEmpty()) return m.Cause;
        if (m.Shown()) return MessageText(m.Key);
        return r.Outcome == TLinkOutcome::ModelSameSize ? App().Lang.ModError : Say(tStopped);
    };

    // The previous run's engine is destroyed before the new one is created, not after it.
    m_fleet.reset();
    // TransportFactory follows TDialogLink's test overrides.
    m_fleet = std::make_unique<TFleetEngine>(*doc.All.CurrentModel, *image, options,
                                             &TDialogLink::TransportFactory);
    QString why;
    if (!m_fleet->OpenJournal(why)) {
        // Dropping the engine leaves the dialog idle, so the controls stay usable.
        m_fleet.reset();
        return tell(Say(tJournalError).arg(options.Journal) + "\n\n" + why);
    }
    // The signals are connected before any port is added, so the first report of a port is not
    // missed.
    connect(m_fleet.get(), &TFleetEngine::portChanged, this, &TfFleetWrite::Show);
    connect(m_fleet.get(), &TFleetEngine::journalLine, m_log, &QPlainTextEdit::appendPlainText);
    connect(m_fleet.get(), &TFleetEngine::finished, this, &TfFleetWrite::Finished);

    // m_rows fixes each port's table row for this run; Show finds a report's row by its port here.
    m_rows = CheckedPorts();
    // Going through zero rows first discards the last run's items and progress widgets before new
    // ones are made.
    m_radioTable->setRowCount(0);
    m_radioTable->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int c = 0; c < cColumns; ++c)
            m_radioTable->setItem(r, c, new QTableWidgetItem);
        m_radioTable->item(r, cPort)->setText(m_rows.at(r));
        // The bar keeps its height when a long cause makes the row taller.
        auto *cell = new QWidget;
        auto *bar = Named(new QProgressBar(cell), "pBar");
        bar->setRange(0, 100);
        bar->setValue(0);
        auto *box = new QVBoxLayout(cell);
        box->setContentsMargins(2, 1, 2, 1);
        box->addWidget(bar, 0, Qt::AlignVCenter);
        m_radioTable->setCellWidget(r, cProgress, cell);
    }
    // The last summary is cleared until Finished writes the new one.
    m_summary->clear();
    for (const QString &port : m_rows)
        m_fleet->AddPort(port);
    UpdateButtons();
}

QString TfFleetWrite::Cause(const TFleetReport &report) const
{
    // Stopped, NoRowLeft, Journal and VerifyDiffers get fixed texts here; every other reason shows
    // the text the engine put in report.Cause.
    switch (report.Reason) {
    case TFleetCause::Stopped:
        return Say(tStopped);
    case TFleetCause::NoRowLeft:
        return Say(tNoRowLeft);
    case TFleetCause::Journal:
        // The journal edit is locked during the run, so it still names the journal in use.
        return Say(tJournalError).arg(m_journalEdit->text().trimmed());
    case TFleetCause::VerifyDiffers:
        return App().Lang.VerifyError;
    case TFleetCause::None:
    case TFleetCause::Session:
    case TFleetCause::Shop:
    case TFleetCause::BadRow:
        break;
    }
    return report.Cause;
}

void TfFleetWrite::Show(const TFleetReport &report)
{
    // A report for a port that is not in this run's table is ignored.
    const int row = int(m_rows.indexOf(report.Port));
    if (row < 0) return;
    auto *bar = m_radioTable->cellWidget(row, cProgress)->findChild<QProgressBar *>();
    // With the read-back the write fills the first half of the bar.
    const bool halves = m_verifyBox->isChecked();
    QString state;
    // States without a percent keep the bar where it was, so a failure leaves it at the point
    // reached.
    int value = bar->value();
    switch (report.State) {
    case TFleetState::Waiting:
        state = Say(tWaiting);
        break;
    case TFleetState::Identified:
        state = Say(tIdentified);
        break;
    case TFleetState::Reserved:
        state = Say(tReserved).arg(report.Row);
        break;
    case TFleetState::Writing:
        state = Say(tWriting);
        // At 60% written, the bar shows 30 with verification and 60 without.
        value = halves ? report.Percent / 2 : report.Percent;
        break;
    case TFleetState::Verifying:
        state = Say(tVerifying);
        // Verification fills the second half: at 60% verified the bar shows 80.
        value = 50 + report.Percent / 2;
        break;
    case TFleetState::Done:
        state = Say(tDone);
        value = 100;
        break;
    case TFleetState::Failed:
        state = Say(tFailed).arg(Cause(report));
        break;
    }
    m_radioTable->item(row, cSerial)->setText(report.Identity.SerialNumber);
    m_radioTable->item(row, cState)->setText(state);
    m_radioTable->item(row, cState)->setToolTip(state);
    m_radioTable->item(row, cState)
        ->setForeground(report.State == TFleetState::Failed ? QBrush(Qt::red)
                                                            : palette().brush(QPalette::Text));
    // A radio that failed gave its row back: another radio may get it.
    if (report.State == TFleetState::Failed)
        m_radioTable->item(row, cRow)->setText(QString());
    else if (report.Row > 0)
        m_radioTable->item(row, cRow)->setText(
            QStringLiteral("%1: %2")
                .arg(report.Row)
                .arg(report.RowValues.join(QStringLiteral(", "))));
    bar->setValue(value);
    // The bar and the state's colour speak for the row only to the eye.
    bar->setAccessibleName(report.Port);
    bar->setAccessibleDescription(state);
}

void TfFleetWrite::Finished()
{
    // Each report that is not Done counts as failed, whether it failed or was stopped, and its
    // port is listed.
    int written = 0;
    QStringList failed;
    const QVector<TFleetReport> reports = m_fleet->Reports();
    for (const TFleetReport &r : reports) {
        if (r.State == TFleetState::Done)
            ++written;
        else
            failed << r.Port;
    }
    // Five reports with four Done give tSummary 4 and 5, then tFailedPorts with the one other
    // port.
    QString summary = Say(tSummary).arg(written).arg(reports.size());
    if (!failed.isEmpty()) summary += Say(tFailedPorts).arg(failed.join(QStringLiteral(", ")));
    m_summary->setText(summary);
    // UpdateButtons reads the engine's running count again, which unlocks the controls once no
    // port is still running.
    UpdateButtons();
}
