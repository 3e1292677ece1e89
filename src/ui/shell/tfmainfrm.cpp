#include "tfmainfrm.h"

#include "channelcsv.h"
#include "channelreport.h"
#include "channels/tfbatchedit.h"
#include "channels/tfchinfo.h"
#include "channels/tfinfoedit.h"
#include "checkedfile.h"
#include "commands.h"
#include "common/filedialogs.h"
#include "common/named.h"
#include "common/qttranslations.h"
#include "common/screenfit.h"
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "datafile.h"
#include "document/tdocumenteditor.h"
#include "link/tffleetwrite.h"
#include "link/tfmodelinfo.h"
#include "link/tfradiohistory.h"
#include "link/tfreadradio.h"
#include "link/tfsetport.h"
#include "link/tfshopsetting.h"
#include "link/tfwriteradio.h"
#include "link/transferreaddata.h"
#include "print/printdata.h"
#include "service/tftestmode.h"
#include "settings/tfcansel.h"
#include "settings/tfdtmf.h"
#include "settings/tfembeddedmessage.h"
#include "settings/tffleetsync.h"
#include "settings/tfscaninfo.h"
#include "settings/tftackfun.h"
#include "settings/tftestfrequency.h"
#include "startup.h"
#include "tapp.h"
#include "tffrmabout.h"
#include "tfmodel.h"
#include "tfsetlanguage.h"
#include "thelpwindow.h"
#include "tmaclist.h"
#include "tprint.h"
#include "tsysinfo.h"
#include "tvirtualports.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include <numeric>

static void InitShellResources()
{
    // The pictures and help pages sit in a static library; without this the linker drops them.
    Q_INIT_RESOURCE(shell);
}

namespace
{

const char *const kPictureNames[4] = {"npA", "npB", "npC", "npD"};
const char *const kPictureCaptions[4] = {"效果一(&A)", "效果二(&B)", "效果三(&C)", "效果四(&D)"};
const int kPanelWidths[5] = {50, 80, 120, 180, 200};

QString DataFilter()
{
    return QStringLiteral("数据文件(*.dat)");
}

QString CsvFilter()
{
    return QStringLiteral("CSV(*.csv)");
}

// The one data file a drag brings, or nothing.
QString DroppedDataFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1) return QString();
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return QString();
    const QString file = url.toLocalFile();
    return file.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? file : QString();
}

// F1 anywhere in the program: the help page of the window that has the focus.
class THelpKey : public QObject
{
public:
    THelpKey(TfMainFrm *main) : QObject(main), m_main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || qobject_cast<THelpWindow *>(widget->window())) return false;
        // The key goes to the widget with the focus first.
        m_main->ShowHelpAt(THelpWindow::TopicFor(widget));
        return true;
    }

private:
    TfMainFrm *m_main;
};

int Ask(const QString &text)
{
    return ShowMsg(App().Lang.Confirmation, text, MsgYesNo);
}

void Tell(const QString &text)
{
    ShowMsg(App().Lang.Confirmation, text, MsgInfo);
}

QLabel *StaticText(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    return label;
}

} // namespace

// The commands whose windows exist. A Tag missing here is a disabled menu entry and toolbar
// button. To wire a new window: write its handler and add one line {Tag, &TfMainFrm::Handler}.
template <class TDialog> void TfMainFrm::ExecDialog()
{
    TDialog dialog(m_editor->Document(), this);
    dialog.exec();
}

template <class TDialog> void TfMainFrm::ExecSettingsDialog()
{
    TDialog dialog(*m_editor, this);
    dialog.exec();
}

void TfMainFrm::PrintSettings(bool preview)
{
    const TALL &all = All();
    const TMainRow header = MakeReportHeader(all.AppTitle, m_modelCaption->text(), all.ModelName,
                                             m_bandCaption->text(), m_bandText->text());
    PrintData(this, All(), preview, header, [this](QVector<TReportRow> &rows) {
        TPrint(m_editor->Document()).CollectSettingsRows(rows);
        // The channel rows come from the document in the table's texts, not from the table.
        AddChannelReportRows(rows, LanguageChannelTexts(All()), m_editor->Channels(), App().Lang);
    });
}

void TfMainFrm::ReadRadio()
{
    TfReadRadio dialog(m_editor->Document(), this);
    dialog.exec();
    if (dialog.ReadOk()) {
        TransferReadData(dialog.ReadResult(), m_editor->Document(), [this] {
            m_fileName.clear();
            UpdateCaption();
            m_editor->DocumentReplaced();
        });
    }
}

void TfMainFrm::ShopRecord()
{
    TfShopSetting dialog(m_desktop.ShopUrl, this);
    TranslateOnShow(&dialog, All(), false);
    if (dialog.exec() == QDialog::Accepted) m_desktop.ShopUrl = dialog.Url();
}

