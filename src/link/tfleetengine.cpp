#include "tfleetengine.h"

#include "checkedfile.h"
#include "radioimage.h"
#include "shoprecorder.h"
#include "shopspool.h"
#include "shopstore.h"
#include "tlinksession.h"
#include "treadjob.h"
#include "twritejob.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <utility>

// One radio's way through the write (which identifies it) and the read-back.
struct TFleetEngine::TRadio {
    // How a radio ends that was turned down while its write session waited for the image.
    struct TEnd {
        TFleetFailure Failure;
        TFleetCause Reason;
        QString Cause;
    };

    std::unique_ptr<TLinkSession> Session;
    QElapsedTimer Clock;
    int Maximum = 0;         // of the running session's progress
    bool WriteBegun = false; // the write session was started: Stop lets it run
    // The write session failed before any record could leave the PC (the radio refused the
    // model, or never answered the wake-up), so the row it held may go to another radio.
    bool NothingWritten = false;
    bool Verifying = false;
    // The write session waits for the image: a radio that fails now ends (Declined) once
    // that session has ended, after the radio got "E".
    bool Deciding = false;
    std::optional<TEnd> Declined;
    QVector<TRecord> Image;
    QStringList RowNames;
    const TFleetRow *Row = nullptr;
    TFleetReport Last;
    bool Running() const
    {
        return Last.State != TFleetState::Done && Last.State != TFleetState::Failed;
    }
};

