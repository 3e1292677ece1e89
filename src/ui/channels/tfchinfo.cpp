#include "tfchinfo.h"

#include "channelclipboard.h"
#include "channelentry.h"
#include "channelfields.h"
#include "channelreport.h"
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "document/tdocumenteditor.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tchannelmodel.h"
#include "tfreqdelegate.h"
#include "tftoneoption.h"
#include "tkeyfilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace
{

int CaptionWidth(const QHeaderView *header, const QString &caption)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 4;
}

QString RefusalReason(TPasteRefusal::Reason reason, const TLanguage &lang)
{
    switch (reason) {
    case TPasteRefusal::NotAValue:
        return lang.PasteNoValue;
    case TPasteRefusal::BeyondLimits:
        return lang.PasteLimits;
    case TPasteRefusal::NoChannel:
        return lang.PasteNoCh;
    case TPasteRefusal::NoColumn:
        return lang.PasteNoCol;
    case TPasteRefusal::NotProgrammed:
        return lang.PasteNoRx;
    }
    return QString();
}

// The message after a paste: every value left out with its reason, the captions skipped,
// the values taken outside the band and the channels emptied. Nothing when all went in.
QString PasteMessage(const TPasteResult &result, const TChannelTexts &texts)
{
    const TLanguage &lang = App().Lang;
    const auto where = [&](int channel, int column) {
        QString at = lang.Channel + QLatin1Char(' ') + QString::number(channel);
        if (column >= 1 && column <= ChannelColumnCount())
            at += QStringLiteral(", ") + texts.Caption(column);
        else if (column != 0)
            at += QStringLiteral(", ") + QString::number(column);
        return at;
    };
    QStringList lines;
    if (!result.refused.isEmpty()) lines << lang.PasteRefused;
    for (const TPasteRefusal &r : result.refused) {
        // A line with no channel comes whole; tabs in a message box jump to its tab stops.
        QString text = r.text;
        text.replace(QLatin1Char('\t'), QStringLiteral("  "));
        constexpr int MaxText = 40;
        if (text.size() > MaxText) text = text.left(MaxText - 1) + QChar(0x2026);
        lines << QStringLiteral("%1: %2 (%3)")
                     .arg(where(r.channel, r.column), text, RefusalReason(r.reason, lang));
    }
    if (!result.skippedCaptions.isEmpty()) lines << lang.PasteSkipped << result.skippedCaptions;
    if (!result.outOfBand.isEmpty()) lines << lang.PasteOutBand;
    for (const auto &[channel, column] : result.outOfBand) {
        QString line = where(channel, column);
        // With the value as it was stored.
        for (const auto &[n, c] : result.edits)
            if (n == channel && c) line += QStringLiteral(": ") + texts.CellText(n, *c, column);
        lines << line;
    }
    if (!result.cleared.isEmpty()) lines << lang.PasteCleared;
    for (int channel : result.cleared)
        lines << where(channel, 0);
    // A whole sheet pasted by mistake would make a box taller than the screen.
    constexpr int MaxLines = 24;
    if (lines.size() > MaxLines) {
        const qsizetype more = lines.size() - (MaxLines - 1);
        lines.resize(MaxLines - 1);
        lines << QStringLiteral("... (+%1)").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
}

// The keys that paste into a line edit: Ctrl+V, Shift+Insert and the platform's others.
bool IsPasteKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->matches(QKeySequence::Paste) ||
           (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier);
}

bool IsToneColumn(int column)
{
    return ChannelColumn(column).IsTone();
}

// The channel grid never searches its rows as keys are typed: a key on a cell that cannot
// be edited would select the first row whose cell starts with it, and the keys after it
// would then edit that other channel.
class TChannelGrid : public QTableView
{
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString &) override {}

    // Runs when the grid's font or style changed, and so what its cells need.
    std::function<void()> onRestyle;

protected:
    void changeEvent(QEvent *event) override
    {
        QTableView::changeEvent(event);
        if (onRestyle &&
            (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            onRestyle();
    }
};

// The number column reads as part of the frame, like the caption row: the grid's own button
// colours for both its face and its text, so that it follows a dark palette as the rest does.
class TNumberDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.button();
        option->palette.setBrush(QPalette::Text, option->palette.buttonText());
    }
};

} // namespace