// A configuration taken from the record becomes the document as a read would make it.
void TfMainFrm::RadioHistory()
{
    TfRadioHistory dialog(m_desktop.ShopUrl, this);
    TranslateOnShow(&dialog, All(), false);
    if (dialog.exec() != QDialog::Accepted || !dialog.Loaded()) return;
    TransferReadData(*dialog.Loaded(), m_editor->Document(), [this] {
        m_fileName.clear();
        UpdateCaption();
        m_editor->DocumentReplaced();
    });
}

void TfMainFrm::EditChannel()
{
    TfInfoEdit dialog(m_editor, m_chInfo->CurrentChannel(), this);
    dialog.exec();
}

void TfMainFrm::EditBatch()
{
    TfBatchEdit dialog(m_editor, this);
    dialog.exec();
}

void TfMainFrm::UndoChannels()
{
    // A value still being typed into a cell is a step of its own, and the first undone.
    if (m_chInfo) m_chInfo->EndEditing();
    m_editor->UndoStack()->undo();
}

void TfMainFrm::RedoChannels()
{
    if (m_chInfo) m_chInfo->EndEditing();
    m_editor->UndoStack()->redo();
}

void TfMainFrm::FleetWrite()
{
    // The bench's ports and files stay as they were set, also into the next run.
    TfFleetWrite dialog(m_editor->Document(), this, &m_desktop.Fleet);
    dialog.exec();
}

void TfMainFrm::WriteRadio()
{
    TfWriteRadio dialog(m_editor->Document(), this);
    dialog.SetShopUrl(m_desktop.ShopUrl);
    dialog.exec();
}

void TfMainFrm::RadioInfo()
{
    ExecDialog<TfModelInfo>();
}

void TfMainFrm::SetPort()
{
    ExecDialog<TfSetPort>();
    UpdateCaption();
}

void TfMainFrm::Print()
{
    PrintSettings(false);
}

void TfMainFrm::PrintPreview()
{
    PrintSettings(true);
}

const std::map<TCmd, TfMainFrm::THandler> &TfMainFrm::Handlers()
{
    static const std::map<TCmd, THandler> handlers = {
        {TCmd::NewData, &TfMainFrm::NewData},
        {TCmd::OpenData, &TfMainFrm::OpenData},
        {TCmd::Save, &TfMainFrm::SaveCommand},
        {TCmd::SaveAs, &TfMainFrm::SaveAs},
        {TCmd::Import, &TfMainFrm::ImportChannels},
        {TCmd::Export, &TfMainFrm::ExportChannels},
        {TCmd::Print, &TfMainFrm::Print},
        {TCmd::PrintPreview, &TfMainFrm::PrintPreview},
        {TCmd::EditChannel, &TfMainFrm::EditChannel},
        {TCmd::EditBatch, &TfMainFrm::EditBatch},
        {TCmd::OptionalFeatures, &TfMainFrm::ExecSettingsDialog<TfCanSel>},
        {TCmd::AdditionalFunctions, &TfMainFrm::ExecSettingsDialog<TfTackFun>},
        {TCmd::ScanInfo, &TfMainFrm::ExecSettingsDialog<TfScanInfo>},
        {TCmd::Dtmf, &TfMainFrm::ExecSettingsDialog<TfDTMF>},
        {TCmd::FleetSync, &TfMainFrm::ExecSettingsDialog<TfFleetSync>},
        {TCmd::TestFrequency, &TfMainFrm::ExecSettingsDialog<TfTestFrequency>},
        {TCmd::EmbeddedMessage, &TfMainFrm::ExecSettingsDialog<TfEmbeddedMessage>},
        {TCmd::ReadRadio, &TfMainFrm::ReadRadio},
        {TCmd::WriteRadio, &TfMainFrm::WriteRadio},
        {TCmd::FleetWrite, &TfMainFrm::FleetWrite},
        {TCmd::TestMode, &TfMainFrm::ExecDialog<TfTestMode>},
        {TCmd::RadioInfo, &TfMainFrm::RadioInfo},
        {TCmd::Port, &TfMainFrm::SetPort},
        {TCmd::ChangeModel, &TfMainFrm::ChangeModel},
        {TCmd::Language, &TfMainFrm::ChangeLanguage},
        {TCmd::ShopRecord, &TfMainFrm::ShopRecord},
        {TCmd::RadioHistory, &TfMainFrm::RadioHistory},
        {TCmd::Cascade, &TfMainFrm::CascadeWindows},
        {TCmd::TileHorizontal, &TfMainFrm::TileHorizontal},
        {TCmd::TileVertical, &TfMainFrm::TileVertical},
        {TCmd::ArrangeIcons, &TfMainFrm::ArrangeIcons},
        {TCmd::CloseAll, &TfMainFrm::CloseAllWindows},
        {TCmd::Help, &TfMainFrm::ShowHelp},
        {TCmd::About, &TfMainFrm::ShowAbout},
    };
    return handlers;
}

