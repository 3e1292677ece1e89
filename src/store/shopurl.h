#pragma once

#include <QString>

#include <optional>

// Where the shop record lives: "sqlite:PATH" (one bench) or a libpq URI
// "postgresql://user@host:port/database" (several benches). A password never comes in the
// URI: libpq takes it from PGPASSFILE, ~/.pgpass or PGPASSWORD, so that it is neither shown
// nor kept by us.
struct TShopUrl {
    enum class TEngine { Sqlite, Postgres };
    TEngine Engine = TEngine::Sqlite;
    QString Path; // SQLite: the file, absolute
    QString Host, User, Database;
    int Port = -1;
    QString ConnectOptions; // libpq's key=value pairs, ';' between them
    QString Shown;          // the URI as it may be printed
};

std::optional<TShopUrl> ParseShopUrl(const QString &url, QString &error);

// $XDG_DATA_HOME/nqprg/shop.sqlite (~/.local/share when unset).
QString DefaultShopUrl();
// --shop when given, else NQ_SHOP, else the default; empty when `fallback` is false and
// neither names one.
QString ChosenShopUrl(const QString &given, bool fallback = true);
// The URI without any password it holds, for messages.
QString ShownShopUrl(const QString &url);
