#pragma once

#include "tchannellist.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <optional>

// The texts a channel row is shown in, taken from the window's (translated) lists: the column
// captions, the tone text that means no tone, and the item lists of the six list columns
// (transmit power .. busy lockout).
struct TChannelTexts {
    QStringList captions;
    QVector<int> alignments; // 1 left, 2 centre, 3 right, per column
    QString noneText;
    QVector<QStringList> lists;
};

// The channel table as a Qt model over a channel list: one row per channel, the eleven
// columns of the table (channel number first). The list is the one store; every change of a
// channel goes through SetChannel. User changes reach it only through TfChInfo::EditChannels,
// which makes each of them a step of the undo stack.
class TChannelModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Column numbers as the user counts them; the model's column is one less.
    enum Column {
        ColNo = 1,
        ColRx,
        ColTx,
        ColRxTone,
        ColTxTone,
        ColPower,
        ColWidth,
        ColScan,
        ColSig,
        ColPtt,
        ColBusy,
        ColumnCount = ColBusy
    };

    explicit TChannelModel(TChannelList *channels, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const TChannelList &Channels() const { return *m_channels; }
    const std::optional<TChannel> &Channel(int n) const { return m_channels->At(n); }
    // Replaces channel n (1-based); nothing clears it. Returns false when nothing changed.
    bool SetChannel(int n, const std::optional<TChannel> &channel);
    // The list was replaced or resized behind the model's back.
    void Reload();

    const TChannelTexts &Texts() const { return m_texts; }
    void SetTexts(const TChannelTexts &texts);

    // The text channel n shows in a column, as the report and the drop-downs read it.
    QString CellText(int n, int column) const;
    static int ChannelOf(const QModelIndex &index) { return index.row() + 1; }
    static int ColumnOf(const QModelIndex &index) { return index.column() + 1; }

private:
    QString ToneText(const TTone &tone) const;

    TChannelList *m_channels;
    TChannelTexts m_texts;
};
