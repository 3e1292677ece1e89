// The test mode's state machine without a window and without a radio: the windows' requests
// and the worker's reports are played in order, and the state, what was kept and what the
// windows were told are checked.
#include "ttestmodecontroller.h"
#include "ttestmodesession.h"

#include <QtTest>

namespace
{

// What the windows were told, one word each.
struct TTold {
    QStringList Words;

    explicit TTold(TTestModeController &c)
    {
        using C = TTestModeController;
        QObject::connect(&c, &C::radioReady, &c,
                         [this](bool on) { Words << (on ? "ready:on" : "ready:off"); });
        QObject::connect(&c, &C::transmitChanged, &c,
                         [this](bool on) { Words << (on ? "tx:on" : "tx:off"); });
        QObject::connect(&c, &C::itemReady, &c,
                         [this](int item) { Words << QStringLiteral("item:%1").arg(item); });
        QObject::connect(&c, &C::printReady, &c, [this] { Words << "print"; });
        QObject::connect(&c, &C::pointValuesStored, &c, [this](int item, int page) {
            Words << QStringLiteral("points:%1,%2").arg(item).arg(page);
        });
        QObject::connect(&c, &C::alarm, &c, [this](TTestAlarm alarm, const TLinkResult &why) {
            if (alarm == TTestAlarm::Mismatch)
                Words << "alarm:mismatch";
            else if (alarm == TTestAlarm::PortError)
                Words << "alarm:port";
            else
                Words << (why.Outcome == TLinkOutcome::Timeout ? "alarm:timeout" : "alarm:refused");
        });
    }
};

TTestFailure Failure(TTestStep step, bool teOut)
{
    TTestFailure f;
    f.Step = step;
    f.TeOut = teOut;
    return f;
}

// One step of a script: "name" or "name:a" or "name:a,b". A report's bytes are its own
// step, so that what was kept tells which report was taken.
void Play(TTestModeController &c, const QString &step)
{
    const QString name = step.section(QLatin1Char(':'), 0, 0);
    const QStringList args = step.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
    const int a = args.value(0).toInt(), b = args.value(1).toInt();
    const QByteArray bytes = step.toLatin1();
    TTestCheck check;
    TLinkResult result;
    if (name == "start")
        c.Start(nullptr);
    else if (name == "entered")
        c.Entered();
    else if (name == "pass")
        check.Verdict = TTestVerdict::AllMatch, c.Checked(check);
    else if (name == "unprogrammed")
        check.Verdict = TTestVerdict::Unprogrammed, c.Checked(check);
    else if (name == "mismatch")
        check.Verdict = TTestVerdict::Mismatch, c.Checked(check);
    else if (name == "wide")
        c.Wide();
    else if (name == "narrow")
        c.Narrow();
    else if (name == "ptt")
        c.TogglePtt();
    else if (name == "open")
        c.OpenItem(a);
    else if (name == "opened")
        c.ItemOpened(a, bytes);
    else if (name == "print")
        c.Print();
    else if (name == "tuning")
        c.TuningRead(bytes);
    else if (name == "page")
        c.SelectPage(a, b);
    else if (name == "points")
        c.PointValuesRead(a, b, bytes);
    else if (name == "value")
        c.SetValue(a, b, 100);
    else if (name == "aptt")
        c.AlignmentPtt(a, b == 1);
    else if (name == "ok")
        c.AlignmentOk(a);
    else if (name == "cancel")
        c.AlignmentCancel(a);
    else if (name == "timeout")
        c.Failed(Failure(TTestStep::OpenItem, true));
    else if (name == "refused")
        c.Failed(Failure(TTestStep::Wide, false));
    else if (name == "pttfail")
        c.Failed(Failure(TTestStep::Ptt, false));
    else if (name == "porterror")
        result.Outcome = TLinkOutcome::PortError, c.Finished(result);
    else if (name == "closed")
        result.Outcome = TLinkOutcome::Success, c.Finished(result);
    else
        QFAIL(qPrintable("unknown step " + step));
}

} // namespace

Q_DECLARE_METATYPE(TTestState)

class TstTestModeController : public QObject
{
    Q_OBJECT
private slots:
    void transitions_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<TTestState>("state");
        QTest::addColumn<QString>("told");
        // The step whose bytes are the tuning data / point values kept; "" for none yet.
        QTest::addColumn<QString>("tuning");
        QTest::addColumn<QString>("points");

        using S = TTestState;
        // opening
        QTest::newRow("start: buttons wait for the check") << "start" << S::Entering << "ready:off"
                                                           << ""
                                                           << "";
        QTest::newRow("entry acknowledged: the check runs")
            << "start entered" << S::Checking << "ready:off"
            << ""
            << "";
        QTest::newRow("check passes") << "start entered pass" << S::Idle << "ready:off ready:on"
                                      << ""
                                      << "";
        QTest::newRow("unprogrammed channel: the test mode goes on")
            << "start entered unprogrammed" << S::Idle << "ready:off ready:on"
            << ""
            << "";
        QTest::newRow("mismatch ends the test mode")
            << "start entered mismatch" << S::Idle << "ready:off alarm:mismatch"
            << ""
            << "";
        QTest::newRow("a button during the check: its state stays")
            << "start entered open:2 pass" << S::OpeningItem << "ready:off ready:on"
            << ""
            << "";
        QTest::newRow("entry taken whatever was pressed")
            << "start print entered" << S::Printing << "ready:off"
            << ""
            << "";

