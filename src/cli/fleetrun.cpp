/*
 * Writes one image into radios on many ports through TFleetEngine and reports it on `err`, as a
 * line per change or a table drawn in place, with JSON events written alongside when asked.
 * RunFleet wraps each port's transport with TCommandStop::Lines, opens the journal, then either
 * hands the ports to a TFleetWatch production line or adds them all at once and waits in a local
 * event loop for the engine to finish. Every report passes through one TFleetView, which drops
 * repeats per port. The summaries take the largest FleetExitCode over the reports as the exit
 * code.
 */
#include "fleetrun.h"

#include "cliexit.h"
#include "clioutput.h"
#include "commandstop.h"
#include "fleettable.h"
#include "linkrunner.h"
#include "porttransport.h"
#include "stopsignals.h"

#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QTimer>

#include <algorithm>

namespace
{

// The CLI's line for a state, or nothing when the change is not worth one: the write is
// shown in steps of ten percent, the read-back once.
QString Line(const TFleetReport &r, QHash<QString, QString> &shown, bool everyPercent)
{
    // `shown` holds the last line printed for each port, and repeats are dropped against it at the
    // end of this function.
    QString line;
    switch (r.State) {
    case TFleetState::Waiting:
        line =
            r.Cause.isEmpty() ? QStringLiteral("waiting") : QStringLiteral("waiting: ") + r.Cause;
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
        // Without everyPercent the percent is rounded down to a multiple of ten, so 41 to 49 all
        // give "writing 40 %". The check below then prints only the first of them.
        line = QStringLiteral("writing %1 %").arg(everyPercent ? r.Percent : r.Percent / 10 * 10);
        break;
    case TFleetState::Verifying:
        // Without verbose mode the line carries no percent, so the read-back prints a single line
        // however often its percent moves.
        line = everyPercent ? QStringLiteral("verifying %1 %").arg(r.Percent)
                            : QStringLiteral("verifying");
        break;
    case TFleetState::Done:
        line = QStringLiteral("done");
        break;
    case TFleetState::Failed:
        line = QStringLiteral("failed: ") + r.Cause;
        break;
    }
    // An empty return means "nothing new for this port", and the caller prints nothing.
    if (shown.value(r.Port) == line) return QString();
    shown.insert(r.Port, line);
    return line;
}

// The port leads every line already.
QString Cause(const TLinkResult &r, const QString &port)
{
    QString cause = DescribeFailure(r, port);
    // DescribeFailure may already lead with "port: ", and the view puts the port before every
    // line. With port "COM3", "COM3: timeout" becomes "timeout".
    if (cause.startsWith(port + QStringLiteral(": "))) cause = cause.mid(port.size() + 2);
    return cause;
}

int Summary(const QVector<TFleetReport> &reports, bool verify, QTextStream &err)
{
    // The larger exit code wins, so one radio refused for its model outweighs any number of link
    // failures with smaller codes.
    int worst = ExitOk;
    QStringList failed;
    for (const TFleetReport &r : reports) {
        worst = std::max(worst, FleetExitCode(r));
        // Any state but Done counts as failed here, including radios a stop broke off.
        if (r.State != TFleetState::Done) failed << r.Port;
    }
    // The written count is every report not listed as failed.
    const int written = int(reports.size()) - failed.size();
    err << "nqprg-cli: fleet: " << written << " of " << reports.size() << " radios "
        << (verify ? "written and verified" : "written");
    if (!failed.isEmpty()) err << "; failed: " << failed.join(QStringLiteral(", "));
    err << "\n";
    err.flush();
    return worst;
}

// The ports' changes as they come: a line each, or the table drawn again at most ten times a
// second (a write moves its percent far more often).
class TFleetView
{
public:
    // The timer is single-shot at 100 ms and Show starts it only when it is idle. A burst of
    // reports therefore costs one draw, at most ten a second.
    TFleetView(QTextStream &err, const TFleetRunMode &mode) : m_err(err), m_mode(mode)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Draw(); });
    }

    void Show(const TFleetReport &r)
    {
        // JSON events are written in table mode and in line mode alike. They are compared with the
        // previous event for the port without their time, because the time differs every call.
        if (m_mode.Json) {
            const QJsonObject event = FleetEventJson(r, QDateTime::currentDateTimeUtc());
            // The same state again (the engine repeats a report now and then) is no event.
            QJsonObject same = event;
            same.remove(QStringLiteral("time"));
            if (m_events.value(r.Port) != same) CliOutput::WriteJsonLine(event);
            m_events.insert(r.Port, same);
        }
        // In table mode the line output is skipped entirely; the row is updated and a draw is
        // scheduled.
        if (m_mode.Table) {
            m_table.Update(r);
            if (!m_timer.isActive()) m_timer.start();
            return;
        }
        const QString line = Line(r, m_shown, m_mode.Verbose);
        if (line.isEmpty()) return;
        m_err << r.Port << ": " << line << "\n";
        m_err.flush();
    }

    // A message of the run's own; a table is drawn anew below it.
    void Say(const QString &text)
    {
        // Pending changes are drawn first so the table is current above the message. A fresh table
        // then starts with no lines drawn, so its next draw goes below the message and does not
        // move the cursor up over it.
        Draw();
        m_err << text << "\n";
        m_err.flush();
        m_table = TFleetTable();
    }

    void Draw()
    {
        m_timer.stop();
        // Stopping the timer first means an explicit draw also cancels the scheduled one.
        if (!m_mode.Table || !m_table.Changed()) return;
        m_err << m_table.Draw(m_mode.Width);
        m_err.flush();
    }