struct TfChInfo::Private {
    TChannelModel *model = nullptr;
    QTableView *grid = nullptr;
    TFreqDelegate *delegate = nullptr;
    QVector<QComboBox *> dropDowns; // one for each column whose field names a drop-down
    QVector<int> dropDownColumns;   // the column of each
    QAction *cut = nullptr;
    QAction *copy = nullptr;
    QAction *paste = nullptr;
    int dropChannel = 0; // the cell a shown drop-down writes to
    int dropColumn = 0;
    bool loading = false; // drop-down changes write nothing while set
    bool picking = false; // the tone picker is open over a drop-down
    bool shown = false;
    TDocumentEditor *editor = nullptr;
    const TAppSettings *settings = nullptr;

    QComboBox *DropDown(int column) const
    {
        const qsizetype i = dropDownColumns.indexOf(column);
        return i >= 0 ? dropDowns.at(i) : nullptr;
    }
    int ColumnOf(const QComboBox *combo) const
    {
        return dropDownColumns.value(dropDowns.indexOf(const_cast<QComboBox *>(combo)));
    }
};

TfChInfo::TfChInfo(TDocumentEditor *editor, const TAppSettings &settings, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("fChInfo"));
    setWindowTitle(QStringLiteral("信道信息"));
    MarkAsForm(this);
    d->editor = editor;
    d->settings = &settings;
    // Before the model follows: whatever was being typed belonged to the channels that are
    // going away.
    connect(editor, &TDocumentEditor::documentReplaced, this, &TfChInfo::DocumentReplaced);
    BuildGrid();
    for (int column = 1; column <= ChannelColumnCount(); ++column) {
        if (!ChannelColumn(column).dropDown) continue;
        d->dropDowns.append(BuildDropDown(column));
        d->dropDownColumns.append(column);
    }
    ConnectEditing();
    SetupChannelColumns();
}

void TfChInfo::BuildGrid()
{
    d->model = new TChannelModel(d->editor, this);
    auto *grid = new TChannelGrid(this);
    d->grid = grid;
    d->grid->setObjectName(QStringLiteral("gvData"));
    SetTag(d->grid, -2);
    d->grid->setModel(d->model);
    // A block of cells, or rows by their number cells, for the clipboard.
    d->grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    d->grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    BuildClipboardActions();
    d->grid->setDragEnabled(false);
    d->grid->verticalHeader()->hide();
    d->grid->horizontalHeader()->setSectionsMovable(false);
    d->delegate = new TFreqDelegate(d->grid);
    d->delegate->onCommit = [this](const QModelIndex &index, const QString &text) {
        CommitFrequency(TChannelModel::ChannelOf(index), TChannelModel::ColumnOf(index), text);
    };
    d->delegate->onCreate = [this](QLineEdit *editor) { GuardEditor(editor); };
    for (int column = 1; column <= ChannelColumnCount(); ++column) {
        const TChannelFieldKind kind = ChannelColumn(column).kind;
        if (kind == TChannelFieldKind::Number)
            d->grid->setItemDelegateForColumn(column - 1, new TNumberDelegate(d->grid));
        else if (kind == TChannelFieldKind::RxFrequency || kind == TChannelFieldKind::TxFrequency)
            d->grid->setItemDelegateForColumn(column - 1, d->delegate);
    }

    // Another font or style (a desktop theme, a scale) measures the values anew, once the
    // drop-downs beside the grid have taken it too.
    grid->onRestyle = [this] {
        QTimer::singleShot(0, this, [this] {
            HideDropDowns(true);
            ApplyColumnWidths();
            ApplyRowHeight();
        });
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->grid);
}

void TfChInfo::BuildClipboardActions()
{
    const auto action = [this](const char *name, const char *caption, const QKeySequence &keys,
                               void (TfChInfo::*run)()) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, run);
        d->grid->addAction(a);
        return a;
    };
    // Ctrl+X and Ctrl+V are the main window's exit and print preview. In the Edit menu the
    // usual letters T, C and P belong to its own items, so these take X, Y and V.
    d->cut = action("nCut", "剪切(&X)", QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                    &TfChInfo::CutSelection);
    d->copy =
        action("nCopy", "复制(&Y)", QKeySequence(Qt::CTRL | Qt::Key_C), &TfChInfo::CopySelection);
    d->paste = action("nPaste", "粘贴(&V)", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                      &TfChInfo::PasteClipboard);
    d->grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QList<QAction *> TfChInfo::ClipboardActions() const
{
    return {d->cut, d->copy, d->paste};
}

