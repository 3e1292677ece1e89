/*
 * Carries out the radio commands info, read, write, restore and fleet over a serial or virtual
 * port. Each public command wraps a TCommandStop around a Run helper and passes the result through
 * KeepVirtualState, so a virtual radio's memory problems also reach the exit code. Every
 * conversation goes through RunJob, which builds a TLinkSession on the port's transport with the
 * right pacing and runs it with RunToEnd. Writes take their image from ImageToWrite and go through
 * WriteAndVerify, which may read back and compare. Shop-record events travel through TShopSteps.
 * Fleet runs also lock the journal and load the IDs file before RunFleet.
 */
#include "radiocommands.h"

#include "checkedfile.h"
#include "cliexit.h"
#include "clioutput.h"
#include "commandstop.h"
#include "comports.h"
#include "datafile.h"
#include "documentjson.h"
#include "fleetrun.h"
#include "journallock.h"
#include "linkrunner.h"
#include "memorymap.h"
#include "porttransport.h"
#include "radiobackup.h"
#include "radioimage.h"
#include "shoprecorder.h"
#include "shopstore.h"
#include "tdocument.h"
#include "tfrqlist.h"
#include "tidentifyjob.h"
#include "tlinksession.h"
#include "tmaclist.h"
#include "treadjob.h"
#include "tvirtualports.h"
#include "tvirtualradio.h"
#include "twritejob.h"