private:
    QTextStream &m_err;
    const TFleetRunMode &m_mode;
    TFleetTable m_table;
    QHash<QString, QString> m_shown;
    QHash<QString, QJsonObject> m_events;
    QTimer m_timer;
};

// Until the first stop signal, then until the radios being written are through; a second one
// breaks them off. The reports as they stood at the end.
QVector<TFleetReport> Watch(TFleetEngine &fleet, const QStringList &ports,
                            const TFleetOptions &options, const TFleetRunMode &mode,
                            TFleetView &view)
{
    // Reports go to the view as the watch emits them, and the loop below ends on the watch's
    // finished signal.
    TFleetWatch watch(fleet, CliOutput::Transport, options.Timing, mode.PollMs);
    QObject::connect(&watch, &TFleetWatch::portChanged,
                     [&view](const TFleetReport &r) { view.Show(r); });
    QEventLoop loop;
    QObject::connect(&watch, &TFleetWatch::finished, &loop, &QEventLoop::quit);
    // No further radio starts once the shop record is lost; the line ends with those running.
    QObject::connect(&fleet, &TFleetEngine::shopTrouble, [&](const QString &message) {
        view.Say(QStringLiteral("nqprg-cli: fleet: ") + message);
        // Shop trouble is always shown, but the watch stops only when the engine reports the shop
        // record as lost.
        if (fleet.ShopLost()) watch.Stop();
    });
    TStopSignals stops;
    int asked = 0;
    QObject::connect(&stops, &TStopSignals::stopRequested, [&] {
        // On the second signal the loop is left at once without waiting for finished. The reports
        // are then taken as they stand.
        if (++asked > 1) {
            view.Say(QStringLiteral("nqprg-cli: fleet: breaking off"));
            return loop.quit();
        }
        // On the first signal the watch stops taking new radios. The message depends on whether
        // any radio is still being written.
        view.Say(fleet.Running() > 0
                     ? QStringLiteral("nqprg-cli: fleet: stopping once the radios being "
                                      "written are through (again to break them off)")
                     : QStringLiteral("nqprg-cli: fleet: stopping"));
        watch.Stop();
    });
    watch.Start(ports);
    loop.exec();
    // The timer cannot fire once the loop has ended, so the last pending changes are drawn here.
    view.Draw();
    return fleet.Reports();
}

} // namespace

// Every event carries the same keys, with empty strings or zeros where the state has nothing to
// say.
QJsonObject FleetEventJson(const TFleetReport &r, const QDateTime &when)
{
    const TLinkResult &id = r.Identity;
    return {{QStringLiteral("event"), QStringLiteral("port")},
            {QStringLiteral("time"), when.toString(Qt::ISODateWithMs)},
            {QStringLiteral("port"), r.Port},
            {QStringLiteral("state"), TFleetTable::StateName(r.State)},
            {QStringLiteral("percent"), r.Percent},
            {QStringLiteral("model"), id.ModelName},
            {QStringLiteral("modelCode"), id.RadioCode},
            {QStringLiteral("band"), id.BandText},
            {QStringLiteral("serial"), id.SerialNumber},
            {QStringLiteral("version"), id.Version},
            {QStringLiteral("row"), r.Row},
            {QStringLiteral("values"), QJsonArray::fromStringList(r.RowValues)},
            {QStringLiteral("cause"), r.Cause}};
}

