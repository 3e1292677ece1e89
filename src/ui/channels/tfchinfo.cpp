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
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The columns from the first tone on each have a drop-down.
constexpr int FirstDropDownColumn = 4;

int CaptionWidth(const QHeaderView *header, const QString &caption)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 4;
}

// The message after a paste: every value left out, then the values taken outside the band.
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
        QString line = where(r.channel, r.column) + QStringLiteral(": ") + r.text;
        if (r.reason == TPasteRefusal::BeyondLimits)
            line += QStringLiteral(" (") + lang.OutRange + QLatin1Char(')');
        lines << line;
    }
    if (!result.outOfBand.isEmpty()) lines << lang.OutRange;
    for (const auto &[channel, column] : result.outOfBand)
        lines << where(channel, column);
    // A whole sheet pasted by mistake would make a box taller than the screen.
    constexpr int MaxLines = 24;
    if (lines.size() > MaxLines) {
        const qsizetype more = lines.size() - (MaxLines - 1);
        lines.resize(MaxLines - 1);
        lines << QStringLiteral("... (+%1)").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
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
    QVector<QComboBox *> dropDowns; // column 4 .. the last
    QAction *cut = nullptr;
    QAction *copy = nullptr;
    QAction *paste = nullptr;
    int dropChannel = 0; // the cell a shown drop-down writes to
    int dropColumn = 0;
    bool loading = false; // drop-down changes write nothing while set
    bool picking = false; // the tone picker is open over a drop-down
    bool shown = false;
    TDocumentEditor *editor = nullptr;

    QComboBox *DropDown(int column) const
    {
        const int i = column - FirstDropDownColumn;
        return i >= 0 && i < dropDowns.size() ? dropDowns.at(i) : nullptr;
    }
    int ColumnOf(const QComboBox *combo) const
    {
        return int(dropDowns.indexOf(const_cast<QComboBox *>(combo))) + FirstDropDownColumn;
    }
};

TfChInfo::TfChInfo(TDocumentEditor *editor, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("fChInfo"));
    setWindowTitle(QStringLiteral("信道信息"));
    MarkAsForm(this);
    d->editor = editor;
    // Before the model follows: whatever was being typed belonged to the channels that are
    // going away.
    connect(editor, &TDocumentEditor::documentReplaced, this, &TfChInfo::DocumentReplaced);
    BuildGrid();
    for (int column = FirstDropDownColumn; column <= ChannelColumnCount(); ++column)
        d->dropDowns.append(BuildDropDown(column));
    ConnectEditing();
    SetupChannelColumns();
}

void TfChInfo::BuildGrid()
{
    d->model = new TChannelModel(d->editor, this);
    d->grid = new TChannelGrid(this);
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
    for (int column = 1; column <= ChannelColumnCount(); ++column) {
        const TChannelFieldKind kind = ChannelColumn(column).kind;
        if (kind == TChannelFieldKind::Number)
            d->grid->setItemDelegateForColumn(column - 1, new TNumberDelegate(d->grid));
        else if (kind == TChannelFieldKind::RxFrequency || kind == TChannelFieldKind::TxFrequency)
            d->grid->setItemDelegateForColumn(column - 1, d->delegate);
    }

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
    QGuiApplication::clipboard()->setText(ChannelBlockText(d->editor->Channels(), d->model->Texts(),
                                                           block.top(), block.bottom(),
                                                           block.left(), block.right()));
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
    const QString text = QGuiApplication::clipboard()->text();
    if (block.isEmpty() || text.isEmpty()) return;
    const TALL &all = d->editor->Document().All;
    const TPasteResult result =
        PasteChannelText(text, d->editor->Channels(), block.top(), block.left(),
                         EveryLanguageChannelTexts(all), TFreqLimits::Of(all));
    d->editor->EditChannels(result.edits);
    if (!result.refused.isEmpty() || !result.outOfBand.isEmpty())
        ShowMsg(App().Lang.Caution, PasteMessage(result, d->model->Texts()), MsgInfo);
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
    combo->lineEdit()->installEventFilter(this); // double-click opens the tone picker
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
    // Rows as tall as a drop-down, so that one covers its cell.
    const int rowHeight =
        qMax(d->grid->fontMetrics().height() + 8, d->dropDowns.first()->sizeHint().height());
    d->grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    d->grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    const int height = d->grid->horizontalHeader()->sizeHint().height() +
                       rowHeight * qMax(d->editor->Document().All.ChannelCount, 1) +
                       2 * d->grid->frameWidth();
    resize(width + 50, height);
}

int TfChInfo::ApplyColumnWidths()
{
    const QHeaderView *header = d->grid->horizontalHeader();
    int width = 0;
    for (int column = 1; column <= ChannelColumnCount(); ++column) {
        // The listed width is what a caption gets at least; a longer caption is not cut.
        const int w = qMax(ChannelColumn(column).width,
                           CaptionWidth(header, d->model->Texts().Caption(column)));
        d->grid->setColumnWidth(column - 1, w);
        width += w;
    }
    return width;
}

// The shown texts come from the language file, read into the column table's texts; the
// drop-downs show the same lists.
void TfChInfo::UpdateTexts()
{
    const TChannelTexts texts = LanguageChannelTexts(d->editor->Document().All);
    d->model->SetTexts(texts);
    for (int column = FirstDropDownColumn; column <= ChannelColumnCount(); ++column) {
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
    RetranslateForm(this, d->editor->Document().All, true);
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
    const QString tone = TfToneOption::Pick(d->editor->Document().All, this);
    d->picking = false;
    if (tone.isEmpty()) return;
    CommitTone(combo, tone);
}

void TfChInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (d->shown) return;
    d->shown = true;
    TranslateOnShow(this, d->editor->Document().All, true);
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
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QComboBox *combo : d->dropDowns)
            if (combo->isEditable() && watched == combo->lineEdit()) {
                PickTone(combo);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
