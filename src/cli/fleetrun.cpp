#include "fleetrun.h"

#include "checkedfile.h"
#include "clicommands.h"
#include "linkrunner.h"
#include "porttransport.h"
#include "radioimage.h"
#include "tidentifyjob.h"
#include "tlinksession.h"
#include "tmaclist.h"
#include "treadjob.h"
#include "twritejob.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <memory>
#include <vector>

namespace
{

const char *const kJournalColumns[] = {"time",  "port",  "model",       "band", "serial", "version",
                                       "event", "cause", "duration_ms", "row",  "sha256"};

// One radio's way through identification, write and read-back.
struct TFleetRadio {
    QString Port;
    std::unique_ptr<TLinkSession> Session;
    TLinkResult Identity;
    QElapsedTimer Clock;
    int Shown = -1; // the last progress step printed, in tens of percent
    int Code = -1;  // the exit code once the radio is through; -1 while it runs
    QString Cause;
    const TFleetRow *Row = nullptr; // the IDs row the radio got
    QVector<TRecord> Image;         // what it is written
};

class TFleet
{
public:
    TFleet(const TMacType &model, const QVector<TRecord> &image, const TFleetOptions &options,
           QTextStream &err)
        : m_model(model), m_image(image), m_options(options), m_err(err)
    {
    }

    int Run(const QStringList &ports)
    {
        if (!m_options.Journal.isEmpty() && !StartJournal()) return ExitBadInput;
        for (const QString &port : ports) {
            auto radio = std::make_unique<TFleetRadio>();
            radio->Port = port;
            m_radios.push_back(std::move(radio));
        }
        for (auto &radio : m_radios) {
            radio->Clock.start();
            Say(*radio, QStringLiteral("waiting"));
            Identify(*radio);
        }
        if (Running() > 0) m_loop.exec();
        return Summary();
    }

private:
    static QByteArray Sha(const QVector<TRecord> &image)
    {
        QByteArray bytes;
        for (const TRecord &r : image)
            bytes.append(reinterpret_cast<const char *>(r.data()), int(r.size()));
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }

    // The next row neither used before nor held by a radio of this run; a failed radio's row
    // goes back.
    const TFleetRow *Reserve(TFleetRadio &radio)
    {
        for (const TFleetRow &row : m_options.Rows) {
            if (m_options.Taken.contains(row.Number) || m_held.contains(row.Number)) continue;
            m_held.insert(row.Number);
            radio.Row = &row;
            radio.Image = row.Image;
            return &row;
        }
        return nullptr;
    }

    int Running() const
    {
        int n = 0;
        for (const auto &radio : m_radios)
            n += radio->Code < 0;
        return n;
    }

    void Say(const TFleetRadio &radio, const QString &state)
    {
        m_err << radio.Port << ": " << state << "\n";
        m_err.flush();
    }

    // The session's finished signal comes on this thread; the session itself is replaced only
    // after its handler returned.
    template <typename Next>
    void Start(TFleetRadio &radio, std::unique_ptr<TLinkJob> job, const TTiming &timing, Next next)
    {
        if (radio.Session) m_ended.push_back(std::move(radio.Session));
        radio.Session =
            std::make_unique<TLinkSession>(TransportFor(radio.Port), std::move(job), timing);
        QObject::connect(radio.Session.get(), &TLinkSession::finished, radio.Session.get(),
                         [this, &radio, next](const TLinkResult &r) {
                             if (!r.Ok())
                                 Fail(radio, r);
                             else
                                 (this->*next)(radio, r);
                         });
        radio.Session->Start();
    }

    void Identify(TFleetRadio &radio)
    {
        Start(radio, std::make_unique<TIdentifyJob>(), m_options.Timing, &TFleet::Identified);
    }

    void Identified(TFleetRadio &radio, const TLinkResult &r)
    {
        radio.Identity = r;
        Say(radio,
            QStringLiteral("identified: %1, serial %2, version %3")
                .arg(r.ModelName.isEmpty() ? r.RadioCode : r.ModelName, r.SerialNumber, r.Version));
        radio.Image = m_image;
        if (m_options.UsesRows) {
            if (!Reserve(radio)) {
                radio.Cause = QStringLiteral("no row of the IDs file is left");
                return Finish(radio, ExitBadInput);
            }
            if (!Journal(radio, QStringLiteral("reserved"))) return;
            Say(radio, QStringLiteral("row %1: %2")
                           .arg(radio.Row->Number)
                           .arg(radio.Row->Values.join(QStringLiteral(", "))));
        }
        Start(radio,
              std::make_unique<TWriteJob>(m_model, radio.Image,
                                          m_options.Force ? TModelPolicy::Force
                                                          : TModelPolicy::Refuse),
              m_options.Timing, &TFleet::Written);
        QObject::connect(radio.Session.get(), &TLinkSession::progressRange, radio.Session.get(),
                         [this, &radio](int m) { m_maximum[&radio] = m; });
        QObject::connect(radio.Session.get(), &TLinkSession::progress, radio.Session.get(),
                         [this, &radio](int p) { Progress(radio, p); });
    }

    void Progress(TFleetRadio &radio, int position)
    {
        const int maximum = m_maximum.value(&radio);
        if (maximum <= 0) return;
        const int step = 10 * position / maximum;
        if (step == radio.Shown) return;
        radio.Shown = step;
        Say(radio, QStringLiteral("writing %1 %").arg(10 * step));
    }