bool TfMainFrm::HasCommand(TCmd tag)
{
    return Handlers().count(tag) > 0;
}

TfMainFrm::TfMainFrm(TDocumentEditor *editor, QWidget *parent)
    : QMainWindow(parent), m_editor(editor)
{
    InitShellResources();
    setObjectName(QStringLiteral("fMainFrm"));
    // The program's icon, which every window and the about box show.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon")));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    BuildMenus();
    BuildToolBar();
    BuildHeader();
    m_mdi = Named(new QMdiArea(central), "ClientArea");
    m_plainBackground = m_mdi->background();
    layout->addWidget(m_toolBarFrame);
    layout->addWidget(m_header);
    layout->addWidget(m_mdi, 1);
    BuildStatusBar();

    m_clock = Named(new QTimer(this), "Timer");
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TfMainFrm::UpdateClock);
    // What changes Dirty behind the editor (a read, a dialog) shows within a second.
    connect(m_clock, &QTimer::timeout, this, &TfMainFrm::ShowModified);
    m_clock->start();
    // Below this the status panels run into each other and the channel window has no room.
    setMinimumSize(std::accumulate(std::begin(kPanelWidths), std::end(kPanelWidths), 0) + 60, 400);
    m_mdi->viewport()->installEventFilter(this);
    resize(1000, 700);
    setAcceptDrops(true);
    m_desktop = LoadDesktopInfo(SysInfoPath(All()));
    UpdateRecentMenu();
    qApp->installEventFilter(new THelpKey(this));
    FitWindowsToScreen(this);
}

TfMainFrm::~TfMainFrm() = default;

void TfMainFrm::BuildMenus()
{
    m_menuBar = Named(menuBar(), "MainMenu");
    std::map<TMenuId, QMenu *> menus;
    for (const TMenuDef &def : MenuDefs()) {
        QMenu *menu = m_menuBar->addMenu(QString::fromUtf8(def.Caption));
        menu->setObjectName(QLatin1String(def.Name));
        menu->menuAction()->setVisible(!def.Hidden);
        menus[def.Id] = menu;
    }
    for (const TCommand &c : Commands()) {
        QMenu *menu = menus[c.Menu];
        if (c.SeparatorBefore && !menu->isEmpty()) {
            QAction *separator = menu->addSeparator();
            // The separator before the model item belongs to it: both go in a single-model
            // catalogue.
            if (c.Tag == TCmd::ChangeModel) separator->setObjectName(QStringLiteral("N9"));
        }
        QAction *action = menu->addAction(QString::fromUtf8(c.Caption));
        action->setObjectName(QLatin1String(c.Name));
        if (*c.Shortcut) action->setShortcut(QKeySequence(QLatin1String(c.Shortcut)));
        action->setVisible(!c.Hidden);
        if (c.Tag == TCmd::Exit) {
            connect(action, &QAction::triggered, this, &QWidget::close);
            continue;
        }
        SetTag(action, int(c.Tag));
        action->setEnabled(HasCommand(c.Tag));
        connect(action, &QAction::triggered, this, [this, tag = c.Tag] { Dispatch(tag); });
    }
    BuildHistoryItems(menus[TMenuId::Edit]);
    // The files used last, above the exit item.
    QMenu *file = menus[TMenuId::File];
    m_recentMenu = Named(new QMenu(QStringLiteral("最近的文件(&R)"), file), "nRecent");
    QAction *exit = file->findChild<QAction *>(QStringLiteral("nExit"));
    file->insertMenu(exit, m_recentMenu);
    file->insertSeparator(exit);
    // The model item is preceded by N9 even as the first item of its menu.
    QMenu *settings = menus[TMenuId::Settings];
    if (!settings->findChild<QAction *>(QStringLiteral("N9"))) {
        QAction *n9 = settings->insertSeparator(settings->actions().value(0));
        n9->setObjectName(QStringLiteral("N9"));
    }
    BuildViewMenu(menus[TMenuId::View]);
}

void TfMainFrm::BuildHistoryItems(QMenu *edit)
{
    QAction *first = edit->actions().value(0);
    for (const THistoryItem &h : HistoryItems()) {
        auto *item = new QAction(QString::fromUtf8(h.Caption), edit);
        item->setObjectName(QLatin1String(h.Name));
        item->setShortcut(QKeySequence(QLatin1String(h.Shortcut)));
        item->setEnabled(false); // until there is something to undo
        edit->insertAction(first, item);
        connect(item, &QAction::triggered, this,
                h.Redo ? &TfMainFrm::RedoChannels : &TfMainFrm::UndoChannels);
        (h.Redo ? m_redoItem : m_undoItem) = item;
    }
    edit->insertSeparator(first);
}

