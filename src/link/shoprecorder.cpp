/*
 * Builds shop-record events for one radio and delivers them to a store or, failing that, to the
 * local spool. The free functions flatten an image into bytes and hash it, pick a station name and
 * fill an event from an identification. TShopRecorder gathers the radio's identity, image and IDs
 * through its setters, and Record stamps them into an event of now. It holds either a store or
 * only the URL of a record that could not be opened, in which case each event can only go to the
 * spool.
 */
#include "shoprecorder.h"

#include "shopspool.h"
#include "tlinkresult.h"

#include <QCryptographicHash>
#include <QSysInfo>

QByteArray ShopImageBytes(const QVector<TRecord> &image)
{
    QByteArray bytes;
    for (const TRecord &r : image)
        bytes.append(reinterpret_cast<const char *>(r.data()), int(r.size()));
    return bytes;
}

QString ShopImageSha256(const QVector<TRecord> &image)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(ShopImageBytes(image), QCryptographicHash::Sha256).toHex());
}

QString ShopStation(const QString &given)
{
    if (!given.isEmpty()) return given;
    const QString host = QSysInfo::machineHostName();
    // An empty host name falls back to a fixed name, so the returned station is never empty.
    return host.isEmpty() ? QStringLiteral("station") : host;
}

TShopEvent RadioShopEvent(const QString &event, const TLinkResult &id, const QString &station,
                          const QString &port)
{
    TShopEvent e = TShopEvent::Now(event);
    e.Station = station;
    e.Port = port;
    // Without a model name the radio's code stands in.
    e.Model = id.ModelName.isEmpty() ? id.RadioCode : id.ModelName;
    e.Band = id.BandText;
    e.Serial = id.SerialNumber;
    e.Version = id.Version;
    return e;
}

TShopRecorder::TShopRecorder(TShopStore *store, const QString &station, const QString &port)
    : m_store(store), m_station(station), m_port(port)
{
}

TShopRecorder::TShopRecorder(const TShopUrl &url, const QString &why, const QString &station,
                             const QString &port)
    : m_url(url), m_lost(why), m_station(station), m_port(port)
{
}

void TShopRecorder::Identified(const TLinkResult &id)
{
    // The event name does not matter here; only the identity fields are kept for later Record
    // calls.
    const TShopEvent e = RadioShopEvent(QString(), id, m_station, m_port);
    m_model = e.Model;
    m_band = e.Band;
    m_serial = e.Serial;
    m_version = e.Version;
}

void TShopRecorder::Image(const QVector<TRecord> &image)
{
    m_image = image;
}

TShopOutcome TShopRecorder::Record(const QString &event, const QString &cause, bool spool)
{
    TShopOutcome out;
    if (!Active()) return out;
    TShopEvent e = TShopEvent::Now(event);
    e.Station = m_station;
    e.Port = m_port;
    e.Model = m_model;
    e.Band = m_band;
    e.Serial = m_serial;
    e.Version = m_version;
    e.Cause = cause;
    e.Ids = m_ids;
    e.Sha256 = ShopImageSha256(m_image);
    // A failed write says which configuration it was; the radio does not hold it.
    const QByteArray image =
        event == QLatin1String("failed") ? QByteArray() : ShopImageBytes(m_image);
    // When the store takes the event, the outcome keeps its defaults, with Recorded true.
    if (m_store && m_store->Record(e, image, out.Why)) return out;
    if (!m_store) out.Why = m_lost;
    out.Recorded = false;
    if (!spool) return out;
    // Active() passed, so a recorder without a store holds the URL.
    const TShopUrl &url = m_store ? m_store->Url() : *m_url;
    out.SpoolFile = ShopSpool::FileFor(url);
    out.Spooled = ShopSpool::Add(url, e, image, out.SpoolWhy);
    return out;
}
