#include "tfleetengine.h"

#include "checkedfile.h"
#include "radioimage.h"
#include "tidentifyjob.h"
#include "tlinksession.h"
#include "treadjob.h"
#include "twritejob.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

// One radio's way through identification, write and read-back.
struct TFleetEngine::TRadio {
    std::unique_ptr<TLinkSession> Session;
    QElapsedTimer Clock;
    int Maximum = 0;         // of the running session's progress
    bool WriteBegun = false; // the write session was started: Stop lets it run
    QVector<TRecord> Image;
    const TFleetRow *Row = nullptr;
    TFleetReport Last;
    bool Running() const
    {
        return Last.State != TFleetState::Done && Last.State != TFleetState::Failed;
    }
};

namespace
{

QString Sha(const QVector<TRecord> &image)
{
    QByteArray bytes;
    for (const TRecord &r : image)
        bytes.append(reinterpret_cast<const char *>(r.data()), int(r.size()));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString Stopped()
{
    return QStringLiteral("stopped before writing");
}

QString OutcomeName(const TLinkResult &r)
{
    switch (r.Outcome) {
    case TLinkOutcome::Success:
        return QString();
    case TLinkOutcome::Timeout:
        return QStringLiteral("no answer");
    case TLinkOutcome::LineError:
        return QStringLiteral("line error");
    case TLinkOutcome::PortError:
        return QStringLiteral("the port cannot be opened");
    case TLinkOutcome::AckRefused:
        return QStringLiteral("the radio refused to go on");
    case TLinkOutcome::ModelUnknown:
    case TLinkOutcome::ModelSameSize:
    case TLinkOutcome::ModelDiffers:
        return QStringLiteral("the radio is another model");
    case TLinkOutcome::BadDocument:
        return QStringLiteral("the document holds a value that does not convert");
    case TLinkOutcome::Cancelled:
        break;
    }
    return QStringLiteral("cancelled");
}

} // namespace

TFleetEngine::TFleetEngine(const TMacType &model, QVector<TRecord> image, TFleetOptions options,
                           std::function<TTransportFactory(const QString &)> transportFor,
                           QObject *parent)
    : QObject(parent), m_model(model), m_image(std::move(image)), m_options(std::move(options)),
      m_transportFor(std::move(transportFor))
{
    qRegisterMetaType<TFleetReport>();
}

// The sessions end (cancelled, their workers joined) before the radios they report to.
TFleetEngine::~TFleetEngine()
{
    for (auto &radio : m_radios)
        radio->Session.reset();
    m_ended.clear();
}

// A radio is written only when its steps can be recorded: a journal that exists is opened
// for appending here, before any radio is touched.
bool TFleetEngine::OpenJournal(QString &error)
{
    const QString &file = m_options.Journal;
    if (file.isEmpty()) return true;
    const QFileInfo info(file);
    if (info.exists() && (info.size() > 0 || !info.isFile()))
        return CheckedFile::CanAppend(file, error);
    return CheckedFile::AppendLine(file, FleetJournalHeader(), error);
}

void TFleetEngine::AddPort(const QString &port)
{
    for (const auto &radio : m_radios)
        if (radio->Last.Port == port && radio->Running()) return;
    auto radio = std::make_unique<TRadio>();
    radio->Last.Port = port;
    radio->Clock.start();
    m_radios.push_back(std::move(radio));
    TRadio &added = *m_radios.back();
    Report(added, TFleetState::Waiting);
    if (m_stopping)
        Finish(added, TFleetFailure::Link, TFleetCause::Stopped, Stopped());
    else
        Identify(added);
}

void TFleetEngine::Stop()
{
    m_stopping = true;
    for (auto &radio : m_radios)
        if (radio->Running() && !radio->WriteBegun && radio->Session) radio->Session->Cancel();
}

void TFleetEngine::BreakOff()
{
    Stop();
    for (auto &radio : m_radios)
        if (radio->Running() && radio->Session) radio->Session->Cancel();
}

int TFleetEngine::Running() const
{
    int n = 0;
    for (const auto &radio : m_radios)
        n += radio->Running();
    return n;
}

QVector<TFleetReport> TFleetEngine::Reports() const
{
    QVector<TFleetReport> reports;
    for (const auto &radio : m_radios)
        reports << radio->Last;
    return reports;
}

void TFleetEngine::Report(TRadio &radio, TFleetState state, int percent)
{
    radio.Last.State = state;
    radio.Last.Percent = percent;
    emit portChanged(radio.Last);
}

// The session's finished signal comes on this thread; a session is replaced only after its
// handler returned.
void TFleetEngine::Begin(TRadio &radio, std::unique_ptr<TLinkJob> job, TStep next)
{
    if (radio.Session) m_ended.push_back(std::move(radio.Session));
    radio.Maximum = 0;
    radio.Session = std::make_unique<TLinkSession>(m_transportFor(radio.Last.Port), std::move(job),
                                                   m_options.Timing);
    TLinkSession *session = radio.Session.get();
    connect(session, &TLinkSession::progressRange, this, [&radio](int m) { radio.Maximum = m; });
    connect(session, &TLinkSession::progress, this, [this, &radio](int p) { Progress(radio, p); });
    connect(session, &TLinkSession::finished, this, [this, &radio, next](const TLinkResult &r) {
        if (!r.Ok())
            Fail(radio, r);
        else
            (this->*next)(radio, r);
    });
    session->Start();
}

void TFleetEngine::Identify(TRadio &radio)
{
    Begin(radio, std::make_unique<TIdentifyJob>(), &TFleetEngine::Identified);
}

void TFleetEngine::Identified(TRadio &radio, const TLinkResult &r)
{
    radio.Last.Identity = r;
    Report(radio, TFleetState::Identified);
    if (m_stopping) return Finish(radio, TFleetFailure::Link, TFleetCause::Stopped, Stopped());
    radio.Image = m_image;
    if (m_options.UsesRows) {
        if (!Reserve(radio))
            return Finish(radio, TFleetFailure::Input, TFleetCause::NoRowLeft,
                          QStringLiteral("no row of the IDs file is left"));
        if (!Journal(radio, QStringLiteral("reserved"))) return;
        Report(radio, TFleetState::Reserved);
    }
    // Stop decides by this flag, set here on the engine's thread, never by the progress
    // reports, which come later than the worker's steps.
    radio.WriteBegun = true;
    const auto policy = m_options.Force ? TModelPolicy::Force : TModelPolicy::Refuse;
    Begin(radio, std::make_unique<TWriteJob>(m_model, radio.Image, policy), &TFleetEngine::Written);
}

void TFleetEngine::Progress(TRadio &radio, int position)
{
    if (radio.Maximum <= 0 || !radio.Running()) return;
    const int percent = 100 * position / radio.Maximum;
    // A write is under way once the radio took the model check and the first progress came.
    const TFleetState state = std::max(radio.Last.State, TFleetState::Writing);
    if (state != radio.Last.State || percent != radio.Last.Percent) Report(radio, state, percent);
}

// The next row neither used before nor held by a radio of this run; a failed radio's row goes
// back.
bool TFleetEngine::Reserve(TRadio &radio)
{
    for (const TFleetRow &row : m_options.Rows) {
        if (m_options.Taken.contains(row.Number) || m_held.contains(row.Number)) continue;
        m_held.insert(row.Number);
        radio.Row = &row;
        radio.Image = row.Image;
        radio.Last.Row = row.Number;
        radio.Last.RowValues = row.Values;
        return true;
    }
    return false;
}

void TFleetEngine::Written(TRadio &radio, const TLinkResult &)
{
    if (!Journal(radio, QStringLiteral("written"))) return;
    if (!m_options.Verify) return Done(radio);
    Report(radio, TFleetState::Verifying);
    Begin(radio, std::make_unique<TReadJob>(TReadJob::TPurpose::Verify), &TFleetEngine::ReadBack);
}

void TFleetEngine::ReadBack(TRadio &radio, const TLinkResult &r)
{
    const int differs = FirstWriteDifference(m_model, radio.Image, r.Image);
    if (differs >= 0)
        return Finish(radio, TFleetFailure::Link, TFleetCause::VerifyDiffers,
                      QStringLiteral("verify failed: the radio differs at address 0x%1")
                          .arg(QString::number(differs, 16).rightJustified(4, '0').toUpper()));
    if (Journal(radio, QStringLiteral("verified"))) Done(radio);
}

void TFleetEngine::Done(TRadio &radio)
{
    // A used row stays held: it is never given again in this run.
    Report(radio, TFleetState::Done, 100);
    if (Running() == 0) emit finished();
}

void TFleetEngine::Fail(TRadio &radio, const TLinkResult &r)
{
    const bool model = r.Outcome == TLinkOutcome::ModelUnknown ||
                       r.Outcome == TLinkOutcome::ModelSameSize ||
                       r.Outcome == TLinkOutcome::ModelDiffers;
    if (m_stopping && r.Outcome == TLinkOutcome::Cancelled && !radio.WriteBegun)
        return Finish(radio, TFleetFailure::Link, TFleetCause::Stopped, Stopped());
    radio.Last.Outcome = r;
    Finish(radio, model ? TFleetFailure::ModelRefused : TFleetFailure::Link, TFleetCause::Session,
           m_options.Describe ? m_options.Describe(r, radio.Last.Port) : OutcomeName(r));
}

void TFleetEngine::Finish(TRadio &radio, TFleetFailure failure, TFleetCause reason,
                          const QString &cause)
{
    radio.Last.Failure = failure;
    radio.Last.Reason = reason;
    radio.Last.Cause = cause;
    Journal(radio, QStringLiteral("failed"));
    if (radio.Row) m_held.remove(radio.Row->Number);
    Report(radio, TFleetState::Failed, radio.Last.Percent);
    if (Running() == 0) emit finished();
}

// Every step is in the journal before the next one is taken; a journal that cannot be written
// stops the radio, so that no radio is written without its line.
bool TFleetEngine::Journal(TRadio &radio, const QString &event)
{
    if (m_options.Journal.isEmpty()) return true;
    const TLinkResult &id = radio.Last.Identity;
    const bool failed = event == QLatin1String("failed");
    const QByteArray line = FleetJournalLine(
        {QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), radio.Last.Port, id.RadioCode,
         id.BandText, id.SerialNumber, id.Version, event, failed ? radio.Last.Cause : QString(),
         QString::number(radio.Clock.elapsed()),
         radio.Row ? QString::number(radio.Row->Number) : QString(), Sha(radio.Image)});
    QString why;
    if (CheckedFile::AppendLine(m_options.Journal, line, why)) {
        emit journalLine(QString::fromUtf8(line).trimmed());
        return true;
    }
    if (failed) {
        radio.Last.Cause += QStringLiteral(" (and the journal cannot be written: %1)").arg(why);
        return false;
    }
    Finish(radio, TFleetFailure::Input, TFleetCause::Journal,
           QStringLiteral("the journal %1 cannot be written: %2").arg(m_options.Journal, why));
    return false;
}
