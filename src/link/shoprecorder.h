#pragma once

#include "record.h"
#include "shopstore.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <optional>

struct TLinkResult;

// The configuration as the shop record keeps it, and its SHA-256 in hex.
QByteArray ShopImageBytes(const QVector<TRecord> &image);
QString ShopImageSha256(const QVector<TRecord> &image);
// The station events name: `given`, else this machine's host name.
QString ShopStation(const QString &given = QString());
// An event of now about the radio `id` names (its model, band, serial number and version).
TShopEvent RadioShopEvent(const QString &event, const TLinkResult &id, const QString &station,
                          const QString &port);

// What became of one event.
struct TShopOutcome {
    bool Recorded = true;
    QString Why;          // why the record did not take it
    bool Spooled = false; // kept on this machine instead
    QString SpoolWhy;     // why it could not be kept there either
    QString SpoolFile;
};

// A single radio's steps into the shop record: the radio once identified, the configuration
// written to it and the IDs it got. A step the record cannot take is kept in the spool when
// asked, so that a write that went ahead still reaches the record later. Without a store
// nothing is recorded at all.
class TShopRecorder
{
public:
    TShopRecorder() = default;
    // Into `store` (it outlives the recorder).
    TShopRecorder(TShopStore *store, const QString &station, const QString &port);
    // Into the record at `url`, which could not be opened (`why`): every step goes to the
    // spool, where the next open of the record finds it.
    TShopRecorder(const TShopUrl &url, const QString &why, const QString &station,
                  const QString &port);

    bool Active() const { return m_store || m_url; }
    void Identified(const TLinkResult &id);
    void Image(const QVector<TRecord> &image);
    void Ids(const QJsonObject &ids) { m_ids = ids; }
    TShopOutcome Record(const QString &event, const QString &cause = QString(), bool spool = true);

private:
    TShopStore *m_store = nullptr;
    std::optional<TShopUrl> m_url; // the record's, when it could not be opened
    QString m_lost;
    QString m_station, m_port;
    QString m_model, m_band, m_serial, m_version;
    QVector<TRecord> m_image;
    QJsonObject m_ids;
};
