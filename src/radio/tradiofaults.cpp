/*
 * Turns a comma-separated list of fault words into a TRadioFaults. Parse splits the list, and
 * ParseItem handles each item. Bare words set flags, "model=" sets the reported code, and the
 * count faults go through a table of member pointers. Any tells whether any fault other than the
 * session count is set.
 */
#include "tradiofaults.h"

#include <QStringList>

namespace
{

struct CountFault {
    const char *name;
    // A pointer to an int member lets one loop parse every count fault.
    int TRadioFaults::*field;
};

const CountFault kCountFaults[] = {
    {"stall-block", &TRadioFaults::StallAfterBlock},
    {"stall-record", &TRadioFaults::StallAfterRecord},
    {"hangup", &TRadioFaults::HangUpAfter},
    {"nak-block", &TRadioFaults::NakAfterBlock},
};

bool ParseItem(const QString &item, TRadioFaults &f, QString &error)
{
    const int eq = item.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? item : item.left(eq);
    const QString value = eq < 0 ? QString() : item.mid(eq + 1);
    if (eq < 0) {
        if (name == QLatin1String("silent"))
            f.Silent = true;
        else if (name == QLatin1String("stray"))
            f.StrayByte = true;
        else if (name == QLatin1String("once"))
            f.Sessions = 1;
        else {
            error = QStringLiteral("unknown fault \"%1\"").arg(item);
            return false;
        }
        return true;
    }
    if (name == QLatin1String("model")) {
        // Only the length of the code is checked.
        if (value.size() != 4) {
            error = QStringLiteral("model=CODE needs a four-character code");
            return false;
        }
        f.ModelCode = value;
        return true;
    }
    for (const CountFault &c : kCountFaults) {
        if (name != QLatin1String(c.name)) continue;
        bool ok = false;
        const int k = value.toInt(&ok);
        // Negative counts are refused because -1 is the default that turns the fault off.
        if (!ok || k < 0) {
            error = QStringLiteral("%1 needs a count of 0 or more").arg(name);
            return false;
        }
        // If a name appears twice, the later value wins.
        f.*c.field = k;
        return true;
    }
    error = QStringLiteral("unknown fault \"%1\"").arg(item);
    return false;
}

} // namespace

bool TRadioFaults::Any() const
{
    // Sessions is not checked, so "once" on its own leaves Any false.
    return Silent || StallAfterBlock >= 0 || StallAfterRecord >= 0 || HangUpAfter >= 0 ||
           NakAfterBlock >= 0 || StrayByte || !ModelCode.isEmpty();
}

std::optional<TRadioFaults> TRadioFaults::Parse(const QString &faults, QString &error)
{
    TRadioFaults f;
    // Empty items, as in "silent,,stray", are skipped. An item of spaces alone trims to "" and is
    // refused as unknown. The first bad item stops the parse, with `error` describing it. An empty
    // list gives the default faults, for which Any is false.
    for (const QString &item : faults.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!ParseItem(item.trimmed(), f, error)) return std::nullopt;
    return f;
}
