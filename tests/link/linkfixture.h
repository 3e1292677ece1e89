#pragma once

// Runs link sessions against an in-process virtual radio without pacing and looks at what
// crossed the wire.
#include "documentjson.h"
#include "tlinksession.h"
#include "tmaclist.h"
#include "tvirtualradio.h"
#include "tvirtualtransport.h"

#include <QtTest>

#include <functional>
#include <memory>

inline std::shared_ptr<TVirtualRadio> FactoryRadio(const char *code)
{
    return std::make_shared<TVirtualRadio>(
        TVirtualRadio::FactoryNew(*MacList().FindByCode(QLatin1String(code))));
}

inline TDocument RichDocument()
{
    QFile f(QStringLiteral(NQ_TEST_DATA "/rich.json"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("rich.json is missing");
    QString error;
    QStringList warnings;
    auto doc = DocumentFromJson(f.readAll(), error, warnings);
    if (!doc) qFatal("rich.json does not import: %s", qPrintable(error));
    return *doc;
}

struct SessionRun {
    TLinkResult result;
    int finishedCount = 0;
    int questions = 0;
    int lastProgress = -1;
    int progressMax = -1;
};

// Starts the job, lets `during` act on the running session, and returns once it finished.
// `beforeStart` connects to the session first: a queued signal only reaches the connections
// made before it was sent.
// finishedCount tells whether it finished within 10 s, and how often it reported.
inline SessionRun RunSession(std::shared_ptr<TVirtualRadio> radio, std::unique_ptr<TLinkJob> job,
                             const std::function<void(TLinkSession &)> &during = {},
                             bool paced = false,
                             const std::function<void(TLinkSession &)> &beforeStart = {})
{
    SessionRun run;
    TLinkSession s([radio, paced] { return std::make_unique<TVirtualTransport>(radio, paced); },
                   std::move(job), TTiming::Fast());
    QObject::connect(&s, &TLinkSession::modelQuestion, [&] { ++run.questions; });
    QObject::connect(&s, &TLinkSession::progress, [&](int p) { run.lastProgress = p; });
    QObject::connect(&s, &TLinkSession::progressRange, [&](int m) { run.progressMax = m; });
    QObject::connect(&s, &TLinkSession::finished, [&](const TLinkResult &r) {
        run.result = r;
        ++run.finishedCount;
    });
    if (beforeStart) beforeStart(s);
    s.Start();
    if (during) during(s);
    const QDeadlineTimer deadline(10000);
    while (run.finishedCount == 0 && !deadline.hasExpired())
        QTest::qWait(2);
    // A second report would already be queued once the worker has ended.
    if (s.Wait(1000)) QCoreApplication::processEvents();
    return run;
}

// The commands the radio took, the wake-up included.
inline QList<QByteArray> Commands(const TVirtualRadio &radio)
{
    QList<QByteArray> out;
    for (const TWireEvent &e : radio.Log())
        out << e.Command;
    return out;
}
