/*
 * Formats the messages about a file the program cannot use, and FailOn prints them and returns the
 * bad-input code.
 */
#include "cliexit.h"

int FailOn(QTextStream &err, const QString &file, const QString &what)
{
    err << "nqprg-cli: " << file << ": " << what << "\n";
    return ExitBadInput;
}

QString CannotBeWritten(const QString &why)
{
    return QStringLiteral("cannot be written: %1 (nothing was changed)").arg(why);
}

QString OpenFailure(TOpenResult result, const QString &why)
{
    switch (result) {
    case TOpenResult::Ok:
        break;
    case TOpenResult::ReadError:
        return QStringLiteral("cannot be read: ") + why;
    case TOpenResult::ModError:
        return QStringLiteral("is not a data file of a catalogued model");
    case TOpenResult::FileError:
        return QStringLiteral("is damaged or incomplete (shorter than its model's layout)");
    }
    // Ok has no message and falls through to an empty string, as does any value outside the enum.
    return {};
}
