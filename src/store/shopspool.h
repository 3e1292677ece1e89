#pragma once

#include "shopevent.h"
#include "shopurl.h"

#include <QByteArray>
#include <QVector>

#include <functional>

#include <optional>

// Events that could not reach the shop record (the server went away during a run), kept on
// this machine, one synced JSON line each, until the record takes them: at the next open at
// the latest. One spool per record, under $XDG_DATA_HOME/nqprg/spool.
namespace ShopSpool
{

struct TEntry {
    TShopEvent Event;
    QByteArray Image;
};

QString FileFor(const TShopUrl &url);
bool Add(const TShopUrl &url, const TShopEvent &event, const QByteArray &image, QString &error);
std::optional<QVector<TEntry>> Read(const TShopUrl &url, QString &error);
// Puts one event with its configuration into the record; false with `error` when it did not go in.
using TRecordEvent = std::function<bool(const TShopEvent &, const QByteArray &, QString &error)>;
// Gives the spooled events of the record at `url` to `record` in their order; the spool keeps
// those that did not go in. `replayed` counts those that did.
bool Replay(const TShopUrl &url, const TRecordEvent &record, QString &error, int *replayed = nullptr);

} // namespace ShopSpool
