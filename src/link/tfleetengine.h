#pragma once

#include "fleetids.h"
#include "record.h"
#include "tlinkresult.h"
#include "ttiming.h"
#include "ttransport.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TLinkJob;
class TLinkSession;
class TMacType;
class TShopStore;
struct TShopEvent;

struct TFleetOptions {
    bool Force = false; // write into radios of the other model with as many channels
    bool Verify = true; // read every radio back and compare, as a single write does
    QString Journal;    // the log of every radio's steps; none when empty
    // Per-radio values: each radio gets the image of the next row that is not taken.
    bool UsesRows = false;
    QVector<TFleetRow> Rows;
    QSet<int> Taken;      // used, or reserved by a run that was cut short
    QStringList RowNames; // the IDs file's columns, for the events
    // The shop record: every radio's steps are events there, before the journal's line; with
    // Pool set the rows come from that pool instead of Rows. Used on the engine's thread.
    std::shared_ptr<TShopStore> Shop;
    QString Pool;
    QString Station; // this bench's name in the events
    // A pool row's values made into the image to write, as an IDs file's rows are.
    std::function<std::optional<QVector<TRecord>>(const QStringList &names,
                                                  const QStringList &values, QString &error)>
        RowImage;
    TTiming Timing = TTiming::RealLine();
    // The cause of a failed session in the caller's words; the outcome's name when unset.
    std::function<QString(const TLinkResult &, const QString &port)> Describe;
};

// The steps a port goes through, in order; Done and Failed end it. Identified comes from
// within the write session, once the radio passed the model check (or, for one refused, with
// its failure); Writing begins with the first progress of the write.
enum class TFleetState { Waiting, Identified, Reserved, Writing, Verifying, Done, Failed };

// Why a radio failed, as far as the caller needs to rank it.
enum class TFleetFailure {
    None,
    Input,        // no IDs row left, or the journal cannot be written
    Link,         // the session failed, or the read-back differs
    ModelRefused, // the radio is another model
};

// What ended a failed radio, for a caller that words it in its own language.
enum class TFleetCause {
    None,
    Session,       // the session failed: Outcome says how
    Stopped,       // Stop came before the write began
    NoRowLeft,     // every IDs row is taken
    Journal,       // the journal cannot be written
    VerifyDiffers, // the read-back differs from what was written
    Shop,          // the shop record cannot be reached: no further radio starts
    BadRow,        // the pool's row does not make an image
};

// One port's state as it changes.
struct TFleetReport {
    QString Port;
    TFleetState State = TFleetState::Waiting;
    TLinkResult Identity; // the model, band, serial number and version once identified
    int Percent = 0;      // of the write while Writing, of the read-back while Verifying
    TFleetFailure Failure = TFleetFailure::None;
    QString Cause;
    TFleetCause Reason = TFleetCause::None;
    TLinkResult Outcome; // of the failed session when Reason is Session
    int Row = 0;         // the IDs row the radio got; 0 for none
    QStringList RowValues;
};

// Writes one image into the radios on several ports at once: on each port sessions of its
// own, each on its own thread: the write, which identifies the radio (serial number included)
// and checks its model before the first record, then the read-back, as a single write does.
// One wake-up per session; nothing else reaches the radio. Lives on the caller's thread and
// reports there. A radio that fails never stops the others.
class TFleetEngine : public QObject
{
    Q_OBJECT
public:
    // `transportFor` makes a port's transport; the engine knows no port kinds itself.
    TFleetEngine(const TMacType &model, QVector<TRecord> image, TFleetOptions options,
                 std::function<TTransportFactory(const QString &port)> transportFor,
                 QObject *parent = nullptr);
    ~TFleetEngine() override;

    // Starts the journal (its header when it is new) or checks that an existing one can be
    // appended to; false with the reason when it cannot be written, and nothing may be
    // started then.
    bool OpenJournal(QString &error);
    // Starts a radio on the port; ignored while one runs there.
    void AddPort(const QString &port);
    // No radio starts a write any more: those still being identified end as failed (nothing
    // was written into them), those whose write was started finish it and its read-back.
    void Stop();
    // As Stop, and the writes under way are broken off as well: their radios get the end
    // command, keep what was written so far and end as failed.
    void BreakOff();
    bool Stopping() const { return m_stopping; }
    int Running() const;
    // The shop record stopped answering during the run.
    bool ShopLost() const { return !m_shopLost.isEmpty(); }
    // The last report of every radio, in the order they were added.
    QVector<TFleetReport> Reports() const;

signals:
    void portChanged(const TFleetReport &report);
    // A line as it went into the journal, after it was synced.
    void journalLine(const QString &line);
    // The shop record was lost (once per run), or an event could not be kept anywhere.
    void shopTrouble(const QString &message);
    // No radio runs any more.
    void finished();

private:
    struct TRadio;
    using TStep = void (TFleetEngine::*)(TRadio &, const TLinkResult &);

    void Begin(TRadio &radio, std::unique_ptr<TLinkJob> job, TStep next);
    void Write(TRadio &radio);
    void Identified(TRadio &radio, const TLinkResult &id);
    bool ReadyToWrite(TRadio &radio, const TLinkResult &id);
    void Progress(TRadio &radio, int position);
    void Written(TRadio &radio, const TLinkResult &r);
    void ReadBack(TRadio &radio, const TLinkResult &r);
    void Done(TRadio &radio);
    void Fail(TRadio &radio, const TLinkResult &r);
    void Finish(TRadio &radio, TFleetFailure failure, TFleetCause reason, const QString &cause);
    bool Reserve(TRadio &radio);
    bool ReserveFromShop(TRadio &radio);
    bool Journal(TRadio &radio, const QString &event);
    TShopEvent ShopEvent(const TRadio &radio, const QString &event) const;
    // The event into the record; once it is lost, into the spool unless `spool` is false.
    // False when the record did not take it.
    bool Record(TRadio &radio, const QString &event, bool spool = true);
    void LoseShop(const QString &why);
    QString LostCause() const;
    void Report(TRadio &radio, TFleetState state, int percent = 0);

    const TMacType &m_model;
    QVector<TRecord> m_image;
    TFleetOptions m_options;
    std::function<TTransportFactory(const QString &)> m_transportFor;
    QSet<int> m_held; // rows given to radios of this run
    std::vector<std::unique_ptr<TRadio>> m_radios;
    // Sessions whose handler may still be on the stack; they go with the engine.
    std::vector<std::unique_ptr<TLinkSession>> m_ended;
    bool m_stopping = false;
    QString m_shopLost; // why the record was lost; empty while it answers
};

Q_DECLARE_METATYPE(TFleetReport)
