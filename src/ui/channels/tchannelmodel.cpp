/*
 * Presents the document editor's channels as a read-only table model. Rows are channels numbered
 * from 1, columns come from the field table also numbered from 1, and cell texts and captions come
 * from the TChannelTexts set by SetTexts. Views learn of changes only through the editor's
 * channelChanged and documentReplaced signals. A whole channel row is refreshed at once, and a
 * replaced document resets the model.
 */
#include "tchannelmodel.h"

#include "document/tdocumenteditor.h"

TChannelModel::TChannelModel(TDocumentEditor *editor, QObject *parent)
    : QAbstractTableModel(parent), m_editor(editor)
{
    // Channel numbers are 1-based: channel 5 is row 4. The whole row is refreshed, because one
    // field can change several cells.
    connect(editor, &TDocumentEditor::channelChanged, this, [this](int n) {
        emit dataChanged(index(n - 1, 0), index(n - 1, ChannelColumnCount() - 1));
    });
    // An empty reset makes the views re-read the row count and every cell.
    connect(editor, &TDocumentEditor::documentReplaced, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

const std::optional<TChannel> &TChannelModel::Channel(int n) const
{
    return m_editor->Channel(n);
}

int TChannelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_editor->Channels().Count();
}

int TChannelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ChannelColumnCount();
}

QString TChannelModel::CellText(int n, int column) const
{
    // The number column is filled even on unprogrammed rows; every other column of those rows is
    // empty.
    if (column == 1) return QString::number(n);
    const std::optional<TChannel> &c = m_editor->Channel(n);
    return c ? m_texts.CellText(n, *c, column) : QString();
}

QVariant TChannelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int column = ColumnOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // EditRole gives the same text as DisplayRole, so a cell editor opens with the text shown.
        return CellText(ChannelOf(index), column);
    case Qt::TextAlignmentRole: {
        const TColumnAlign align = ChannelColumn(column).alignment;
        const Qt::Alignment h = align == TColumnAlign::Centre  ? Qt::AlignHCenter
                                : align == TColumnAlign::Right ? Qt::AlignRight
                                                               : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant TChannelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections are 0-based, while the field table's columns start at 1.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_texts.Caption(section + 1);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TChannelModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = ColumnOf(index);
    // A transmit frequency only means something on a programmed channel.
    const TChannelFieldKind kind = ChannelColumn(column).kind;
    // The receive cell is editable on every row, including empty ones, because typing there
    // programs the channel.
    if (kind == TChannelFieldKind::RxFrequency ||
        (kind == TChannelFieldKind::TxFrequency &&
         m_editor->Channels().IsProgrammed(ChannelOf(index))))
        f |= Qt::ItemIsEditable;
    return f;
}

void TChannelModel::SetTexts(const TChannelTexts &texts)
{
    m_texts = texts;
    emit headerDataChanged(Qt::Horizontal, 0, ChannelColumnCount() - 1);
    // Skipped when there are no rows, since index(-1, …) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ChannelColumnCount() - 1));
}
