#include "radiocommands.h"

#include "checkedfile.h"
#include "clicommands.h"
#include "commandstop.h"
#include "comports.h"
#include "datafile.h"
#include "documentjson.h"
#include "fleetrun.h"
#include "linkrunner.h"
#include "memorymap.h"
#include "porttransport.h"
#include "radiobackup.h"
#include "radioimage.h"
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

#include <algorithm>
#include <optional>

namespace RadioCommands
{

namespace
{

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
    if (TVirtualPorts::IsVirtual(port)) return TVirtualPorts::Instance().Paced();
    return qEnvironmentVariable("NQ_LINE_PAUSES") != QLatin1String("0");
}

TTiming TimingFor(const QString &port)
{
    return NeedsPauses(port) ? TTiming::RealLine() : TTiming::Fast();
}

TLinkResult RunJob(const QString &port, std::unique_ptr<TLinkJob> job, QTextStream &err,
                   const TTiming &timing)
{
    TLinkSession session(TCommandStop::Lines(TransportFor(port)), std::move(job), timing);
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
    if (!radio) return code;
    const QString notice = ports.TakeStateNotice(port);
    if (!notice.isEmpty()) err << "nqprg-cli: warning: " << port << ": " << notice << "\n";
    if (radio->StateSaveError.isEmpty()) return code;
    err << "nqprg-cli: " << port << ": the virtual radio's memory was not kept in "
        << ports.StateFileName(port) << ": " << radio->StateSaveError << "\n";
    return code == ExitOk ? ExitBadInput : code;
}

void Backup(const TALL &all, const QVector<TRecord> &image, TTransferDirection direction,
            QTextStream &err)
{
    QString error;
    const QString file = KeepRadioBackup(all, image, direction, error);
    if (file.isEmpty())
        err << "nqprg-cli: warning: no backup copy of the image was kept: " << error << "\n";
    else
        err << "nqprg-cli: a copy of the image is in " << file << "\n";
}

std::optional<QVector<TRecord>> ImageToWrite(const QString &inFile, TDocument &doc,
                                             QTextStream &err);
bool TakeRows(const QString &idsFile, const TDocument &doc, TFleetOptions &options,
              QTextStream &err);
int RunInfo(const QString &port, QIODevice &out, QTextStream &err);
int RunRead(const QString &port, const QString &outFile, QTextStream &err);
int RunWrite(const QString &port, const QString &inFile, const TWriteOptions &options,
             QTextStream &err);

} // namespace

int Info(const QString &port, QIODevice &out, QTextStream &err)
{
    TCommandStop stop(err);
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

int Fleet(const QStringList &ports, const QString &inFile, const QString &idsFile,
          TFleetOptions options, const TFleetRunMode &mode, QTextStream &err)
{
    // A production line ends on a signal by itself (see RunFleet).
    std::optional<TCommandStop> stop;
    if (!mode.Watch) stop.emplace(err);
    const auto finish = [&](int code) { return stop ? stop->Finish(code) : code; };
    TDocument doc;
    const auto image = ImageToWrite(inFile, doc, err);
    if (!image) return finish(ExitBadInput);
    if (!idsFile.isEmpty() && !TakeRows(idsFile, doc, options, err)) return finish(ExitBadInput);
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
    if (!QFileInfo::exists(options.Journal)) return true;
    const auto journal = CheckedFile::ReadFile(options.Journal, 1 << 30, why);
    if (!journal) {
        err << "nqprg-cli: " << options.Journal << ": cannot be read: " << why << "\n";
        return false;
    }
    const TRowsTaken taken = RowsTaken(*journal);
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
    const QString model =
        r.ModelName.isEmpty() ? QStringLiteral("unknown (code %1)").arg(r.RadioCode) : r.ModelName;
    const QString text = QStringLiteral("Model: %1\nBand: %2\nSerial: %3\nVersion: %4\n")
                             .arg(model, r.BandText, r.SerialNumber, r.Version);
    out.write(text.toUtf8());
    return ExitOk;
}

int RunRead(const QString &port, const QString &outFile, QTextStream &err)
{
    const TLinkResult r = RunJob(port, std::make_unique<TReadJob>(), err);
    if (!r.Ok()) return LinkFailure(r, port, err);
    const TMacType &model = *MacList().FindByCode(r.RadioCode);
    TDocument doc = NewDocument(model, FrqList().IndexToBand(r.BandIndex));
    ApplyReadImage(r, doc);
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
    err << "nqprg-cli: " << outFile << ": cannot be written: " << why << " (nothing was changed)\n";
    return ExitBadInput;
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
    const TMacType &model = *doc.All.CurrentModel;
    const TLinkResult w =
        RunJob(port,
               std::make_unique<TWriteJob>(
                   model, *image, options.Force ? TModelPolicy::Force : TModelPolicy::Refuse),
               err);
    if (!w.Ok()) {
        const int code = LinkFailure(w, port, err);
        if (w.Outcome == TLinkOutcome::Cancelled && w.CommandsWritten > 0)
            err << "nqprg-cli: " << port
                << ": the radio holds only part of the file now; write it again\n";
        return code;
    }
    Backup(doc.All, *image, TTransferDirection::Write, err);
    if (!options.Verify) return ExitOk;

    TTiming timing = TimingFor(port);
    if (options.VerifyPause >= 0) timing.VerifyPause = options.VerifyPause;
    const TLinkResult r =
        RunJob(port, std::make_unique<TReadJob>(TReadJob::TPurpose::Verify), err, timing);
    if (!r.Ok()) return LinkFailure(r, port, err);
    const int differs = FirstWriteDifference(model, *image, r.Image);
    if (differs < 0) {
        err << "nqprg-cli: verified: the radio holds every record written\n";
        return ExitOk;
    }
    err << "nqprg-cli: " << port << ": verify failed: the radio differs at address 0x"
        << QString::number(differs, 16).rightJustified(4, QLatin1Char('0')).toUpper() << " ("
        << MemoryMap::DescribeAddress(model, differs) << ")\n"
        << "nqprg-cli: a radio that is slow to store what it took reads back wrong at once: "
           "read it again with \"read\", or write with a longer --verify-pause\n";
    return ExitLink;
}

} // namespace

} // namespace RadioCommands