#include <QFileInfo>
#include <QJsonObject>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace RadioCommands
{

namespace
{

// What every radio command's JSON summary holds.
void NoteRadio(const QString &port, const QString &model, const QString &code, const QString &band)
{
    CliOutput::Note(QStringLiteral("port"), port);
    CliOutput::Note(QStringLiteral("model"), model);
    CliOutput::Note(QStringLiteral("modelCode"), code);
    CliOutput::Note(QStringLiteral("band"), band);
}

// Prints the one-line description and returns the exit code that tells a refused model apart from
// a link failure.
int LinkFailure(const TLinkResult &r, const QString &port, QTextStream &err)
{
    err << "nqprg-cli: " << DescribeFailure(r, port) << "\n";
    return FailureExitCode(r);
}

// A radio relies on the pauses between commands. An unpaced virtual radio answers at once and
// needs none, nor does a simulator started with --fast, which the caller vouches for with
// NQ_LINE_PAUSES=0 (the port cannot tell it from a radio). The answer deadlines stay.
bool NeedsPauses(const QString &port)
{
    // For a virtual port, only its pacing decides. NQ_LINE_PAUSES is not consulted.
    if (TVirtualPorts::IsVirtual(port)) return TVirtualPorts::Instance().Paced();
    // Any value other than "0", including an unset variable, keeps the pauses.
    return qEnvironmentVariable("NQ_LINE_PAUSES") != QLatin1String("0");
}

TTiming TimingFor(const QString &port)
{
    return NeedsPauses(port) ? TTiming::RealLine() : TTiming::Fast();
}

// `setup` connects to the session before it starts.
TLinkResult RunJob(const QString &port, std::unique_ptr<TLinkJob> job, QTextStream &err,
                   const TTiming &timing, const std::function<void(TLinkSession &)> &setup = {})
{
    // The message judges by OpenPause, so any timing with a zero open pause is reported as one
    // without pauses.
    if (CliOutput::Verbose())
        err << "nqprg-cli: " << port << ": "
            << (timing.OpenPause > 0 ? "with the pauses a radio needs between commands"
                                     : "without pauses between commands")
            << "\n";
    // The session takes the port's transport only after it has passed through TCommandStop::Lines.
    TLinkSession session(TCommandStop::Lines(CliOutput::Transport(port)), std::move(job), timing);
    // The setup runs before RunToEnd starts the session, so handlers such as WriteAndVerify's
    // identified answer are connected before the first signal can fire.
    if (setup) setup(session);
    return RunToEnd(session, err);
}

TLinkResult RunJob(const QString &port, std::unique_ptr<TLinkJob> job, QTextStream &err)
{
    return RunJob(port, std::move(job), err, TimingFor(port));
}

// A virtual radio whose memory could not be kept would come back blank in the next run.
int KeepVirtualState(const QString &port, int code, QTextStream &err)
{
    TVirtualPorts &ports = TVirtualPorts::Instance();
    const auto radio = ports.Radio(port);
    // A port with no virtual radio returns the code unchanged.
    if (!radio) return code;
    const QString notice = ports.TakeStateNotice(port);
    // A state notice is only a warning and never changes the code.
    if (!notice.isEmpty()) err << "nqprg-cli: warning: " << port << ": " << notice << "\n";
    if (radio->StateSaveError.isEmpty()) return code;
    err << "nqprg-cli: " << port << ": the virtual radio's memory was not kept in "
        << ports.StateFileName(port) << ": " << radio->StateSaveError << "\n";
    // A lost save turns a success into ExitBadInput but leaves an earlier failure's code as it
    // was.
    return code == ExitOk ? ExitBadInput : code;
}

void Backup(const TALL &all, const QVector<TRecord> &image, TTransferDirection direction,
            QTextStream &err)
{
    QString error;
    // An empty file name means no backup was made. That only warns, and the JSON summary gets null
    // for "backup".
    const QString file = KeepRadioBackup(all, image, direction, error);
    if (file.isEmpty())
        err << "nqprg-cli: warning: no backup copy of the image was kept: " << error << "\n";
    else
        err << "nqprg-cli: a copy of the image is in " << file << "\n";
    CliOutput::Note(QStringLiteral("backup"), file.isEmpty() ? QJsonValue() : QJsonValue(file));
}

std::optional<QVector<TRecord>> ImageToWrite(const QString &inFile, TDocument &doc,
                                             QTextStream &err);
bool TakeRows(const QString &idsFile, const TDocument &doc, TFleetOptions &options,
              QTextStream &err);
int RunInfo(const QString &port, QIODevice &out, QTextStream &err);
int RunRead(const QString &port, const QString &outFile, QTextStream &err);
int RunWrite(const QString &port, const QString &inFile, const TWriteOptions &options,
             QTextStream &err);

// A single radio's steps into the shop record (when there is one), told on the error
// stream: a record that fails after the write began keeps the event in the spool, as a fleet
// run does.
class TShopSteps
{
public:
    TShopSteps(const TWriteOptions &options, const QString &port, QTextStream &err)
        : m_recorder(options.Shop ? TShopRecorder(options.Shop.get(), options.Station, port)
                                  : TShopRecorder()),
          m_err(err)
    {
    }
    void Identified(const TLinkResult &id) { m_recorder.Identified(id); }
    void Image(const QVector<TRecord> &image) { m_recorder.Image(image); }
    void Ids(const QJsonObject &ids) { m_recorder.Ids(ids); }
    // Returns true only when the record took the event. With spool false, the reason is told and
    // false is returned without the spool lines. Callers use this for "writing", where a failure
    // must stop before the radio is touched.
    bool Record(const QString &event, const QString &cause = QString(), bool spool = true)
    {
        const TShopOutcome out = m_recorder.Record(event, cause, spool);
        if (out.Recorded) return true;
        m_err << "nqprg-cli: " << out.Why << "\n";
        if (!spool) return false;
        // Either way the event is not in the record, so the result stays false.
        if (out.Spooled)
            m_err << "nqprg-cli: the event is kept in " << out.SpoolFile
                  << " until the record takes it\n";
        else
            m_err << "nqprg-cli: the event cannot be kept on this machine either: " << out.SpoolWhy
                  << "\n";
        return false;
    }

private:
    TShopRecorder m_recorder;
    QTextStream &m_err;
};

// With `identified`, the write identifies the radio in full and asks it, before the first
// record, whether to go on.
int WriteAndVerify(const QString &port, const TMacType &model, const QVector<TRecord> &image,
                   const TWriteOptions &options, TShopSteps &steps, const TALL *all,
                   QTextStream &err,
                   const std::function<bool(const TLinkResult &)> &identified = {});
int RunRestore(const QString &serial, const QString &port, const QDateTime &asOf,
               const TWriteOptions &options, QTextStream &err);

} // namespace

int Info(const QString &port, QIODevice &out, QTextStream &err)
{
    TCommandStop stop(err);
    // The run comes first, then the virtual radio's state, then the stop's finish, each able to
    // change the code.
    return stop.Finish(KeepVirtualState(port, RunInfo(port, out, err), err));
}

int Read(const QString &port, const QString &outFile, QTextStream &err)
{
    TCommandStop stop(err);
    return stop.Finish(KeepVirtualState(port, RunRead(port, outFile, err), err));
}

int Write(const QString &port, const QString &inFile, const TWriteOptions &options,
          QTextStream &err)
{
    TCommandStop stop(err);
    return stop.Finish(KeepVirtualState(port, RunWrite(port, inFile, options, err), err));
}

namespace
{

int RunRestore(const QString &serial, const QString &port, const QDateTime &asOf,
               const TWriteOptions &options, QTextStream &err)
{
    QString why;
    // Every event of this serial is fetched; a null result means the store could not answer.
    const auto events = options.Shop->Events(serial, {}, why);
    if (!events) {
        err << "nqprg-cli: " << why << "\n";
        return ExitBadInput;
    }
    const TShopEvent *last = nullptr;
    // The last matching event in the store's order wins, whether "verified" or "restored". With
    // verified at t1, restored at t2 and asOf between them, t1 is chosen; with no asOf, t2.
    for (const TShopEvent &e : *events)
        if ((e.Event == QLatin1String("verified") || e.Event == QLatin1String("restored")) &&
            (!asOf.isValid() || e.Time <= asOf))
            last = &e;
    if (!last) {
        err << "nqprg-cli: the shop record " << options.Shop->Url().Shown
            << " holds no verified configuration of the radio " << serial
            << (asOf.isValid() ? QStringLiteral(" as of ") + asOf.toString(Qt::ISODate) : QString())
            << "\n";
        return ExitBadInput;
    }
    const auto bytes = options.Shop->Configuration(last->Sha256, why);
    const TMacType *model = MacList().FindByName(last->Model);
    // The event's model is looked up first by display name, then by code.
    if (!model) model = MacList().FindByCode(last->Model);
    // The image is cut into 16-byte records, so 4096 bytes make 256 records. A size that is not a
    // multiple of 16 gets the same "not catalogued" message as an unknown model.
    if (!bytes || !model || bytes->size() % 16 != 0) {
        err << "nqprg-cli: "
            << (bytes ? QStringLiteral("the configuration %1 is not one of a catalogued model")
                            .arg(last->Sha256)
                      : why)
            << "\n";
        return ExitBadInput;
    }
    QVector<TRecord> image(bytes->size() / 16);
    for (int i = 0; i < image.size(); ++i)
        std::memcpy(image[i].data(), bytes->constData() + 16 * i, 16);
    // Only the radio the configuration was made for takes it back.
    const TLinkResult id = RunJob(port, std::make_unique<TIdentifyJob>(), err);
    if (!id.Ok()) return LinkFailure(id, port, err);
    // A radio answering with another serial number is refused before any write starts.
    if (id.SerialNumber != serial) {
        err << "nqprg-cli: " << port << ": the radio answers with the serial number \""
            << id.SerialNumber << "\", not " << serial << "; nothing was written\n";
        return ExitBadInput;
    }
    TShopSteps steps(options, port, err);
    steps.Identified(id);
    steps.Image(image);
    steps.Ids(last->Ids);
    err << "nqprg-cli: restoring the configuration verified on " << last->Time.toString(Qt::ISODate)
        << " (" << last->Sha256.left(12) << ")\n";
    // Restore requires the shop record to take "writing" before the radio is changed.
    if (!steps.Record(QStringLiteral("writing"), QString(), false)) return ExitBadInput;
    TWriteOptions verified = options;
    // A restore always verifies. Passing a null TALL skips the local backup and leaves the band
    // empty in the summary.
    verified.Verify = true;
    const int code = WriteAndVerify(port, *model, image, verified, steps, nullptr, err);
    // "restored" is recorded only after a verified write; its own result does not change the code.
    if (code == ExitOk) steps.Record(QStringLiteral("restored"));
    return KeepVirtualState(port, code, err);
}
} // namespace

int Restore(const QString &serial, const QString &port, const QDateTime &asOf,
            const TWriteOptions &options, QTextStream &err)
{
    TCommandStop stop(err);
    return stop.Finish(RunRestore(serial, port, asOf, options, err));
}

int Fleet(const QStringList &ports, const QString &inFile, const QString &idsFile,
          TFleetOptions options, const TFleetRunMode &mode, QTextStream &err)
{
    // A production line ends on a signal by itself (see RunFleet).
    std::optional<TCommandStop> stop;
    // Watch mode builds no TCommandStop, so finish returns the code untouched.
    if (!mode.Watch) stop.emplace(err);
    const auto finish = [&](int code) { return stop ? stop->Finish(code) : code; };
    TDocument doc;
    const auto image = ImageToWrite(inFile, doc, err);
    if (!image) return finish(ExitBadInput);
    // Two runs on one journal would both read a row as free.
    TJournalLock lock;
    QString why;
    // With no journal named, no lock is taken.
    if (!options.Journal.isEmpty() && !lock.Take(options.Journal, why)) {
        err << "nqprg-cli: " << options.Journal << ": " << why << "\n";
        return finish(ExitBadInput);
    }
    if (!idsFile.isEmpty() && !TakeRows(idsFile, doc, options, err)) return finish(ExitBadInput);
    // The lambda captures the document by value, so the copy it holds outlives this function's
    // local.
    options.RowImage = [doc](const QStringList &names, const QStringList &values, QString &error) {
        return FleetRowImage(doc, names, values, error);
    };
    // The line pauses go only when no port needs them.
    if (std::none_of(ports.cbegin(), ports.cend(), NeedsPauses)) options.Timing = TTiming::Fast();
    int code = RunFleet(ports, *doc.All.CurrentModel, *image, options, err, mode);
    for (const QString &port : ports)
        code = std::max(code, KeepVirtualState(port, ExitOk, err));
    return finish(code);
}

namespace
{

// The rows of the IDs file, each checked, and those the journal shows taken; every radio
// stays untouched when anything here is wrong.
bool TakeRows(const QString &idsFile, const TDocument &doc, TFleetOptions &options,
              QTextStream &err)
{
    QString why;
    // The IDs file is read with the same size limit as a JSON document.
    const auto csv = CheckedFile::ReadFile(idsFile, MaxDocumentJsonSize, why);
    if (!csv) {
        err << "nqprg-cli: " << idsFile << ": cannot be read: " << why << "\n";
        return false;
    }
    const auto rows = LoadFleetIds(*csv, doc, why);
    if (!rows) {
        err << "nqprg-cli: " << idsFile << ": " << why << "\n";
        return false;
    }
    options.UsesRows = true;
    options.Rows = *rows;
    // The column names come from the file's first line, trimmed as a whole and then cell by cell.
    options.RowNames = SplitCsvLine(QString::fromUtf8(csv->left(csv->indexOf('\n'))).trimmed());
    for (QString &name : options.RowNames)
        name = name.trimmed();
    // With no journal file, Taken stays unset and every row is free.
    if (!QFileInfo::exists(options.Journal)) return true;
    // The journal may be up to 1 GiB (1 << 30 bytes).
    const auto journal = CheckedFile::ReadFile(options.Journal, 1 << 30, why);
    if (!journal) {
        err << "nqprg-cli: " << options.Journal << ": cannot be read: " << why << "\n";
        return false;
    }
    const TRowsTaken taken = RowsTaken(*journal);
    // Rows already used and rows left pending from an unfinished run are both kept from this run.
    options.Taken = taken.Used + taken.Pending;
    // A radio may or may not hold such a row; it is given to no other radio.
    for (const int row : taken.Pending)
        err << "nqprg-cli: warning: row " << row << " of " << idsFile
            << " was reserved when the last run ended without an outcome; it is left out "
               "until the radio is checked\n";
    return true;
}

int RunInfo(const QString &port, QIODevice &out, QTextStream &err)
{
    const TLinkResult r = RunJob(port, std::make_unique<TIdentifyJob>(), err);
    if (!r.Ok()) return LinkFailure(r, port, err);
    // A radio whose model has no name is shown with its raw code instead.
    const QString model =
        r.ModelName.isEmpty() ? QStringLiteral("unknown (code %1)").arg(r.RadioCode) : r.ModelName;
    const QString text = QStringLiteral("Model: %1\nBand: %2\nSerial: %3\nVersion: %4\n")
                             .arg(model, r.BandText, r.SerialNumber, r.Version);
    NoteRadio(port, r.ModelName, r.RadioCode, r.BandText);
    CliOutput::Note(QStringLiteral("serial"), r.SerialNumber);
    CliOutput::Note(QStringLiteral("version"), r.Version);
    // In JSON mode nothing goes to `out`; the notes above carry the same facts.
    if (!CliOutput::Json()) out.write(text.toUtf8());
    return ExitOk;
}

int RunRead(const QString &port, const QString &outFile, QTextStream &err)
{
    const TLinkResult r = RunJob(port, std::make_unique<TReadJob>(), err);
    if (!r.Ok()) return LinkFailure(r, port, err);
    const TMacType &model = *MacList().FindByCode(r.RadioCode);
    // A fresh document for the reported model and band is filled from the read image.
    TDocument doc = NewDocument(model, FrqList().IndexToBand(r.BandIndex));
    ApplyReadImage(r, doc);
    NoteRadio(port, model.DisplayName, model.Code, doc.All.BandText);
    CliOutput::Note(QStringLiteral("file"), outFile);
    CliOutput::Note(QStringLiteral("channels"), doc.Channels.ProgrammedCount());
    // The backup is made before the data file is saved, so a copy exists even if the save fails.
    Backup(doc.All, r.Image, TTransferDirection::Read, err);
    QString why;
    switch (SaveDataFile(outFile, doc, QDateTime::currentDateTime(), &why)) {
    case TSaveResult::Ok:
        return ExitOk;
    case TSaveResult::ConversionError:
        err << "nqprg-cli: " << outFile << ": the radio holds a value that does not convert\n";
        return ExitBadInput;
    case TSaveResult::WriteError:
        break;
    }
    // Only WriteError reaches here; its reason comes from SaveDataFile.
    return FailOn(err, outFile, CannotBeWritten(why));
}

// The data file's image for a write; nothing, with the reason told, when it has none.
std::optional<QVector<TRecord>> ImageToWrite(const QString &inFile, TDocument &doc,
                                             QTextStream &err)
{
    QString problem, why;
    switch (OpenDataFile(inFile, doc, &why)) {
    case TOpenResult::Ok:
        break;
    case TOpenResult::ReadError:
        problem = QStringLiteral("cannot be read: ") + why;
        break;
    case TOpenResult::ModError:
        problem = QStringLiteral("is not a data file of a catalogued model");
        break;
    case TOpenResult::FileError:
        problem = QStringLiteral("is damaged or incomplete (shorter than its model's layout)");
        break;
    }
    // The image is encoded only from a file that opened cleanly. A failed encoding becomes the
    // conversion problem.
    const auto image = !problem.isEmpty() ? std::nullopt : MemoryMap::Encode(doc);
    if (problem.isEmpty() && !image)
        problem = QStringLiteral("holds a value that does not convert");
    if (!problem.isEmpty()) {
        err << "nqprg-cli: " << inFile << ": " << problem << "\n";
        return std::nullopt;
    }
    return image;
}

int RunWrite(const QString &port, const QString &inFile, const TWriteOptions &options,
             QTextStream &err)
{
    TDocument doc;
    const auto image = ImageToWrite(inFile, doc, err);
    if (!image) return ExitBadInput;
    TShopSteps steps(options, port, err);
    // The image is given to the steps before any link, so every event recorded later carries it.
    steps.Image(*image);
    CliOutput::Note(QStringLiteral("file"), inFile);
    // Without a shop record no identified callback is passed, so the write asks only for the
    // model.
    if (!options.Shop)
        return WriteAndVerify(port, *doc.All.CurrentModel, *image, options, steps, &doc.All, err);
    // The record names the radio by its serial number, which the write asks for as well; it
    // hears of the write before the first record leaves.
    return WriteAndVerify(port, *doc.All.CurrentModel, *image, options, steps, &doc.All, err,
                          [&](const TLinkResult &id) {
                              steps.Identified(id);
                              // Returning false here declines the write, because "writing" could
                              // not be recorded.
                              return steps.Record(QStringLiteral("writing"), QString(), false);
                          });
}

int WriteAndVerify(const QString &port, const TMacType &model, const QVector<TRecord> &image,
                   const TWriteOptions &options, TShopSteps &steps, const TALL *all,
                   QTextStream &err, const std::function<bool(const TLinkResult &)> &identified)
{
    // Each failure after a write has begun is recorded as "failed" with the same line that goes to
    // the error stream.
    const auto failed = [&](const TLinkResult &r) {
        steps.Record(QStringLiteral("failed"), DescribeFailure(r, port));
        return LinkFailure(r, port, err);
    };
    bool declined = false;
    std::function<void(TLinkSession &)> ask;
    if (identified)
        ask = [&](TLinkSession &session) {
            QObject::connect(
                &session, &TLinkSession::identified, &session, [&](const TLinkResult &id) {
                    // The session gets the image to go on or nullopt to stop, so a declined radio
                    // receives no record.
                    declined = !identified(id);
                    session.AnswerIdentified(declined ? std::nullopt : std::optional(image));
                });
        };
    const TLinkResult w =
        RunJob(port,
               std::make_unique<TWriteJob>(
                   model, image, options.Force ? TModelPolicy::Force : TModelPolicy::Refuse,
                   identified ? TWriteIdentity::Full : TWriteIdentity::ModelOnly),
               err, TimingFor(port), ask);
    // The reason for declining was already told by TShopSteps::Record.
    if (declined) return ExitBadInput;
    // A radio that never told who it is is not named in the record; one refused for its model
    // is.
    if (identified && !w.Ok() && !w.Identified) return LinkFailure(w, port, err);
    if (identified && w.Identified) steps.Identified(w.Identity());
    if (!w.Ok()) {
        const int code = failed(w);
        // A write cancelled after some commands went out leaves a mixed memory, so a rewrite is
        // asked for.
        if (w.Outcome == TLinkOutcome::Cancelled && w.CommandsWritten > 0)
            err << "nqprg-cli: " << port
                << ": the radio holds only part of the file now; write it again\n";
        return code;
    }
    NoteRadio(port, model.DisplayName, model.Code, all ? all->BandText : QString());
    // "verified" starts as false and becomes true only after a read-back that matches.
    CliOutput::Note(QStringLiteral("verified"), false);
    if (all) Backup(*all, image, TTransferDirection::Write, err);
    // Recording "written" happens before verifying; its result does not change the code.
    steps.Record(QStringLiteral("written"));
    if (!options.Verify) return ExitOk;

    TTiming timing = TimingFor(port);
    // A negative VerifyPause keeps the port's default pause.
    if (options.VerifyPause >= 0) timing.VerifyPause = options.VerifyPause;
    const TLinkResult r =
        RunJob(port, std::make_unique<TReadJob>(TReadJob::TPurpose::Verify), err, timing);
    if (!r.Ok()) return failed(r);
    // A negative result means every written record matches. Otherwise it is the first differing
    // address, shown as 4 hex digits, so 0x1A0 becomes "01A0".
    const int differs = FirstWriteDifference(model, image, r.Image);
    if (differs < 0) {
        steps.Record(QStringLiteral("verified"));
        err << "nqprg-cli: verified: the radio holds every record written\n";
        CliOutput::Note(QStringLiteral("verified"), true);
        return ExitOk;
    }
    const QString where =
        QString::number(differs, 16).rightJustified(4, QLatin1Char('0')).toUpper();
    steps.Record(QStringLiteral("failed"),
                 QStringLiteral("verify failed: the radio differs at address 0x") + where);
    err << "nqprg-cli: " << port << ": verify failed: the radio differs at address 0x" << where
        << " (" << MemoryMap::DescribeAddress(model, differs) << ")\n"
        << "nqprg-cli: a radio that is slow to store what it took reads back wrong at once: "
           "read it again with \"read\", or write with a longer --verify-pause\n";
    // A verify mismatch exits with ExitLink, the same code as a link failure.
    return ExitLink;
}

} // namespace

} // namespace RadioCommands
