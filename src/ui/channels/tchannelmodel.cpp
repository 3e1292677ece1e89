#include "tchannelmodel.h"

TChannelModel::TChannelModel(TChannelList *channels, QObject *parent)
    : QAbstractTableModel(parent), m_channels(channels)
{
}

int TChannelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_channels->Count();
}

int TChannelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TChannelModel::ToneText(const TTone &tone) const
{
    return tone.isNone() ? m_texts.noneText : tone.Text();
}

QString TChannelModel::CellText(int n, int column) const
{
    if (column == ColNo) return QString::number(n);
    const std::optional<TChannel> &c = m_channels->At(n);
    if (!c) return QString();
    switch (column) {
    case ColRx:
        return FormatFrequency(c->RxFrequency);
    case ColTx:
        return c->TxFrequency ? FormatFrequency(*c->TxFrequency) : QString();
    case ColRxTone:
        return ToneText(c->RxTone);
    case ColTxTone:
        return ToneText(c->TxTone);
    case ColPower:
        return m_texts.lists.value(0).value(c->TxPower);
    case ColWidth:
        return m_texts.lists.value(1).value(c->Bandwidth);
    case ColScan:
        return m_texts.lists.value(2).value(c->ScanAdd);
    case ColSig:
        return m_texts.lists.value(3).value(c->OptionalSignalling);
    case ColPtt:
        return m_texts.lists.value(4).value(c->PttId);
    case ColBusy:
        return m_texts.lists.value(5).value(c->BusyLockout);
    default:
        return QString();
    }
}

QVariant TChannelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int column = ColumnOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(ChannelOf(index), column);
    case Qt::TextAlignmentRole: {
        const int code = m_texts.alignments.value(column - 1, 1);
        const Qt::Alignment h = code == 2   ? Qt::AlignHCenter
                                : code == 3 ? Qt::AlignRight
                                            : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant TChannelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_texts.captions.value(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TChannelModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = ColumnOf(index);
    // A transmit frequency only means something on a programmed channel.
    if (column == ColRx || (column == ColTx && m_channels->IsProgrammed(ChannelOf(index))))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TChannelModel::SetChannel(int n, const std::optional<TChannel> &channel)
{
    if (n < 1 || n > m_channels->Count() || m_channels->At(n) == channel) return false;
    if (channel)
        m_channels->Set(n, *channel);
    else
        m_channels->Clear(n);
    emit dataChanged(index(n - 1, 0), index(n - 1, ColumnCount - 1));
    return true;
}

void TChannelModel::Reload()
{
    beginResetModel();
    endResetModel();
}

void TChannelModel::SetTexts(const TChannelTexts &texts)
{
    m_texts = texts;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}