void TfMainFrm::AddClipboardItems()
{
    // The table's own cut, copy and paste, below undo and redo.
    QMenu *edit = findChild<QMenu *>(QStringLiteral("nEdit"));
    const QList<QAction *> items = edit->actions();
    QAction *after = items.value(int(items.indexOf(m_redoItem)) + 1);
    edit->insertSeparator(after);
    edit->insertActions(after, m_chInfo->ClipboardActions());
}

void TfMainFrm::UpdateRecentMenu()
{
    m_recentMenu->clear();
    for (int i = 0; i < m_desktop.RecentFiles.size(); ++i) {
        const QString file = m_desktop.RecentFiles.at(i);
        QAction *item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(file));
        connect(item, &QAction::triggered, this, [this, file] {
            if (m_chInfo) m_chInfo->EndEditing();
            OpenFile(file);
        });
    }
    m_recentMenu->setEnabled(!m_desktop.RecentFiles.isEmpty());
}

void TfMainFrm::ConnectHistoryItems()
{
    QUndoStack *stack = m_editor->UndoStack();
    connect(stack, &QUndoStack::canUndoChanged, m_undoItem, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, m_redoItem, &QAction::setEnabled);
    m_undoItem->setEnabled(stack->canUndo());
    m_redoItem->setEnabled(stack->canRedo());
    // Every step, its undo and redo, a save and a load may change Dirty.
    connect(stack, &QUndoStack::indexChanged, this, &TfMainFrm::ShowModified);
    connect(stack, &QUndoStack::cleanChanged, this, &TfMainFrm::ShowModified);
    for (auto signal : {&TDocumentEditor::channelsEdited, &TDocumentEditor::settingsEdited,
                        &TDocumentEditor::documentReplaced})
        connect(m_editor, signal, this, &TfMainFrm::ShowModified);
}

void TfMainFrm::BuildViewMenu(QMenu *view)
{
    m_toolBarItem = Named(view->addAction(QStringLiteral("工具栏(&T)")), "nCool");
    SetTag(m_toolBarItem, int(TCmd::Toolbar));
    m_statusBarItem = Named(view->addAction(QStringLiteral("状态栏(&S)")), "nBar");
    SetTag(m_statusBarItem, int(TCmd::StatusBar));
    for (QAction *toggle : {m_toolBarItem, m_statusBarItem}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    connect(m_toolBarItem, &QAction::toggled, this,
            [this](bool on) { m_toolBarFrame->setVisible(on); });
    connect(m_statusBarItem, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });

    QMenu *background = view->addMenu(QStringLiteral("背景效果(&B)"));
    background->setObjectName(QStringLiteral("nBackground"));
    for (int i = 0; i < 4; ++i) {
        QAction *item = background->addAction(QString::fromUtf8(kPictureCaptions[i]));
        item->setObjectName(QLatin1String(kPictureNames[i]));
        item->setCheckable(true);
        SetTag(item, i + 1);
        connect(item, &QAction::triggered, this, [this, item] {
            if (m_chInfo) m_chInfo->EndEditing();
            SetPicture(Tag(item));
        });
        m_pictureItems[i] = item;
    }
    QAction *tree = Named(view->addAction(QStringLiteral("树视图(&V)")), "T4");
    tree->setVisible(false);
}

void TfMainFrm::BuildToolBar()
{
    m_toolBarFrame = Named(new QFrame(centralWidget()), "pBar");
    auto *layout = new QHBoxLayout(m_toolBarFrame);
    layout->setContentsMargins(2, 0, 2, 0);
    m_toolBar = Named(new QToolBar(m_toolBarFrame), "tbar");
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(24, 24));
    layout->addWidget(m_toolBar);
    for (const TToolButtonDef &b : ToolButtons()) {
        if (b.DividerBefore) m_toolBar->addSeparator();
        const QString hint = QString::fromUtf8(b.Hint);
        QAction *action =
            m_toolBar->addAction(style()->standardIcon(QStyle::StandardPixmap(b.Icon)), hint);
        action->setObjectName(QLatin1String(b.Name));
        action->setToolTip(hint);
        SetTag(action, int(b.Tag));
        action->setEnabled(HasCommand(b.Tag));
        connect(action, &QAction::triggered, this, [this, tag = b.Tag] { Dispatch(tag); });
    }
}