QRect TfChInfo::SelectedBlock() const
{
    QRect block;
    for (const QModelIndex &index : d->grid->selectionModel()->selectedIndexes())
        block |= QRect(TChannelModel::ColumnOf(index), TChannelModel::ChannelOf(index), 1, 1);
    const QModelIndex current = d->grid->currentIndex();
    if (block.isEmpty() && current.isValid())
        block = QRect(TChannelModel::ColumnOf(current), TChannelModel::ChannelOf(current), 1, 1);
    // The number cells stand for their rows.
    if (!block.isEmpty() && block.left() == 1) block.setRight(ChannelColumnCount());
    return block;
}

void TfChInfo::CopySelection()
{
    EndEditing();
    CopyBlock(SelectedBlock());
}

void TfChInfo::CopyBlock(const QRect &block)
{
    if (block.isEmpty()) return;
    auto mime = std::make_unique<QMimeData>();
    mime->setText(ChannelBlockText(d->editor->Channels(), d->model->Texts(), block.top(),
                                   block.bottom(), block.left(), block.right()));
    if (block.left() == 1 && block.right() == ChannelColumnCount())
        mime->setData(ChannelRowsMimeType,
                      ChannelRowsData(d->editor->Channels(), block.top(), block.bottom()));
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void TfChInfo::CutSelection()
{
    EndEditing();
    QRect rows = SelectedBlock();
    if (rows.isEmpty()) return;
    // What is cleared is whole rows, and so is what a paste brings back.
    rows.setLeft(1);
    rows.setRight(ChannelColumnCount());
    CopyBlock(rows);
    TChannelEdits edits;
    for (int n = rows.top(); n <= rows.bottom(); ++n)
        edits.append({n, std::nullopt});
    d->editor->EditChannels(edits);
}

void TfChInfo::PasteClipboard()
{
    EndEditing();
    const QRect block = SelectedBlock();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (block.isEmpty() || !mime) return;
    const QString text = mime->text();
    if (text.isEmpty()) return;
    const QVector<std::optional<TChannel>> rows =
        mime->hasFormat(ChannelRowsMimeType) ? ChannelRowsFromData(mime->data(ChannelRowsMimeType))
                                             : QVector<std::optional<TChannel>>();
    const TPasteResult result = PasteChannelText(
        text, d->editor->Channels(), block.top(), block.left(),
        EveryLanguageChannelTexts(*d->settings), TFreqLimits::Of(d->editor->Document().All), rows);
    d->editor->EditChannels(result.edits);
    const QString message = PasteMessage(result, d->model->Texts());
    if (!message.isEmpty()) ShowMsg(App().Lang.Caution, message, MsgInfo);
}

// What is pasted while a cell is edited goes to the table by the table's rules, never into
// the editor: a tab text in a tone editor would become "D777N", in a frequency editor an
// error. The editor's own menu, middle-click and drops would do the same, so its menu is the
// table's and the others are off.
void TfChInfo::GuardEditor(QWidget *editor)
{
    editor->installEventFilter(this);
    editor->setAcceptDrops(false);
    editor->setContextMenuPolicy(Qt::ActionsContextMenu);
    editor->addActions(ClipboardActions());
}

QComboBox *TfChInfo::BuildDropDown(int column)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(ChannelColumn(column).dropDown));
    combo->hide();
    if (!IsToneColumn(column)) {
        combo->addItems(ChannelColumn(column).items);
        auto *filter = new TKeyFilter(QString(), combo);
        filter->onEnter = [this] {
            HideDropDowns(false);
            d->grid->setFocus();
        };
        combo->installEventFilter(filter);
        combo->installEventFilter(this);
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, combo](int index) { CommitList(combo, index); });
        return combo;
    }
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(ToneList());
    SetTag(combo, -3);
    auto *filter = new TKeyFilter(QStringLiteral("0123456789.DINdin"), combo);
    filter->onEnter = [this, combo] {
        CommitTone(combo, combo->currentText());
        HideDropDowns(false);
        d->grid->setFocus();
    };
    // Escape drops what was typed, as it does in a frequency cell.
    filter->onEscape = [this] {
        HideDropDowns(false);
        d->grid->setFocus();
    };
    // Keys reach the line edit directly or through the combo box.
    combo->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(filter);
    combo->installEventFilter(this);
    GuardEditor(combo->lineEdit()); // also: a double-click opens the tone picker
    connect(combo, &QComboBox::textActivated, this,
            [this, combo](const QString &text) { CommitTone(combo, text); });
    return combo;
}

