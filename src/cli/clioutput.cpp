/*
 * Keeps the settings for one command line in a single function-local TState. Begin resets it, and
 * the accessors read whatever the last Begin set. A trace log exists only when a trace file was
 * named: Transport wraps each port's transport so that it records into the log, and EndTrace
 * writes the log out and drops it. Notes build up the JSON summary, and WriteJsonLine remembers a
 * failure on standard output so that later calls give up at once.
 */
#include "clioutput.h"

#include "checkedfile.h"
#include "porttransport.h"
#include "ttracetransport.h"

#include <QJsonDocument>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace
{

struct TState {
    bool Verbose = false;
    bool Json = false;
    QString TraceFile;
    std::unique_ptr<TTraceLog> Trace;
    QJsonObject Notes;
    bool StdoutFailed = false;
};

TState &State()
{
    static TState state;
    return state;
}

} // namespace

void CliOutput::Begin(bool verbose, bool json, const QString &traceFile)
{
    TState &s = State();
    // Assigning a fresh TState drops any earlier trace, notes and standard-output failure before
    // the new settings go in.
    s = TState();
    s.Verbose = verbose;
    s.Json = json;
    s.TraceFile = traceFile;
    if (!traceFile.isEmpty()) s.Trace = std::make_unique<TTraceLog>();
}

bool CliOutput::Verbose()
{
    return State().Verbose;
}

bool CliOutput::Json()
{
    return State().Json;
}

TTransportFactory CliOutput::Transport(const QString &port)
{
    TTraceLog *trace = State().Trace.get();
    return trace ? TracedTransports(TransportFor(port), *trace, port) : TransportFor(port);
}

bool CliOutput::EndTrace(QString &file, QString &why)
{
    TState &s = State();
    file = s.TraceFile;
    // With no trace asked for there is nothing to write, and success is reported together with the
    // (empty) file name.
    if (!s.Trace) return true;
    const bool ok = CheckedFile::WriteFile(s.TraceFile, s.Trace->Text(), why);
    // The log is dropped even when the write failed, so a second EndTrace returns true without
    // writing again.
    s.Trace.reset();
    return ok;
}

void CliOutput::Note(const QString &key, const QJsonValue &value)
{
    State().Notes.insert(key, value);
}

QJsonObject CliOutput::Notes()
{
    return State().Notes;
}

bool CliOutput::WriteJsonLine(const QJsonObject &object)
{
    TState &s = State();
    if (s.StdoutFailed) return false;
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    // ::write may write only part of the line, so the loop carries on from `done`, and a call
    // interrupted by a signal (EINTR) is retried. A zero or negative result sets the flag, and
    // from then on every call returns false without writing.
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t n =
            ::write(STDOUT_FILENO, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            s.StdoutFailed = true;
            return false;
        }
        done += n;
    }
    return true;
}

bool CliOutput::StdoutFailed()
{
    return State().StdoutFailed;
}

bool CliOutput::RichTerminal(int fd)
{
    const QByteArray term = qgetenv("TERM");
    // All three conditions must hold, for example TERM=xterm on a tty with NO_COLOR unset. An
    // empty TERM, TERM=dumb or a non-empty NO_COLOR gives plain lines.
    return ::isatty(fd) && !term.isEmpty() && term != "dumb" &&
           qEnvironmentVariableIsEmpty("NO_COLOR");
}