void TfMainFrm::BuildHeader()
{
    m_header = Named(new QFrame(centralWidget()), "Panel5");
    m_header->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(8, 4, 8, 4);
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), m_header);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_modelCaption = label("lMode", "机型:");
    m_modelText = StaticText(m_header, "stModel");
    m_bandCaption = label("Label4", "频率:");
    m_bandText = StaticText(m_header, "stFreq");
    m_portCaption = label("lCom", "通信口:");
    m_bandList = Named(new QComboBox(m_header), "cbFreq");
    m_portList = Named(new QComboBox(m_header), "cbCom");
    // Data lists: the bands and the present ports keep their names in every language.
    SetTag(m_bandList, -2);
    SetTag(m_portList, -2);
    m_portList->hide();
    for (QWidget *w : {static_cast<QWidget *>(m_modelCaption), static_cast<QWidget *>(m_modelText)})
        layout->addWidget(w);
    layout->addSpacing(16);
    for (QWidget *w : {static_cast<QWidget *>(m_bandCaption), static_cast<QWidget *>(m_bandText),
                       static_cast<QWidget *>(m_portCaption), static_cast<QWidget *>(m_bandList)})
        layout->addWidget(w);
    layout->addStretch();
}

void TfMainFrm::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("MainBar"));
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setMinimumWidth(kPanelWidths[i]);
        bar->addWidget(m_panels[i]);
    }
}

QString TfMainFrm::StatusPanel(int panel) const
{
    return m_panels[panel]->text();
}

void TfMainFrm::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        installEventFilter(this); // for the first paint
        FirstShow();
    }
    QMainWindow::showEvent(event);
}

void TfMainFrm::FirstShow()
{
    TALL &all = All();
    const char *const resources[4] = {"PICA", "PICB", "PICC", "PICD"};
    for (int i = 0; i < 4; ++i)
        m_pictures[i] = QPixmap(QStringLiteral(":/pictures/") + QLatin1String(resources[i]));
    SetPicture(all.PicID);

    const TMacType &first = *MacList().Item(0);
    all.TakeOverModel(first);
    all.SetBand(first.DefaultBand);
    m_fileName.clear();
    m_singleModel = MacList().Count() == 1;
    TranslateOnShow(this, all, true);

    m_modelCaption->setVisible(!m_singleModel);
    findChild<QAction *>(QStringLiteral("N4"))->setVisible(!m_singleModel);
    findChild<QAction *>(QStringLiteral("N9"))->setVisible(!m_singleModel);
    m_portCaption->setVisible(m_singleModel);
    m_bandList->setVisible(m_singleModel);
    m_bandList->addItems(first.Bands);
    UpdateCaption();
    ShowChannelTable();
    all.Dirty = false;
    ShowModified();
}

void TfMainFrm::ListPortsOnce()
{
    if (m_portsListed) return;
    m_portsListed = true;
    SelectPort();
    UpdateCaption();
}

