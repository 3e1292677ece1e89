#include "fleetrun.h"

#include "clicommands.h"
#include "linkrunner.h"
#include "porttransport.h"

#include <QEventLoop>
#include <QHash>

#include <algorithm>

namespace
{

// The CLI's line for a state, or nothing when the change is not worth one: the write is
// shown in steps of ten percent, the read-back once.
QString Line(const TFleetReport &r, QHash<QString, QString> &shown)
{
    QString line;
    switch (r.State) {
    case TFleetState::Waiting:
        line = QStringLiteral("waiting");
        break;
    case TFleetState::Identified:
        line =
            QStringLiteral("identified: %1, serial %2, version %3")
                .arg(r.Identity.ModelName.isEmpty() ? r.Identity.RadioCode : r.Identity.ModelName,
                     r.Identity.SerialNumber, r.Identity.Version);
        break;
    case TFleetState::Reserved:
        line = QStringLiteral("row %1: %2").arg(r.Row).arg(r.RowValues.join(QStringLiteral(", ")));
        break;
    case TFleetState::Writing:
        line = QStringLiteral("writing %1 %").arg(r.Percent / 10 * 10);
        break;
    case TFleetState::Verifying:
        line = QStringLiteral("verifying");
        break;
    case TFleetState::Done:
        line = QStringLiteral("done");
        break;
    case TFleetState::Failed:
        line = QStringLiteral("failed: ") + r.Cause;
        break;
    }
    if (shown.value(r.Port) == line) return QString();
    shown.insert(r.Port, line);
    return line;
}

// The port leads every line already.
QString Cause(const TLinkResult &r, const QString &port)
{
    QString cause = DescribeFailure(r, port);
    if (cause.startsWith(port + QStringLiteral(": "))) cause = cause.mid(port.size() + 2);
    return cause;
}

int Summary(const QVector<TFleetReport> &reports, bool verify, QTextStream &err)
{
    int worst = ExitOk;
    QStringList failed;
    for (const TFleetReport &r : reports) {
        worst = std::max(worst, FleetExitCode(r));
        if (r.State != TFleetState::Done) failed << r.Port;
    }
    const int written = int(reports.size()) - failed.size();
    err << "nqprg-cli: fleet: " << written << " of " << reports.size() << " radios "
        << (verify ? "written and verified" : "written");
    if (!failed.isEmpty()) err << "; failed: " << failed.join(QStringLiteral(", "));
    err << "\n";
    err.flush();
    return worst;
}

} // namespace

int FleetExitCode(const TFleetReport &report)
{
    switch (report.Failure) {
    case TFleetFailure::None:
        return report.State == TFleetState::Done ? ExitOk : ExitLink;
    case TFleetFailure::Input:
        return ExitBadInput;
    case TFleetFailure::Link:
        return ExitLink;
    case TFleetFailure::ModelRefused:
        return ExitModelRefused;
    }
    return ExitLink;
}

int RunFleet(const QStringList &ports, const TMacType &model, const QVector<TRecord> &image,
             const TFleetOptions &options, QTextStream &err)
{
    TFleetOptions described = options;
    if (!described.Describe) described.Describe = Cause;
    TFleetEngine fleet(model, image, described, TransportFor);
    QString why;
    if (!fleet.OpenJournal(why)) {
        err << "nqprg-cli: " << options.Journal << ": cannot be written: " << why << "\n";
        return ExitBadInput;
    }
    QHash<QString, QString> shown;
    QObject::connect(&fleet, &TFleetEngine::portChanged, [&](const TFleetReport &r) {
        const QString line = Line(r, shown);
        if (line.isEmpty()) return;
        err << r.Port << ": " << line << "\n";
        err.flush();
    });
    QEventLoop loop;
    QObject::connect(&fleet, &TFleetEngine::finished, &loop, &QEventLoop::quit);
    for (const QString &port : ports)
        fleet.AddPort(port);
    if (fleet.Running() > 0) loop.exec();
    return Summary(fleet.Reports(), options.Verify, err);
}
