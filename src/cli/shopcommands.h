#pragma once

#include "shopstore.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

// The shop record's commands: shop init|add-ids|pools|pending|release|journal and history.
// Each returns an exit code of nqprg-cli; output goes to `out`, messages to `err`.
namespace ShopCommands
{

// A command line these commands cannot take.
struct TShopUsage {
    QString Message;
};

struct TShopArgs {
    QStringList Positional;          // after the command's name
    QHash<QString, QString> Options; // shop, pool, since
    QStringList Flags;               // csv, json
};

int Shop(const TShopArgs &a, QIODevice &out, QTextStream &err);
int History(const TShopArgs &a, QIODevice &out, QTextStream &err);

// The record named by --shop, NQ_SHOP or the default, opened; told on `err` and nothing when
// it cannot be.
std::unique_ptr<TShopStore> OpenShop(const QString &given, QTextStream &err);

// An ISO 8601 time; one without a zone is UTC. Nothing for a text that is not one.
std::optional<QDateTime> ParseTime(const QString &text);

// This machine's name for the events, unless --station names the bench.
QString StationName(const QString &given);

} // namespace ShopCommands