void TfMainFrm::SelectPort()
{
    TALL &all = All();
    m_portList->clear();
    m_portList->addItems(PresentPorts());
    // Windows names its ports COM1, Com1 or com1 alike; Linux names are case-sensitive.
    static const QRegularExpression windowsName(QStringLiteral("^com\\d+$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (windowsName.match(all.ComPort).hasMatch()) all.ComPort = all.ComPort.toUpper();
    // A device path the user typed and the virtual radios are never in the list of ports.
    const bool keep =
        all.ComPort.startsWith(QLatin1Char('/')) || TVirtualPorts::Names().contains(all.ComPort);
    const int index = m_portList->findText(all.ComPort, Qt::MatchExactly);
    if (index >= 0) {
        m_portList->setCurrentIndex(index);
    } else if (m_portList->count() > 0 && !keep) {
        m_portList->setCurrentIndex(0);
        all.ComPort = m_portList->itemText(0);
    }
}

void TfMainFrm::ShowChannelTable()
{
    if (!m_chInfo) {
        m_chInfo = new TfChInfo(m_editor);
        // The table has its own section in the language files.
        MarkAsForm(m_chInfo);
        m_chInfoWindow = m_mdi->addSubWindow(m_chInfo);
        m_chInfoWindow->installEventFilter(this);
        m_chInfoWindow->show();
        FitChannelWindow();
        ConnectHistoryItems();
        AddClipboardItems();
    }
    m_chInfoWindow->show();
}

void TfMainFrm::FitChannelWindow()
{
    // The whole table when the frame has room for it, as the table asks for its own width.
    const auto *grid = m_chInfo->findChild<QTableView *>(QStringLiteral("gvData"));
    if (!grid) return;
    const QSize frame = m_chInfoWindow->sizeHint() - m_chInfo->sizeHint();
    const int width = grid->horizontalHeader()->length() + 50;
    const int height = grid->horizontalHeader()->height() + grid->verticalHeader()->length() +
                       2 * grid->frameWidth() + grid->horizontalScrollBar()->sizeHint().height();
    const QSize room = m_mdi->viewport()->size();
    m_chInfoWindow->resize(qMin(width + frame.width(), qMax(room.width(), 200)),
                           qMin(height + frame.height(), qMax(room.height(), 200)));
}

bool TfMainFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Paint && !m_portsListed) {
        removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, &TfMainFrm::ListPortsOnce);
    }
    // The channel table lives for the whole run: closing its window only minimises it.
    if (watched == m_chInfoWindow && event->type() == QEvent::Close) {
        event->ignore();
        m_chInfoWindow->showMinimized();
        return true;
    }
    // A smaller area takes the channel window along, so that none of it is out of reach.
    if (m_mdi && watched == m_mdi->viewport() && event->type() == QEvent::Resize &&
        m_chInfoWindow && !m_chInfoWindow->isMinimized() && !m_chInfoWindow->isMaximized()) {
        const QSize room = m_mdi->viewport()->size();
        QRect r = m_chInfoWindow->geometry();
        if (!QRect(QPoint(), room).contains(r)) {
            r.setSize(r.size().boundedTo(room));
            r.moveTo(qBound(0, r.x(), room.width() - r.width()),
                     qBound(0, r.y(), room.height() - r.height()));
            m_chInfoWindow->setGeometry(r);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfMainFrm::Dispatch(TCmd tag)
{
    ListPortsOnce();
    if (m_chInfo) m_chInfo->EndEditing();
    const auto it = Handlers().find(tag);
    if (it != Handlers().end()) (this->*(it->second))();
}

void TfMainFrm::ShowModified()
{
    setWindowModified(All().Dirty);
}

void TfMainFrm::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    m_panels[2]->setText(now.toString(QStringLiteral("HH:mm:ss")));
}

void TfMainFrm::UpdateCaption()
{
    const TALL &all = All();
    m_panels[0]->clear();
    m_panels[4]->clear();
    UpdateClock();
    // Qt shows "[*]" as a mark while the window is modified, and nothing otherwise.
    const QString file =
        (m_fileName.isEmpty() ? QString() : QStringLiteral(" [") + m_fileName + QLatin1Char(']')) +
        QStringLiteral("[*]");
    ShowModified();
    if (!m_singleModel) {
        m_modelText->setText(all.ModelName);
        m_bandText->setText(all.BandText);
        m_panels[3]->setText(m_portCaption->text() + all.ComPort);
        setWindowTitle(all.AppTitle + file);
    } else {
        setWindowTitle(all.AppTitle + QStringLiteral("--") + all.ModelName + file);
        SelectTextOrFirst(m_bandList, all.BandText);
        m_modelText->setText(all.ComPort);
        m_panels[3]->clear();
    }
}

// --- Data files --------------------------------------------------------------------------

bool TfMainFrm::AskToSave()
{
    // A Yes whose save did not happen (cancelled, failed) keeps the data: the caller stops.
    return Ask(App().Lang.SaveProgram) != MsgYes || SaveData();
}

bool TfMainFrm::WriteFile(const QString &fileName)
{
    if (SaveDataFile(fileName, m_editor->Document()) == TSaveResult::Ok) {
        // Undoing back to here returns to what the file holds.
        m_editor->MarkSaved();
        return true;
    }
    Tell(App().Lang.SaveError);
    return false;
}

void TfMainFrm::ClearDocument()
{
    m_editor->ResetChannels();
    m_fileName.clear();
    All().Dirty = false;
    UpdateCaption();
}

void TfMainFrm::NewData()
{
    if (All().Dirty && !AskToSave()) return;
    ClearDocument();
}

void TfMainFrm::OpenData()
{
    if (All().Dirty && !AskToSave()) return;
    const QString name = ShowOpenDialog(this, DataFilter(), DialogStart());
    if (name.isEmpty()) return;
    LoadFile(name);
}

void TfMainFrm::OpenFile(const QString &fileName)
{
    if (All().Dirty && !AskToSave()) return;
    LoadFile(fileName);
}

void TfMainFrm::LoadFile(const QString &name)
{
    // A file that is gone is said so by its name: the user may have moved it.
    if (!QFileInfo::exists(name)) {
        Tell(App().Lang.FileMissing.arg(QDir::toNativeSeparators(name)));
        m_desktop.RecentFiles.removeAll(QFileInfo(name).absoluteFilePath());
        UpdateRecentMenu();
        return;
    }
    const TOpenResult result = OpenDataFile(name, m_editor->Document());
    if (result != TOpenResult::Ok) {
        // The document is as it was, and so is the file it belongs to.
        Tell(result == TOpenResult::ModError ? App().Lang.ModError : App().Lang.FileError);
        return;
    }
    m_fileName = name;
    m_editor->DocumentReplaced();
    m_desktop.AddRecent(name);
    UpdateRecentMenu();
    UpdateCaption();
}

bool TfMainFrm::SaveData()
{
    return SaveUnder(m_fileName);
}

bool TfMainFrm::SaveUnder(QString name)
{
    if (name.isEmpty())
        name = ShowSaveDialog(this, DataFilter(), QStringLiteral("dat"), DialogStart(m_fileName));
    // The document takes the new name only once it is in that file.
    const bool saved = !name.isEmpty() && WriteFile(name);
    if (saved) {
        m_fileName = name;
        m_desktop.AddRecent(name);
        UpdateRecentMenu();
    }
    UpdateCaption();
    return saved;
}

QString TfMainFrm::DialogStart(const QString &file) const
{
    // Where the user keeps this radio's files: the document's folder, else the last file's.
    if (!file.isEmpty()) return file;
    const QString last = m_fileName.isEmpty() ? m_desktop.RecentFiles.value(0) : m_fileName;
    return last.isEmpty() ? QString() : QFileInfo(last).absolutePath();
}

void TfMainFrm::ImportChannels()
{
    const QString name = ShowOpenDialog(this, CsvFilter(), DialogStart());
    if (name.isEmpty()) return;
    QString error;
    TCsvImport read;
    if (const auto bytes = CheckedFile::ReadFile(name, MaxChannelCsvSize, error))
        read = ImportChannelsCsv(*bytes, m_editor->Document());
    // The import's notes in the window's language; a long list is cut to what a box shows.
    const auto say = [](const TCsvNote &note) {
        return WordCsvNote(note, [](const QString &key) { return App().Lang.Text(key); });
    };
    QStringList notes;
    constexpr int kShown = 30;
    for (int i = 0; i < read.Warnings.size() && i < kShown; ++i)
        notes << say(read.Warnings.at(i));
    if (read.Warnings.size() > kShown)
        notes << QStringLiteral("... (+%1)").arg(read.Warnings.size() - kShown);
    if (!read.Document) {
        if (read.Refusal) error = say(*read.Refusal);
        Tell(App().Lang.ImportRefused + QLatin1Char('\n') + QFileInfo(name).fileName() +
             QStringLiteral(": ") + error +
             (notes.isEmpty() ? QString() : QLatin1Char('\n') + notes.join(QLatin1Char('\n'))));
        return;
    }
    // The whole table as one step: the channels the file leaves empty are cleared.
    TChannelEdits edits;
    for (int n = 1; n <= read.Document->Channels.Count(); ++n)
        edits.append({n, read.Document->Channels.At(n)});
    m_editor->EditChannels(edits);
    if (!notes.isEmpty())
        Tell(App().Lang.ImportNotes + QLatin1Char('\n') + notes.join(QLatin1Char('\n')));
}

void TfMainFrm::ExportChannels()
{
    const QString name = ShowSaveDialog(this, CsvFilter(), QStringLiteral("csv"), DialogStart());
    if (name.isEmpty()) return;
    const TCsvColumns columns = Ask(App().Lang.Text(QStringLiteral("CsvExportCommon"))) == MsgYes
                                    ? TCsvColumns::Common
                                    : TCsvColumns::Own;
    QString error;
    if (!CheckedFile::WriteFile(name, ChannelsToCsv(m_editor->Document(), columns), error))
        Tell(App().Lang.SaveError + QLatin1Char('\n') + name + QStringLiteral(": ") + error);
}

void TfMainFrm::SaveCommand()
{
    SaveData();
}

void TfMainFrm::SaveAs()
{
    // Asks for a name whatever the document has; a cancelled dialog changes nothing.
    const QString name =
        ShowSaveDialog(this, DataFilter(), QStringLiteral("dat"), DialogStart(m_fileName));
    if (!name.isEmpty()) SaveUnder(name);
}

// --- Model, language, help ---------------------------------------------------------------

void TfMainFrm::ChangeModel()
{
    TfModel dialog(All(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (All().Dirty && Ask(App().Lang.ClearData) != MsgYes) return;
    // Saved under the model the data belong to, before the new one takes over.
    if (All().Dirty && !AskToSave()) return;
    const TMacType *model = MacList().FindByName(dialog.ModelChoice());
    if (!model) return;
    All().TakeOverModel(*model);
    All().SetBand(dialog.BandChoice());
    SetModelTestFrequencies(All().ModelCode, m_editor->Document().Settings.TestFre);
    if (m_singleModel) {
        m_bandList->clear();
        m_bandList->addItems(model->Bands);
    }
    ClearDocument();
}

void TfMainFrm::ChangeLanguage()
{
    TfSetLanguage dialog(All(), this);
    dialog.exec();
    if (!dialog.Changed()) return;
    TALL &all = All();
    LoadLanguageTexts(App().Lang, all.AppTitle, LanguagePath(all));
    LoadQtTranslations(all.LanguageIndex, LanguagePath(all));
    RetranslateForm(this, all, true);
    if (m_chInfo) m_chInfo->RetranslateChannelTable();
    // An open help window turns to the page of the new language.
    if (THelpWindow *help = THelpWindow::Find(all.HelpBase + QStringLiteral("_Help")))
        ShowHelpPage(help, QString());
    UpdateCaption();
}

void TfMainFrm::ShowHelp()
{
    ShowHelpAt(QString());
}

void TfMainFrm::ShowHelpAt(const QString &topic)
{
    const TALL &all = All();
    const QString title = all.HelpBase + QStringLiteral("_Help");
    // A modal window blocks every window but its own: the help over it is its child.
    QWidget *owner = QApplication::activeModalWidget();
    THelpWindow *help = owner ? owner->findChild<THelpWindow *>() : THelpWindow::Find(title);
    if (!help) {
        const QString chm = all.ProgramPath + all.HelpBase + QLatin1Char('_') + all.LanguageName +
                            QStringLiteral(".chm");
        if (!owner && QFile::exists(chm) && QDesktopServices::openUrl(QUrl::fromLocalFile(chm)))
            return;
        help = new THelpWindow(owner ? owner : this);
        help->setWindowTitle(title);
    }
    ShowHelpPage(help, topic);
    help->show();
    help->raise();
    help->activateWindow();
}

void TfMainFrm::ShowHelpPage(THelpWindow *help, const QString &topic)
{
    const TALL &all = All();
    const QString page = THelpWindow::PageFor(all.ProgramPath, all.HelpBase, all.LanguageName);
    QUrl url = page.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + page)
                                                 : QUrl::fromLocalFile(page);
    // The page of the language now in use, at the section asked for or the one being read.
    const QUrl shown = help->source();
    if (topic.isEmpty() && shown.adjusted(QUrl::RemoveFragment) == url) return;
    url.setFragment(topic.isEmpty() ? shown.fragment() : topic);
    help->setSource(url);
}

void TfMainFrm::ShowAbout()
{
    TfFrmAbout about(All(), this);
    about.exec();
}

void TfMainFrm::SetPicture(int picId)
{
    All().PicID = picId;
    for (int i = 0; i < 4; ++i)
        m_pictureItems[i]->setChecked(i + 1 == picId);
    const bool known = picId >= 1 && picId <= 4 && !m_pictures[picId - 1].isNull();
    m_mdi->setBackground(known ? QBrush(m_pictures[picId - 1]) : m_plainBackground);
}

// --- Exit --------------------------------------------------------------------------------

void TfMainFrm::closeEvent(QCloseEvent *event)
{
    if (m_chInfo) m_chInfo->EndEditing();
    bool stay = Ask(App().Lang.ExitProgram) != MsgYes;
    // Asked even when the user stays: the answer about the data is taken either way.
    if (All().Dirty && !AskToSave()) stay = true;
    if (stay) {
        event->ignore();
        return;
    }
    QString why;
    m_desktop.Window = normalGeometry();
    m_desktop.Maximized = isMaximized();
    // The settings are written at exit only; a user whose choices were not kept hears of it.
    if (!SaveSysInfo(All(), m_desktop, SysInfoPath(All()), &why))
        Tell(SysInfoPath(All()) + QStringLiteral(": ") + why);
    event->accept();
}

void TfMainFrm::ShowAsBefore()
{
    // A place on a screen that is gone (a second monitor unplugged) would hide the window.
    if (m_desktop.Window.isEmpty() || !QGuiApplication::screenAt(m_desktop.Window.center()))
        return showMaximized();
    setGeometry(m_desktop.Window);
    if (m_desktop.Maximized)
        showMaximized();
    else
        show();
}

void TfMainFrm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedDataFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfMainFrm::dropEvent(QDropEvent *event)
{
    const QString file = DroppedDataFile(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    if (m_chInfo) m_chInfo->EndEditing();
    OpenFile(file);
}

// --- Child windows -----------------------------------------------------------------------

void TfMainFrm::CascadeWindows()
{
    m_mdi->cascadeSubWindows();
}

void TfMainFrm::TileHorizontal()
{
    TileStrips(true);
}

void TfMainFrm::TileVertical()
{
    TileStrips(false);
}

void TfMainFrm::TileStrips(bool horizontal)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (!w->isMinimized() && w->isVisible()) windows << w;
    if (windows.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        const QRect r = horizontal
                            ? QRect(0, area.height() * i / n, area.width(), area.height() / n)
                            : QRect(area.width() * i / n, 0, area.width() / n, area.height());
        windows[i]->showNormal();
        windows[i]->setGeometry(r);
    }
}

void TfMainFrm::ArrangeIcons()
{
    int x = 0;
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (!w->isMinimized()) continue;
        w->move(x, m_mdi->viewport()->height() - w->height());
        x += w->width();
    }
}

void TfMainFrm::CloseAllWindows()
{
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

TALL &TfMainFrm::All() const
{
    return m_editor->Document().All;
}