void TfChInfo::ConnectEditing()
{
    connect(d->grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &) { ShowCellEditor(); });
    // A frequency cell goes into editing on the first press, not after a second click.
    // The grid itself opens it when the press makes the cell current.
    connect(d->grid, &QTableView::pressed, this, [this](const QModelIndex &index) {
        if (!(index.flags() & Qt::ItemIsEditable))
            ShowCellEditor();
        else if (!d->grid->indexWidget(index))
            d->grid->edit(index);
    });
    // A drop-down stays over its cell only while the table does not move under it.
    auto hide = [this] { HideDropDowns(true); };
    connect(d->grid->verticalScrollBar(), &QScrollBar::valueChanged, this, hide);
    connect(d->grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, hide);
    connect(d->grid->horizontalHeader(), &QHeaderView::sectionResized, this, hide);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { FocusMoved(now); });
}

// A drop-down that loses the focus hides itself; its own list and the tone picker do not
// count as leaving it.
void TfChInfo::FocusMoved(QWidget *now)
{
    if (!now || d->picking) return;
    for (QComboBox *combo : d->dropDowns) {
        if (!combo->isVisible() || combo == now || combo->isAncestorOf(now)) continue;
        const QWidget *popup = combo->view()->window();
        if (now == popup || popup->isAncestorOf(now)) continue;
        HideDropDowns(true);
    }
}

TfChInfo::~TfChInfo()
{
    // An open editor commits when it goes away; nothing may reach the table from here on.
    d->delegate->onCommit = {};
    d->loading = true;
    disconnect(qApp, nullptr, this, nullptr);
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

TChannelModel *TfChInfo::ChannelModel() const
{
    return d->model;
}

TDocumentEditor *TfChInfo::Editor() const
{
    return d->editor;
}

void TfChInfo::SetupChannelColumns()
{
    UpdateTexts();
    const int width = ApplyColumnWidths();
    const int rowHeight = ApplyRowHeight();
    const int height = d->grid->horizontalHeader()->sizeHint().height() +
                       rowHeight * qMax(d->editor->Document().All.ChannelCount, 1) +
                       2 * d->grid->frameWidth();
    resize(width + 50, height);
}

// The widest text a column's cells can show, in the grid's font.
static int WidestValue(const QFontMetrics &fm, int column, const TChannelTexts &texts, int channels)
{
    const TChannelField &field = ChannelColumn(column);
    int widest = 0;
    const auto measure = [&](const QString &text) {
        widest = qMax(widest, fm.horizontalAdvance(text));
    };
    switch (field.kind) {
    case TChannelFieldKind::Number:
        measure(QString::number(channels));
        break;
    case TChannelFieldKind::RxFrequency:
    case TChannelFieldKind::TxFrequency:
        // "ddd.ddddd" in the widest digit: figures need not be of one width.
        for (char digit = '0'; digit <= '9'; ++digit)
            measure(QString(3, QLatin1Char(digit)) + QLatin1Char('.') +
                    QString(5, QLatin1Char(digit)));
        break;
    case TChannelFieldKind::RxTone:
    case TChannelFieldKind::TxTone:
        for (const QString &tone : ToneList())
            measure(tone);
        measure(texts.noneText);
        break;
    case TChannelFieldKind::List:
        for (int i = 0; i < field.listCount; ++i)
            measure(texts.ItemText(column - 1, i));
        break;
    }
    return widest;
}

int TfChInfo::ApplyRowHeight()
{
    // Rows as tall as a drop-down, so that one covers its cell.
    const int rowHeight =
        qMax(d->grid->fontMetrics().height() + 8, d->dropDowns.first()->sizeHint().height());
    d->grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    d->grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    return rowHeight;
}

int TfChInfo::ApplyColumnWidths()
{
    const QHeaderView *header = d->grid->horizontalHeader();
    const QFontMetrics fm = d->grid->fontMetrics();
    const QStyle *style = d->grid->style();
    // What the item view draws around a cell's text, and the grid line.
    const int cellMargin =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d->grid) + 1) + 1;
    const TChannelTexts &texts = d->model->Texts();
    const int channels = qMax(d->editor->Document().All.ChannelCount, d->model->rowCount());
    int width = 0;
    for (int column = 1; column <= ChannelColumnCount(); ++column) {
        const int value = WidestValue(fm, column, texts, channels);
        // The listed width is what a column gets at least; its caption and its widest value
        // in the font and style in use are never cut.
        int w = std::max({ChannelColumn(column).width, CaptionWidth(header, texts.Caption(column)),
                          value + cellMargin + 4});
        // A drop-down covers its cell less 2 pixels and shows the value beside its button.
        if (QComboBox *combo = d->DropDown(column)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const QSize size = combo->style()->sizeFromContents(
                QStyle::CT_ComboBox, &option,
                QSize(combo->fontMetrics().horizontalAdvance(QStringLiteral("  ")) +
                          WidestValue(combo->fontMetrics(), column, texts, channels),
                      combo->fontMetrics().height()),
                combo);
            w = qMax(w, size.width() + 2);
        }
        d->grid->setColumnWidth(column - 1, w);
        width += w;
    }
    return width;
}

