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
    // Words in the order the signals arrived; the test compares the whole list, so order and
    // repeats both count.
    QStringList Words;

    explicit TTold(TTestModeController &c)
    {
        using C = TTestModeController;
        // Sender and context are the same object in the same thread, so these connections are
        // direct and each word is appended during the call that emits it, before the script's next
        // step runs.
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
        // Only Mismatch and PortError are named by kind; any other alarm is named by its result,
        // Timeout giving "alarm:timeout" and every other outcome "alarm:refused".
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

// Fills only Step and TeOut and leaves the rest at their defaults; "timeout" passes true, while
// "refused" and "pttfail" pass false and differ only in the step.
TTestFailure Failure(TTestStep step, bool teOut)
{
    TTestFailure f;
    f.Step = step;
    f.TeOut = teOut;
    return f;
}

TTestCheck Check(TTestVerdict verdict)
{
    TTestCheck c;
    c.Verdict = verdict;
    return c;
}

TLinkResult Result(TLinkOutcome outcome)
{
    TLinkResult r;
    r.Outcome = outcome;
    return r;
}

// A step of a script by its name, with the numbers after it ("open:3", "page:0,2") and its
// own text as the bytes of a report, so that what was kept tells which report was taken.
using TStep = std::function<void(TTestModeController &c, int a, int b, const QByteArray &bytes)>;

// Built once on first use and shared by every row, keyed by the text before the colon; each lambda
// ignores the numbers it does not need, so "open" with no number opens item 0.
const QHash<QString, TStep> &Steps()
{
    using C = TTestModeController;
    using B = const QByteArray &;
    static const QHash<QString, TStep> steps{
        // the windows
        {"start", [](C &c, int, int, B) { c.Start(nullptr); }},
        {"wide", [](C &c, int, int, B) { c.Wide(); }},
        {"narrow", [](C &c, int, int, B) { c.Narrow(); }},
        {"ptt", [](C &c, int, int, B) { c.TogglePtt(); }},
        {"open", [](C &c, int a, int, B) { c.OpenItem(a); }},
        {"print", [](C &c, int, int, B) { c.Print(); }},
        {"page", [](C &c, int a, int b, B) { c.SelectPage(a, b); }},
        {"value", [](C &c, int a, int b, B) { c.SetValue(a, b, 100); }},
        {"aptt", [](C &c, int a, int b, B) { c.AlignmentPtt(a, b == 1); }},
        {"ok", [](C &c, int a, int, B) { c.AlignmentOk(a); }},
        {"cancel", [](C &c, int a, int, B) { c.AlignmentCancel(a); }},
        // the worker
        {"entered", [](C &c, int, int, B) { c.Entered(); }},
        {"pass", [](C &c, int, int, B) { c.Checked(Check(TTestVerdict::AllMatch)); }},
        {"unprogrammed", [](C &c, int, int, B) { c.Checked(Check(TTestVerdict::Unprogrammed)); }},
        {"mismatch", [](C &c, int, int, B) { c.Checked(Check(TTestVerdict::Mismatch)); }},
        {"opened", [](C &c, int a, int, B bytes) { c.ItemOpened(a, bytes); }},
        {"tuning", [](C &c, int, int, B bytes) { c.TuningRead(bytes); }},
        {"points", [](C &c, int a, int b, B bytes) { c.PointValuesRead(a, b, bytes); }},
        {"timeout", [](C &c, int, int, B) { c.Failed(Failure(TTestStep::OpenItem, true)); }},
        {"refused", [](C &c, int, int, B) { c.Failed(Failure(TTestStep::Wide, false)); }},
        {"pttfail", [](C &c, int, int, B) { c.Failed(Failure(TTestStep::Ptt, false)); }},
        {"porterror", [](C &c, int, int, B) { c.Finished(Result(TLinkOutcome::PortError)); }},
        {"closed", [](C &c, int, int, B) { c.Finished(Result(TLinkOutcome::Success)); }},
    };
    return steps;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry TTestState in the data table; it stays at global scope,
// outside the anonymous namespaces.
Q_DECLARE_METATYPE(TTestState)

namespace
{

// Values go in the order the columns are declared: script, state, told, tuning, points; an empty
// tuning or points means nothing is expected to be kept.
void Row(const char *name, const char *script, TTestState state, const char *told,
         const char *tuning = "", const char *points = "")
{
    QTest::newRow(name) << QString::fromLatin1(script) << state << QString::fromLatin1(told)
                        << QString::fromLatin1(tuning) << QString::fromLatin1(points);
}

} // namespace

class TstTestModeController : public QObject
{
    Q_OBJECT
private slots:
    // Every row is played on a new controller, so no row depends on another.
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
        Row("start: buttons wait for the check", "start", S::Entering, "ready:off");
        Row("entry acknowledged: the check runs", "start entered", S::Checking, "ready:off");
        Row("check passes", "start entered pass", S::Idle, "ready:off ready:on");
        Row("unprogrammed channel: the test mode goes on", "start entered unprogrammed", S::Idle,
            "ready:off ready:on");
        Row("mismatch ends the test mode", "start entered mismatch", S::Idle,
            "ready:off alarm:mismatch");
        // The button pressed during the check is expected to keep OpeningItem even after the pass
        // makes the buttons ready.
        Row("a button during the check: its state stays", "start entered open:2 pass",
            S::OpeningItem, "ready:off ready:on");
        Row("entry taken whatever was pressed", "start print entered", S::Printing, "ready:off");

        // the test window's requests and their answers
        Row("wide", "open:1 wide", S::Idle, "");
        Row("narrow", "print narrow", S::Idle, "");
        Row("item opens", "open:3 opened:3", S::ItemOpen, "item:3", "opened:3");
        // Both 15 and -1 are expected to be refused, leaving the Printing state from "print" and
        // telling nothing.
        Row("no such item: nothing asked", "print open:15 open:-1", S::Printing, "");
        // The bytes "opened:3" must not be kept: tuning stays 62 zero bytes and OpenedItem stays
        // -1.
        Row("item opened after another button: dropped", "open:3 wide opened:3", S::Idle, "");
        Row("printout reads the tuning data", "print tuning", S::Idle, "print", "tuning");
        Row("tuning data while opening an item: dropped", "open:3 tuning", S::OpeningItem, "");
        Row("tuning data while idle: dropped", "tuning", S::Idle, "");

        // the alignment window
        Row("page change reads the point values", "open:0 opened:0 page:0,2 points:0,2", S::Idle,
            "item:0 points:0,2", "opened:0", "points:0,2");
        // After the slider move, the later "points:0,2" report is expected to be dropped, so the
        // point values stay six zero bytes.
        Row("slider move while the points are read: dropped", "page:0,2 value:0,2 points:0,2",
            S::Idle, "");
        Row("ok", "page:0,1 ok:0", S::Idle, "");

        // the transmitter
        Row("ptt keys and releases", "open:0 ptt ptt", S::Idle, "tx:on tx:off");
        // The second number picks key (1) or release (0) for item 0.
        Row("alignment ptt of a keying item moves it along", "aptt:0,1 aptt:0,0", S::Idle,
            "tx:on tx:off");
        Row("alignment ptt of an item that does not key", "aptt:8,1", S::Idle, "");
        Row("a measurement's button measures", "aptt:11,1", S::Idle, "");
        // "ptt" keys with no item open; cancel:0 is expected to tell tx:off while the state stays
        // Idle.
        Row("cancel releases first", "ptt cancel:0", S::Idle, "tx:on tx:off");
        Row("cancel with the transmitter off", "page:0,1 cancel:0", S::Idle, "");

        // failures: one alarm per attempt
        Row("time-out", "start entered timeout", S::Checking, "ready:off alarm:timeout");
        // The porterror after the time-out is expected to stay silent too, not only the second
        // time-out.
        Row("a second time-out stays quiet", "start entered timeout timeout porterror", S::Checking,
            "ready:off alarm:timeout");
        // A fresh "entered" is expected to allow one more time-out alarm.
        Row("a new entry may alarm again", "start entered timeout entered timeout", S::Checking,
            "ready:off alarm:timeout alarm:timeout");
        Row("a missing acknowledge elsewhere leaves it be", "wide refused", S::Idle, "");
        // Same TeOut as "refused" but with the Ptt step; this one is expected to reach the alarm
        // and be named "refused".
        Row("a refused PTT command alarms", "pttfail", S::Idle, "alarm:refused");
        Row("a mismatch after a time-out is still told", "start entered timeout mismatch", S::Idle,
            "ready:off alarm:timeout alarm:mismatch");
        // The port error is expected to leave the state at Entering.
        Row("port that cannot open", "start porterror", S::Entering, "ready:off alarm:port");
        Row("closed", "start closed", S::Entering, "ready:off");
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
        // Steps are split on single spaces; a double space would yield an empty step that fails
        // the lookup below.
        for (const QString &step : script.split(QLatin1Char(' '))) {
            // An unknown name yields an empty std::function, which tests false in QVERIFY2 and
            // names the offending step.
            const TStep play = Steps().value(step.section(QLatin1Char(':'), 0, 0));
            QVERIFY2(play, qPrintable(step));
            // "page:0,2" gives ["0","2"]; a missing number reads as an empty string and so becomes
            // 0.
            const QStringList n = step.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
            // The whole step text is passed as the report bytes, so a kept "opened:3" shows which
            // report was taken.
            play(c, n.value(0).toInt(), n.value(1).toInt(), step.toLatin1());
        }
        QCOMPARE(c.State(), state);
        // SkipEmptyParts makes an empty told column mean that no signal was emitted.
        QCOMPARE(said.Words, told.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        // Without a kept report, tuning data reads as 62 zero bytes and point values as 6 zero
        // bytes.
        QCOMPARE(c.TuningData(), tuning.isEmpty() ? QByteArray(62, '\0') : tuning.toLatin1());
        QCOMPARE(c.PointValues(), points.isEmpty() ? QByteArray(6, '\0') : points.toLatin1());
        // lastIndexOf gives -1 when a word is absent, so with neither word present -1 > -1 is
        // false and the transmitter must be off.
        QCOMPARE(c.Transmitting(),
                 said.Words.lastIndexOf("tx:on") > said.Words.lastIndexOf("tx:off"));
        // mid(7) skips the seven characters of "opened:", so "opened:3" expects item 3.
        if (tuning.startsWith("opened:"))
            QCOMPARE(c.OpenedItem(), tuning.mid(7).toInt());
        else
            QCOMPARE(c.OpenedItem(), -1);
        // Without a session the end has nothing to release.
        QVERIFY(!c.InSession());
        QVERIFY(!c.End());
    }
};

// Runs the test with a QCoreApplication and no GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstTestModeController)
#include "tst_testmodecontroller.moc"
