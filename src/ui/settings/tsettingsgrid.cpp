/*
 * A QTableWidget set up as a fixed-size settings grid with one row per entry. Column 0 holds
 * read-only numbers; the other columns hold text cells created empty. m_alignment remembers each
 * column's alignment, so a cell that SetCellText creates later gets it too. sizeHint adds up the
 * column widths and fixed row heights, so a fixed-size dialog shows the whole grid without scroll
 * bars. When SetEditOnClick is on, a click opens the editor.
 */
#include "tsettingsgrid.h"

#include "tgridcelldelegate.h"

#include <QHeaderView>
#include <QScrollBar>

TSettingsGrid::TSettingsGrid(const QStringList &captions, const QList<int> &widths, int entries,
                             QWidget *parent)
    : QTableWidget(entries, int(captions.size()), parent), m_delegate(new TGridCellDelegate(this))
{
    setItemDelegate(m_delegate);
    setHorizontalHeaderLabels(captions);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 8 pixels; sizeHint relies on this fixed height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Scroll bars are off because sizeHint fits the grid to its content.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_alignment = QList<Qt::Alignment>(captions.size(), Qt::AlignLeft | Qt::AlignVCenter);
    m_alignment[0] = Qt::AlignCenter;
    for (int c = 0; c < captions.size(); ++c)
        setColumnWidth(c, c < widths.size() ? widths[c] : 100);
    FitColumnsToCaptions();
    for (int e = 0; e < entries; ++e) {
        auto *number = new QTableWidgetItem(QString::number(e + 1));
        // Enabled only: the number cell can be neither selected nor edited, so OnClicked never
        // opens it.
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(palette().button());
        setItem(e, 0, number);
        for (int c = 1; c < captions.size(); ++c)
            SetCellText(e, c, QString());
    }
    connect(this, &QTableWidget::clicked, this, &TSettingsGrid::OnClicked);
}

void TSettingsGrid::SetColumnAlignment(int column, Qt::Alignment alignment)
{
    // The column must be a valid index, smaller than the caption count.
    m_alignment[column] = alignment;
    for (int e = 0; e < rowCount(); ++e)
        if (QTableWidgetItem *i = item(e, column)) i->setTextAlignment(alignment);
}

void TSettingsGrid::FitColumnsToCaptions()
{
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    for (int c = 0; c < columnCount(); ++c) {
        // Columns are only ever widened. With a caption 60 px wide and an average character of 7
        // px, needed is 60 + 14 + 8 = 82: a 100 px column stays as it is, while a 70 px column
        // grows to 82.
        const int needed =
            metrics.horizontalAdvance(Caption(c)) + 2 * metrics.averageCharWidth() + 8;
        if (columnWidth(c) < needed) setColumnWidth(c, needed);
    }
    // updateGeometry makes the layout ask for sizeHint again, so the dialog grows with the
    // columns.
    updateGeometry();
}

QString TSettingsGrid::Caption(int column) const
{
    const QTableWidgetItem *h = horizontalHeaderItem(column);
    return h ? h->text() : QString();
}

QString TSettingsGrid::CellText(int entry, int column) const
{
    const QTableWidgetItem *i = item(entry, column);
    return i ? i->text() : QString();
}

void TSettingsGrid::SetCellText(int entry, int column, const QString &text)
{
    QTableWidgetItem *i = item(entry, column);
    if (!i) {
        i = new QTableWidgetItem;
        // A cell created here takes its column's stored alignment.
        i->setTextAlignment(m_alignment[column]);
        setItem(entry, column, i);
    }
    i->setText(text);
}

void TSettingsGrid::EndEdit()
{
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // commitData goes through the delegate's setModelData, and so through the owner's commit
        // hook.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QSize TSettingsGrid::sizeHint() const
{
    // The frame is counted on both sides; the height is the header plus the fixed rows.
    int width = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        width += columnWidth(c);
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                       rowCount() * verticalHeader()->defaultSectionSize();
    return {width, height};
}

void TSettingsGrid::OnClicked(const QModelIndex &index)
{
    // Number cells are not editable, so a click on them does nothing.
    if (m_editOnClick && (index.flags() & Qt::ItemIsEditable)) edit(index);
}