// The shown texts come from the language file, read into the column table's texts; the
// drop-downs show the same lists.
void TfChInfo::UpdateTexts()
{
    const TChannelTexts texts = LanguageChannelTexts(*d->settings);
    d->model->SetTexts(texts);
    for (int column : d->dropDownColumns) {
        QComboBox *combo = d->DropDown(column);
        const QSignalBlocker blockCombo(combo);
        if (IsToneColumn(column)) {
            combo->setItemText(0, texts.noneText);
            continue;
        }
        const QStringList &items = texts.items.at(column - 1);
        for (int i = 0; i < combo->count() && i < items.size(); ++i)
            combo->setItemText(i, items.at(i));
    }
}

void TfChInfo::ResetChannelTable()
{
    d->editor->ResetChannels();
}

void TfChInfo::ReloadFromDocument()
{
    d->editor->DocumentReplaced();
}

void TfChInfo::DocumentReplaced()
{
    DiscardEditing();
    UpdateTexts();
}

void TfChInfo::RetranslateChannelTable()
{
    EndEditing();
    d->loading = true;
    RetranslateForm(this, *d->settings, true);
    // Every shown text is derived from the lists, so the none text and the list columns
    // follow the new language; the channels themselves are untouched.
    UpdateTexts();
    ApplyColumnWidths();
    d->loading = false;
}

void TfChInfo::EndEditing()
{
    d->delegate->EndEdit(true);
    HideDropDowns(true);
}

void TfChInfo::DiscardEditing()
{
    d->delegate->EndEdit(false);
    HideDropDowns(false);
}

QString TfChInfo::NoneText() const
{
    return d->model->Texts().noneText;
}

void TfChInfo::AddChannelReportRows(QVector<TReportRow> &rows) const
{
    ::AddChannelReportRows(rows, d->model->Texts(), d->editor->Channels(), App().Lang);
}

int TfChInfo::CurrentChannel() const
{
    const QModelIndex index = d->grid->currentIndex();
    return index.isValid() ? TChannelModel::ChannelOf(index) : 0;
}

