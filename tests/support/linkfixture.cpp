/*
 * Runs one link session to its end against a virtual radio and counts what its signals reported.
 */
#include "linkfixture.h"

#include "tvirtualtransport.h"

#include <QtTest>

SessionRun RunSession(std::shared_ptr<TVirtualRadio> radio, std::unique_ptr<TLinkJob> job,
                      const std::function<void(TLinkSession &)> &during, bool paced,
                      const std::function<void(TLinkSession &)> &beforeStart)
{
    SessionRun run;
    TLinkSession s([radio, paced] { return std::make_unique<TVirtualTransport>(radio, paced); },
                   std::move(job), paced ? TTiming::Fast() : TTiming::Instant());
    // Each lambda writes into run by reference; s is declared after run, so it goes out of scope
    // first.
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
    // qWait keeps the event loop turning so the queued finished signal can arrive; after 10 s
    // without it, finishedCount stays 0.
    while (run.finishedCount == 0 && !deadline.hasExpired())
        QTest::qWait(2);
    // A second report would already be queued once the worker has ended.
    if (s.Wait(1000)) QCoreApplication::processEvents();
    return run;
}