namespace
{

// The write session ended before its first record went out: only the wake-up, the
// identification, the model check and the first acknowledge come before it, and a restart
// may have written before.
bool EndedBeforeWriting(const TLinkResult &r)
{
    const bool early = r.Stage == TLinkStage::Open || r.Stage == TLinkStage::WakeUp ||
                       r.Stage == TLinkStage::Identification ||
                       r.Stage == TLinkStage::SerialNumber || r.Stage == TLinkStage::Version ||
                       r.Stage == TLinkStage::Acknowledge;
    return early && !r.Restarted && r.CommandsWritten == 0;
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
        Write(added);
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
    connect(session, &TLinkSession::identified, this,
            [this, &radio](const TLinkResult &id) { Identified(radio, id); });
    connect(session, &TLinkSession::finished, this, [this, &radio, next](const TLinkResult &r) {
        if (radio.Declined) {
            const TRadio::TEnd end = *std::exchange(radio.Declined, std::nullopt);
            Finish(radio, end.Failure, end.Reason, end.Cause);
        } else if (!r.Ok()) {
            Fail(radio, r);
        } else {
            (this->*next)(radio, r);
        }
    });
    session->Start();
}

// One session wakes the radio, identifies it and writes it: between the two, while the worker
// waits, Identified reserves the radio's row and records the write.
void TFleetEngine::Write(TRadio &radio)
{
    const auto policy = m_options.Force ? TModelPolicy::Force : TModelPolicy::Refuse;
    Begin(radio, std::make_unique<TWriteJob>(m_model, m_image, policy, TWriteIdentity::Full),
          &TFleetEngine::Written);
}

void TFleetEngine::Identified(TRadio &radio, const TLinkResult &id)
{
    radio.Deciding = true;
    const bool write = radio.Running() && ReadyToWrite(radio, id);
    radio.Deciding = false;
    radio.Session->AnswerIdentified(write ? std::optional(radio.Image) : std::nullopt);
}

// The radio's row and the record of its write, or false once Finish was called.
bool TFleetEngine::ReadyToWrite(TRadio &radio, const TLinkResult &id)
{
    radio.Last.Identity = id;
    Report(radio, TFleetState::Identified);
    if (m_stopping) {
        Finish(radio, TFleetFailure::Link, TFleetCause::Stopped, Stopped());
        return false;
    }
    if (!m_shopLost.isEmpty()) {
        Finish(radio, TFleetFailure::Input, TFleetCause::Shop, LostCause());
        return false;
    }
    radio.Image = m_image;
    if (m_options.Shop && !m_options.Pool.isEmpty()) {
        if (!ReserveFromShop(radio)) return false;
    } else if (m_options.UsesRows) {
        if (!Reserve(radio)) {
            Finish(radio, TFleetFailure::Input, TFleetCause::NoRowLeft,
                   QStringLiteral("no row of the IDs file is left"));
            return false;
        }
        if (!Journal(radio, QStringLiteral("reserved"))) return false;
    }
    if (radio.Last.Row > 0) {
        if (m_options.Shop && !Journal(radio, QStringLiteral("reserved"))) return false;
        Report(radio, TFleetState::Reserved);
    }
    // The record knows of the write before a byte of it leaves: from here on the radio may
    // hold the row, which is then never given again. A record lost now starts no write.
    if (m_options.Shop && !Record(radio, QStringLiteral("writing"), false)) {
        Finish(radio, TFleetFailure::Input, TFleetCause::Shop, LostCause());
        return false;
    }
    // Stop decides by this flag, set here on the engine's thread, never by the progress
    // reports, which come later than the worker's steps.
    radio.WriteBegun = true;
    return true;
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
bool TFleetEngine::ReserveFromShop(TRadio &radio)
{
    QString why;
    const auto row = m_options.Shop->Reserve(m_options.Pool, ShopEvent(radio, "reserved"), why);
    if (!row && why.isEmpty()) {
        Finish(radio, TFleetFailure::Input, TFleetCause::NoRowLeft,
               QStringLiteral("no row of the pool %1 is left").arg(m_options.Pool));
        return false;
    }
    if (!row) {
        LoseShop(why);
        Finish(radio, TFleetFailure::Input, TFleetCause::Shop, LostCause());
        return false;
    }
    radio.Last.Row = row->Row;
    radio.Last.RowValues = row->Values;
    radio.RowNames = row->Names;
    const auto image =
        m_options.RowImage ? m_options.RowImage(row->Names, row->Values, why) : std::nullopt;
    if (!image) {
        Finish(radio, TFleetFailure::Input, TFleetCause::BadRow,
               QStringLiteral("row %1 of the pool %2: %3").arg(row->Row).arg(m_options.Pool, why));
        return false;
    }
    radio.Image = *image;
    return true;
}

bool TFleetEngine::Reserve(TRadio &radio)
{
    for (const TFleetRow &row : m_options.Rows) {
        if (m_options.Taken.contains(row.Number) || m_held.contains(row.Number)) continue;
        m_held.insert(row.Number);
        radio.Row = &row;
        radio.Image = row.Image;
        radio.Last.Row = row.Number;
        radio.Last.RowValues = row.Values;
        radio.RowNames = m_options.RowNames;
        return true;
    }
    return false;
}

void TFleetEngine::Written(TRadio &radio, const TLinkResult &)
{
    Record(radio, QStringLiteral("written"));
    if (!Journal(radio, QStringLiteral("written"))) return;
    if (!m_options.Verify) return Done(radio);
    radio.Verifying = true;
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
    Record(radio, QStringLiteral("verified"));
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
    // A radio of another model told who it is before it was refused; its failure names it.
    if (r.Identified && !radio.Last.Identity.Ok()) {
        radio.Last.Identity = r.Identity();
        Report(radio, TFleetState::Identified);
    }
    if (radio.WriteBegun && !radio.Verifying) radio.NothingWritten = EndedBeforeWriting(r);
    if (m_stopping && r.Outcome == TLinkOutcome::Cancelled && !radio.WriteBegun)
        return Finish(radio, TFleetFailure::Link, TFleetCause::Stopped, Stopped());
    radio.Last.Outcome = r;
    Finish(radio, model ? TFleetFailure::ModelRefused : TFleetFailure::Link, TFleetCause::Session,
           m_options.Describe ? m_options.Describe(r, radio.Last.Port) : OutcomeName(r));
}

void TFleetEngine::Finish(TRadio &radio, TFleetFailure failure, TFleetCause reason,
                          const QString &cause)
{
    if (radio.Deciding) {
        radio.Declined = TRadio::TEnd{failure, reason, cause};
        return;
    }
    radio.Last.Failure = failure;
    radio.Last.Reason = reason;
    radio.Last.Cause = cause;
    Record(radio, QStringLiteral("failed"));
    Journal(radio, QStringLiteral("failed"));
    // A radio that may hold its row keeps it: whatever failed after the first record went
    // out, the row is never given to another radio.
    if (radio.Last.Row > 0 && (!radio.WriteBegun || radio.NothingWritten)) {
        if (m_options.Shop && !m_options.Pool.isEmpty()) Record(radio, QStringLiteral("released"));
        m_held.remove(radio.Last.Row);
    }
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
         radio.Last.Row > 0 ? QString::number(radio.Last.Row) : QString(),
         ShopImageSha256(radio.Image)});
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

TShopEvent TFleetEngine::ShopEvent(const TRadio &radio, const QString &event) const
{
    TShopEvent e = RadioShopEvent(event, radio.Last.Identity, m_options.Station, radio.Last.Port);
    if (event == QLatin1String("failed")) e.Cause = radio.Last.Cause;
    if (event != QLatin1String("reserved")) e.Sha256 = ShopImageSha256(radio.Image);
    e.Pool = m_options.Pool;
    e.Row = radio.Last.Row;
    for (int i = 0; e.Row > 0 && i < radio.RowNames.size(); ++i)
        e.Ids.insert(radio.RowNames.at(i), radio.Last.RowValues.value(i));
    return e;
}

bool TFleetEngine::Record(TRadio &radio, const QString &event, bool spool)
{
    if (!m_options.Shop) return true;
    const TShopEvent e = ShopEvent(radio, event);
    const bool writes = event == QLatin1String("writing") || event == QLatin1String("written") ||
                        event == QLatin1String("verified");
    const QByteArray image = writes ? ShopImageBytes(radio.Image) : QByteArray();
    QString why;
    if (m_shopLost.isEmpty()) {
        if (m_options.Shop->Record(e, image, why)) return true;
        LoseShop(why);
    }
    if (!spool) return false;
    if (!ShopSpool::Add(m_options.Shop->Url(), e, image, why))
        emit shopTrouble(QStringLiteral("the %1 event of %2 (serial %3) cannot be kept on this "
                                        "machine either: %4")
                             .arg(event, radio.Last.Port, e.Serial, why));
    return false;
}

void TFleetEngine::LoseShop(const QString &why)
{
    if (!m_shopLost.isEmpty()) return;
    m_shopLost = why;
    emit shopTrouble(QStringLiteral("%1; no further radio starts, the radios being written "
                                    "finish and their events are kept in %2 until the record "
                                    "takes them")
                         .arg(why, ShopSpool::FileFor(m_options.Shop->Url())));
}

QString TFleetEngine::LostCause() const
{
    return QStringLiteral("the shop record is lost: ") + m_shopLost;
}