void TfChInfo::ShowCellEditor()
{
    const QModelIndex index = d->grid->currentIndex();
    if (!index.isValid()) return;
    const int n = TChannelModel::ChannelOf(index);
    const int column = TChannelModel::ColumnOf(index);
    QComboBox *combo = d->DropDown(column);
    const std::optional<TChannel> &c = d->model->Channel(n);
    if (!combo || !c) return;
    if (ChannelColumn(column).kind == TChannelFieldKind::TxTone && !c->TxFrequency) return;
    if (combo->isVisible() && d->dropChannel == n && d->dropColumn == column) return;
    HideDropDowns(true);

    d->dropChannel = n;
    d->dropColumn = column;
    const QString text = d->model->CellText(n, column);
    {
        const QSignalBlocker block(combo);
        if (IsToneColumn(column)) {
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
        } else {
            combo->setCurrentIndex((*c).*(ChannelColumn(column).member));
        }
    }
    const QRect cell = d->grid->visualRect(index);
    const QPoint at = d->grid->viewport()->mapTo(this, cell.topLeft()) + QPoint(2, 2);
    combo->setGeometry(
        QRect(at, QSize(d->grid->columnWidth(index.column()) - 2,
                        qMax(cell.height() - 2, combo->minimumSizeHint().height()))));
    combo->show();
    combo->raise();
    combo->setFocus();
    // Typing replaces the shown tone, as in the frequency cells.
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
}

void TfChInfo::HideDropDowns(bool commit)
{
    for (QComboBox *combo : d->dropDowns) {
        if (!combo->isVisible()) continue;
        // A typed tone counts once the drop-down is left, however it is left.
        if (commit && combo->isEditable()) CommitTone(combo, combo->currentText());
        combo->hide();
    }
}

void TfChInfo::CommitList(QComboBox *combo, int index)
{
    if (d->loading || !combo->isVisible() || index < 0) return;
    const std::optional<TChannel> &c = d->model->Channel(d->dropChannel);
    if (!c || d->ColumnOf(combo) != d->dropColumn) return;
    TChannel changed = *c;
    changed.*(ChannelColumn(d->dropColumn).member) = index;
    d->editor->EditChannel(d->dropChannel, changed);
}

void TfChInfo::CommitTone(QComboBox *combo, const QString &text)
{
    if (d->loading || !combo->isVisible()) return;
    const std::optional<TChannel> &c = d->model->Channel(d->dropChannel);
    if (!c || d->ColumnOf(combo) != d->dropColumn) return;
    const TTone tone = EnterTone(text, {NoneText()});
    d->editor->EditChannel(d->dropChannel, ApplyTone(*c, d->dropColumn, tone));
    // Show what was stored, not what was typed.
    const QSignalBlocker block(combo);
    combo->setEditText(d->model->CellText(d->dropChannel, d->dropColumn));
}

void TfChInfo::CommitFrequency(int channel, int column, const QString &text)
{
    const TFreqEntry entry = EnterFrequency(text, TFreqLimits::Of(d->editor->Document().All));
    if (entry.outcome == TFreqEntry::NotANumber) {
        ShowMsg(App().Lang.Caution, App().Lang.ErrRange, MsgInfo);
        return;
    }
    if (entry.outOfRange) ShowMsg(App().Lang.Caution, App().Lang.OutRange, MsgInfo);
    d->editor->EditChannel(channel, ApplyFrequency(d->model->Channel(channel), column, entry));
}

void TfChInfo::PickTone(QComboBox *combo)
{
    d->picking = true;
    const QString tone = TfToneOption::Pick(*d->settings, this);
    d->picking = false;
    if (tone.isEmpty()) return;
    CommitTone(combo, tone);
}

void TfChInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (d->shown) return;
    d->shown = true;
    TranslateOnShow(this, *d->settings, true);
    SetupChannelColumns();
    // At start the document is new and empty; a document that already fits the model is
    // shown as it is rather than cleared.
    const TDocument &doc = d->editor->Document();
    if (doc.Channels.Count() != doc.All.ChannelCount)
        ResetChannelTable();
    else
        ReloadFromDocument();
}

void TfChInfo::closeEvent(QCloseEvent *event)
{
    // The table lives as long as the program: closing only puts it aside.
    event->ignore();
    EndEditing();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

bool TfChInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Only the table's editors are watched.
    if (IsPasteKey(event)) {
        // Taking the shortcut here keeps it from the editor; the key press then pastes.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            PasteClipboard();
            d->grid->setFocus();
        }
        return true;
    }
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
        return true;
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QComboBox *combo : d->dropDowns)
            if (combo->isEditable() && watched == combo->lineEdit()) {
                PickTone(combo);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
