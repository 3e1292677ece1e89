#pragma once

#include "shopstore.h"

#include <QByteArray>
#include <QVector>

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
// Writes the spooled events into the record in their order; the spool keeps those that did
// not go in. `replayed` counts those that did.
bool Replay(TShopStore &store, QString &error, int *replayed = nullptr);

} // namespace ShopSpool