    void Written(TFleetRadio &radio, const TLinkResult &)
    {
        if (!Journal(radio, QStringLiteral("written"))) return;
        if (!m_options.Verify) return Done(radio);
        Say(radio, QStringLiteral("verifying"));
        Start(radio, std::make_unique<TReadJob>(TReadJob::TPurpose::Verify), m_options.Timing,
              &TFleet::ReadBack);
    }

    void ReadBack(TFleetRadio &radio, const TLinkResult &r)
    {
        const int differs = FirstWriteDifference(m_model, radio.Image, r.Image);
        if (differs >= 0) {
            radio.Cause = QStringLiteral("verify failed: the radio differs at address 0x%1")
                              .arg(QString::number(differs, 16).rightJustified(4, '0').toUpper());
            return Finish(radio, ExitLink);
        }
        if (Journal(radio, QStringLiteral("verified"))) Done(radio);
    }

    void Done(TFleetRadio &radio)
    {
        radio.Code = ExitOk;
        Say(radio, QStringLiteral("done"));
        if (Running() == 0) m_loop.quit();
    }

    void Fail(TFleetRadio &radio, const TLinkResult &r)
    {
        radio.Cause = DescribeFailure(r, radio.Port);
        // The port leads every line already.
        if (radio.Cause.startsWith(radio.Port + QStringLiteral(": ")))
            radio.Cause = radio.Cause.mid(radio.Port.size() + 2);
        Finish(radio, FailureExitCode(r));
    }

    void Finish(TFleetRadio &radio, int code)
    {
        Journal(radio, QStringLiteral("failed"));
        if (radio.Row) m_held.remove(radio.Row->Number);
        radio.Code = code;
        Say(radio, QStringLiteral("failed: ") + radio.Cause);
        if (Running() == 0) m_loop.quit();
    }

    bool StartJournal()
    {
        QString why;
        if (QFileInfo::exists(m_options.Journal) && QFileInfo(m_options.Journal).size() > 0)
            return true;
        if (CheckedFile::AppendLine(m_options.Journal, FleetJournalHeader(), why)) return true;
        m_err << "nqprg-cli: " << m_options.Journal << ": cannot be written: " << why << "\n";
        return false;
    }

    // Every step is in the journal before the next one is taken; a journal that cannot be
    // written stops the radio, so that no radio is written without its line.
    bool Journal(TFleetRadio &radio, const QString &event)
    {
        if (m_options.Journal.isEmpty()) return true;
        const TLinkResult &id = radio.Identity;
        const QStringList fields = {QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
                                    radio.Port,
                                    id.RadioCode,
                                    id.BandText,
                                    id.SerialNumber,
                                    id.Version,
                                    event,
                                    event == QLatin1String("failed") ? radio.Cause : QString(),
                                    QString::number(radio.Clock.elapsed()),
                                    radio.Row ? QString::number(radio.Row->Number) : QString(),
                                    QString::fromLatin1(Sha(radio.Image))};
        QString why;
        if (CheckedFile::AppendLine(m_options.Journal, FleetJournalLine(fields), why)) return true;
        if (event == QLatin1String("failed")) {
            radio.Cause += QStringLiteral(" (and the journal cannot be written: %1)").arg(why);
            return false;
        }
        radio.Cause =
            QStringLiteral("the journal %1 cannot be written: %2").arg(m_options.Journal, why);
        Finish(radio, ExitBadInput);
        return false;
    }

    int Summary()
    {
        int worst = ExitOk;
        QStringList failed;
        for (const auto &radio : m_radios) {
            worst = std::max(worst, radio->Code);
            if (radio->Code != ExitOk) failed << radio->Port;
        }
        const int written = int(m_radios.size()) - failed.size();
        m_err << "nqprg-cli: fleet: " << written << " of " << m_radios.size() << " radios "
              << (m_options.Verify ? "written and verified" : "written");
        if (!failed.isEmpty()) m_err << "; failed: " << failed.join(QStringLiteral(", "));
        m_err << "\n";
        m_err.flush();
        return worst;
    }

    const TMacType &m_model;
    const QVector<TRecord> &m_image;
    const TFleetOptions &m_options;
    QTextStream &m_err;
    QSet<int> m_held; // rows given to radios of this run
    std::vector<std::unique_ptr<TFleetRadio>> m_radios;
    QHash<const TFleetRadio *, int> m_maximum;
    // Sessions whose handler may still be on the stack; they go with the fleet.
    std::vector<std::unique_ptr<TLinkSession>> m_ended;
    QEventLoop m_loop;
};

} // namespace

QByteArray FleetJournalHeader()
{
    QStringList names;
    for (const char *name : kJournalColumns)
        names << QLatin1String(name);
    return FleetJournalLine(names);
}

QByteArray FleetJournalLine(const QStringList &fields)
{
    QStringList quoted;
    for (QString f : fields) {
        if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) ||
            f.contains(QLatin1Char('\n')))
            f = QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                QLatin1Char('"');
        quoted << f;
    }
    return quoted.join(QLatin1Char(',')).toUtf8() + '\n';
}

int RunFleet(const QStringList &ports, const TMacType &model, const QVector<TRecord> &image,
             const TFleetOptions &options, QTextStream &err)
{
    TFleet fleet(model, image, options, err);
    return fleet.Run(ports);
}
