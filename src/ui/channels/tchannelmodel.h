#pragma once

#include "channelfields.h"
#include "tchannellist.h"

class TDocumentEditor;

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <optional>

// The channel table as a Qt model over the document editor's channel list: one row per
// channel, one column per column of the channel field table (channel number first), shown in
// the texts of the current language. It writes nothing: it follows the editor's changes.
class TChannelModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TChannelModel(TDocumentEditor *editor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const std::optional<TChannel> &Channel(int n) const;

    const TChannelTexts &Texts() const { return m_texts; }
    void SetTexts(const TChannelTexts &texts);

    // The text channel n shows in a column, as the report and the drop-downs read it.
    QString CellText(int n, int column) const;
    static int ChannelOf(const QModelIndex &index) { return index.row() + 1; }
    static int ColumnOf(const QModelIndex &index) { return index.column() + 1; }

private:
    TDocumentEditor *m_editor;
    TChannelTexts m_texts;
};
