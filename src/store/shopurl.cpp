#include "shopurl.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace
{

// The libpq parameters a shop URI may carry; the rest (a password above all) are refused.
const char *const kPgOptions[] = {"sslmode", "sslrootcert",         "sslcert",
                                  "sslkey",  "connect_timeout",     "application_name",
                                  "host",    "target_session_attrs"};

bool PgOption(const QString &key)
{
    for (const char *name : kPgOptions)
        if (key == QLatin1String(name)) return true;
    return false;
}

std::optional<TShopUrl> Postgres(const QString &text, QString &error)
{
    const QUrl url(text, QUrl::StrictMode);
    TShopUrl shop;
    shop.Engine = TShopUrl::TEngine::Postgres;
    // Shown is filled before any check so that every error below prints the URI without its
    // password.
    shop.Shown = ShownShopUrl(text);
    if (!url.isValid()) {
        error = QStringLiteral("%1 is not a valid URI: %2").arg(shop.Shown, url.errorString());
        return std::nullopt;
    }
    if (!url.password().isEmpty()) {
        error = QStringLiteral("%1: a password does not belong in the URI; keep it in "
                               "~/.pgpass (or the file PGPASSFILE names) or in PGPASSWORD")
                    .arg(shop.Shown);
        return std::nullopt;
    }
    shop.Host = url.host();
    shop.User = url.userName();
    shop.Port = url.port(-1);
    // The path "/shop" gives the database "shop"; a URI without a path gives an empty name.
    shop.Database = url.path().mid(1);
    // Values go into libpq's "key=value" list: only plain words, nothing that could start
    // another key.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:@-]*$"));
    QStringList options;
    bool timeout = false;
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // One key outside the list, or a value holding a space, '=' or ';', refuses the whole URI;
        // the message names only the key, never the value.
        if (!PgOption(item.first) || !plain.match(item.second).hasMatch()) {
            error =
                QStringLiteral("%1: the parameter \"%2\" is not taken").arg(shop.Shown, item.first);
            return std::nullopt;
        }
        // A host given as a parameter replaces the one in the authority part and is kept out of
        // the option list.
        if (item.first == QLatin1String("host")) {
            shop.Host = item.second;
            continue;
        }
        timeout = timeout || item.first == QLatin1String("connect_timeout");
        options << item.first + QLatin1Char('=') + item.second;
    }
    // A server that does not answer must not hold a bench for ever.
    if (!timeout) options << QStringLiteral("connect_timeout=10");
    // For example "sslmode=require" alone becomes "sslmode=require;connect_timeout=10".
    shop.ConnectOptions = options.join(QLatin1Char(';'));
    return shop;
}

} // namespace

std::optional<TShopUrl> ParseShopUrl(const QString &url, QString &error)
{
    if (url.startsWith(QLatin1String("postgresql://")) ||
        url.startsWith(QLatin1String("postgres://")))
        return Postgres(url, error);
    // A size of 7 is "sqlite:" with no path after it.
    if (!url.startsWith(QLatin1String("sqlite:")) || url.size() == 7) {
        error = QStringLiteral("\"%1\" is not a shop record: give sqlite:PATH or "
                               "postgresql://user@host:port/database")
                    .arg(ShownShopUrl(url));
        return std::nullopt;
    }
    TShopUrl shop;
    // A relative path is resolved against the current directory, so the record stays the same file
    // if the directory changes later.
    shop.Path = QFileInfo(url.mid(7)).absoluteFilePath();
    shop.Shown = QStringLiteral("sqlite:") + shop.Path;
    return shop;
}

QString DefaultShopUrl()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QStringLiteral("sqlite:") + data + QStringLiteral("/nqprg/shop.sqlite");
}

QString ChosenShopUrl(const QString &given, bool fallback)
{
    if (!given.isEmpty()) return given;
    const QString env = qEnvironmentVariable("NQ_SHOP");
    if (!env.isEmpty()) return env;
    return fallback ? DefaultShopUrl() : QString();
}

QString ShownShopUrl(const QString &url)
{
    // SQLite strings carry no password and come back unchanged.
    if (!url.startsWith(QLatin1String("postgres"))) return url;
    // Cut the password out by hand as well: a URI QUrl refuses may still hold one.
    static const QRegularExpression password(
        QStringLiteral("^(postgres(?:ql)?://[^:@/]*):[^@/]*@"));
    QString shown = url;
    shown.replace(password, QStringLiteral("\\1@"));
    static const QRegularExpression query(QStringLiteral("([?&]password=)[^&]*"));
    // A password given as a query parameter keeps its key and loses its value to "***".
    return shown.replace(query, QStringLiteral("\\1***"));
}