namespace
{

// The last line of a --json run: how many radios, which failed, the exit code.
void SummaryJson(const QVector<TFleetReport> &reports, bool verify, int code)
{
    // Radios that were not written and whose reason is Stopped are left out of "failed". This
    // differs from the text summary of a plain run, which lists every radio that is not done.
    QJsonArray failed;
    int written = 0;
    for (const TFleetReport &r : reports) {
        if (r.State == TFleetState::Done)
            ++written;
        else if (r.Reason != TFleetCause::Stopped)
            failed << r.Port;
    }
    CliOutput::WriteJsonLine(
        {{QStringLiteral("event"), QStringLiteral("summary")},
         {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
         {QStringLiteral("radios"), int(reports.size())},
         {QStringLiteral("written"), written},
         {QStringLiteral("verified"), verify},
         {QStringLiteral("failed"), failed},
         {QStringLiteral("exit"), code}});
}

} // namespace

int FleetWatchSummary(const QVector<TFleetReport> &reports, int ports, bool verify,
                      QTextStream &err)
{
    int worst = ExitOk;
    int written = 0;
    QStringList failed, stopped;
    for (const TFleetReport &r : reports) {
        // A radio is named by its port, with its serial number added once identification produced
        // one.
        const QString radio =
            r.Identity.SerialNumber.isEmpty()
                ? r.Port
                : QStringLiteral("%1 (serial %2)").arg(r.Port, r.Identity.SerialNumber);
        // A radio the stop came to before its write is untouched: the line was ended, nothing
        // failed.
        if (r.State == TFleetState::Failed && r.Reason == TFleetCause::Stopped) {
            stopped << radio;
            continue;
        }
        worst = std::max(worst, FleetExitCode(r));
        if (r.State == TFleetState::Done)
            ++written;
        else
            failed << radio;
    }
    // The singular and plural follow the counts: with one port the line starts "watched 1 port: ".
    err << "nqprg-cli: fleet: watched " << ports << (ports == 1 ? " port: " : " ports: ") << written
        << (written == 1 ? " radio " : " radios ") << (verify ? "written and verified" : "written");
    if (!failed.isEmpty())
        err << "; " << failed.size() << " failed: " << failed.join(QStringLiteral(", "));
    if (!stopped.isEmpty())
        err << "; stopped before writing: " << stopped.join(QStringLiteral(", "));
    err << "\n";
    err.flush();
    return worst;
}

int FleetExitCode(const TFleetReport &report)
{
    // A radio with no recorded failure that still did not reach Done, such as one broken off, gets
    // ExitLink. So does any failure kind not listed.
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
             const TFleetOptions &options, QTextStream &err, const TFleetRunMode &mode)
{
    // A caller's own describer is kept; only a missing one is defaulted to Cause.
    TFleetOptions described = options;
    if (!described.Describe) described.Describe = Cause;
    // Each port's transport becomes a TCommandStop line, so a stop sends the end command to a
    // radio in programming mode when its port closes.
    TFleetEngine fleet(model, image, described, [](const QString &port) {
        return TCommandStop::Lines(CliOutput::Transport(port));
    });
    QString why;
    // A journal that cannot be opened ends the run with ExitBadInput before any port is touched.
    if (!fleet.OpenJournal(why)) {
        err << "nqprg-cli: " << options.Journal << ": cannot be written: " << why << "\n";
        return ExitBadInput;
    }
    TFleetView view(err, mode);
    // The watch branch returns here. Its stops come through Watch's own TStopSignals, not through
    // TCommandStop's stopRequested.
    if (mode.Watch) {
        const QVector<TFleetReport> reports = Watch(fleet, ports, options, mode, view);
        const int code = FleetWatchSummary(reports, int(ports.size()), options.Verify, err);
        if (mode.Json) SummaryJson(reports, options.Verify, code);
        return code;
    }
    QObject::connect(&fleet, &TFleetEngine::portChanged,
                     [&view](const TFleetReport &r) { view.Show(r); });
    QObject::connect(&fleet, &TFleetEngine::shopTrouble, [&view](const QString &message) {
        view.Say(QStringLiteral("nqprg-cli: fleet: ") + message);
    });
    QEventLoop loop;
    QObject::connect(&fleet, &TFleetEngine::finished, &loop, &QEventLoop::quit);
    // A stop breaks the writes off: each radio gets its end command and its journal line.
    if (TCommandStop *stop = TCommandStop::Current()) {
        QObject::connect(stop, &TCommandStop::stopRequested, &fleet, &TFleetEngine::BreakOff);
        // A stop that came before this connection would otherwise be missed, so the engine is
        // broken off now, before any port is added.
        if (stop->Requested()) fleet.BreakOff();
    }
    for (const QString &port : ports)
        fleet.AddPort(port);
    // The loop runs only while a port is running; with none, the summary follows at once.
    if (fleet.Running() > 0) loop.exec();
    view.Draw();
    const int code = Summary(fleet.Reports(), options.Verify, err);
    if (mode.Json) SummaryJson(fleet.Reports(), options.Verify, code);
    return code;
}