        // the test window's requests and their answers
        QTest::newRow("wide") << "open:1 wide" << S::Idle << ""
                              << ""
                              << "";
        QTest::newRow("narrow") << "print narrow" << S::Idle << ""
                                << ""
                                << "";
        QTest::newRow("item opens") << "open:3 opened:3" << S::ItemOpen << "item:3"
                                    << "opened:3"
                                    << "";
        QTest::newRow("no such item: nothing asked") << "print open:15 open:-1" << S::Printing << ""
                                                     << ""
                                                     << "";
        QTest::newRow("item opened after another button: dropped")
            << "open:3 wide opened:3" << S::Idle << ""
            << ""
            << "";
        QTest::newRow("printout reads the tuning data") << "print tuning" << S::Idle << "print"
                                                        << "tuning"
                                                        << "";
        QTest::newRow("tuning data while opening an item: dropped")
            << "open:3 tuning" << S::OpeningItem << ""
            << ""
            << "";
        QTest::newRow("tuning data while idle: dropped") << "tuning" << S::Idle << ""
                                                         << ""
                                                         << "";

        // the alignment window
        QTest::newRow("page change reads the point values")
            << "open:0 opened:0 page:0,2 points:0,2" << S::Idle << "item:0 points:0,2"
            << "opened:0"
            << "points:0,2";
        QTest::newRow("slider move while the points are read: dropped")
            << "page:0,2 value:0,2 points:0,2" << S::Idle << ""
            << ""
            << "";
        QTest::newRow("ok") << "page:0,1 ok:0" << S::Idle << ""
                            << ""
                            << "";

        // the transmitter
        QTest::newRow("ptt keys and releases") << "open:0 ptt ptt" << S::Idle << "tx:on tx:off"
                                               << ""
                                               << "";
        QTest::newRow("alignment ptt of a keying item moves it along")
            << "aptt:0,1 aptt:0,0" << S::Idle << "tx:on tx:off"
            << ""
            << "";
        QTest::newRow("alignment ptt of an item that does not key") << "aptt:8,1" << S::Idle << ""
                                                                    << ""
                                                                    << "";
        QTest::newRow("a measurement's button measures") << "aptt:11,1" << S::Idle << ""
                                                         << ""
                                                         << "";
        QTest::newRow("cancel releases first") << "ptt cancel:0" << S::Idle << "tx:on tx:off"
                                               << ""
                                               << "";
        QTest::newRow("cancel with the transmitter off") << "page:0,1 cancel:0" << S::Idle << ""
                                                         << ""
                                                         << "";

        // failures: one alarm per attempt
        QTest::newRow("time-out") << "start entered timeout" << S::Checking
                                  << "ready:off alarm:timeout"
                                  << ""
                                  << "";
        QTest::newRow("a second time-out stays quiet")
            << "start entered timeout timeout porterror" << S::Checking << "ready:off alarm:timeout"
            << ""
            << "";
        QTest::newRow("a new entry may alarm again")
            << "start entered timeout entered timeout" << S::Checking
            << "ready:off alarm:timeout alarm:timeout"
            << ""
            << "";
        QTest::newRow("a missing acknowledge elsewhere leaves it be")
            << "wide refused" << S::Idle << ""
            << ""
            << "";
        QTest::newRow("a refused PTT command alarms") << "pttfail" << S::Idle << "alarm:refused"
                                                      << ""
                                                      << "";
        QTest::newRow("a mismatch after a time-out is still told")
            << "start entered timeout mismatch" << S::Idle
            << "ready:off alarm:timeout alarm:mismatch"
            << ""
            << "";
        QTest::newRow("port that cannot open")
            << "start porterror" << S::Entering << "ready:off alarm:port"
            << ""
            << "";
        QTest::newRow("closed") << "start closed" << S::Entering << "ready:off"
                                << ""
                                << "";
    }

    void transitions()
    {
        QFETCH(QString, script);
        QFETCH(TTestState, state);
        QFETCH(QString, told);
        QFETCH(QString, tuning);
        QFETCH(QString, points);

        TTestModeController c(TTiming::Instant());
        const TTold said(c);
        for (const QString &step : script.split(QLatin1Char(' ')))
            Play(c, step);
        QCOMPARE(c.State(), state);
        QCOMPARE(said.Words, told.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        QCOMPARE(c.TuningData(), tuning.isEmpty() ? QByteArray(62, '\0') : tuning.toLatin1());
        QCOMPARE(c.PointValues(), points.isEmpty() ? QByteArray(6, '\0') : points.toLatin1());
        QCOMPARE(c.Transmitting(),
                 said.Words.lastIndexOf("tx:on") > said.Words.lastIndexOf("tx:off"));
        if (tuning.startsWith("opened:"))
            QCOMPARE(c.OpenedItem(), tuning.mid(7).toInt());
        else
            QCOMPARE(c.OpenedItem(), -1);
        // Without a session the end has nothing to release.
        QVERIFY(!c.InSession());
        QVERIFY(!c.End());
    }
};

QTEST_GUILESS_MAIN(TstTestModeController)
#include "tst_testmodecontroller.moc"
