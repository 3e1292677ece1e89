#pragma once

// The test window and the alignment window against the virtual radio of VIRTUAL-U480,
// unpaced and with quick waits, every message box answered by the fixture, and every byte
// the windows put on the line noted (a radio that has left test mode no longer logs).
#include "child.h"
#include "eventwait.h"
#include "linkdialogtest.h"
#include "recordingtransport.h"

#include "alignmentreport.h"
#include "common/tags.h"
#include "service/indicator.h"
#include "service/tftestmode.h"
#include "service/tftesttx.h"
#include "ttestmodecontroller.h"

#include <QListWidget>
#include <QMutex>
#include <QPushButton>

// Every write on the line, in order; written by the worker, read by the test.
class TSentLog
{
public:
    void Append(const QByteArray &bytes)
    {
        QMutexLocker lock(&m_mutex);
        m_sent << bytes;
    }
    int Size() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_sent.size());
    }
    QList<QByteArray> From(int from) const
    {
        QMutexLocker lock(&m_mutex);
        return m_sent.mid(from);
    }

private:
    mutable QMutex m_mutex;
    QList<QByteArray> m_sent;
};

// A widget of alignment page `page` by the stem of its objectName: ("tb", 2) is "tbc".
template <class W> W *OnPage(const TfTestTx &tx, const char *stem, int page)
{
    return Child<W>(tx, (QByteArray(stem) + char('a' + page)).constData());
}

// What closing the test mode sends.
const QList<QByteArray> &Closing();

class TServiceFixture
{
public:
    void Init();

    // Every test ends here: no window may have left the radio transmitting. A test that
    // means to leave it keyed (a dropped line) says so and clears it.
    void Cleanup()
    {
        TfTestMode::SetPrintHook({});
        const TRadioTestMode radio = Radio()->Test;
        link.Cleanup();
        QVERIFY2(!radio.LeftKeyed, "test mode was left with the transmitter keyed");
        QVERIFY2(!radio.Transmitting, "the radio is still transmitting");
    }

    std::shared_ptr<TVirtualRadio> Radio() { return link.Radio(); }

    // Shows the window and waits until the start-up check has passed.
    static bool Ready(TfTestMode &w)
    {
        w.show();
        return Wait([&] { return w.Controller().State() == TTestState::Idle; });
    }

    static void ChooseItem(TfTestMode &w, int item, bool doubleClick = false)
    {
        auto *items = Child<QListWidget>(w, "lbValue");
        QListWidgetItem *it = items->item(item);
        items->scrollToItem(it);
        const QPoint at = items->visualItemRect(it).center();
        // A real double click starts with a click.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
        if (doubleClick) QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, at);
    }

    // Opens the alignment window of `item` from a ready test window.
    static TfTestTx *OpenItem(TfTestMode &w, int item)
    {
        ChooseItem(w, item);
        QTest::mouseClick(Child<QPushButton>(w, "btnTx"), Qt::LeftButton);
        if (!Wait([&] { return w.TestTx() && w.TestTx()->isVisible(); })) return nullptr;
        return qobject_cast<TfTestTx *>(w.TestTx());
    }

    // The commands sent since `from`.
    QList<QByteArray> SentFrom(int from) const { return sent->From(from); }

    TLinkDialogFixture link;
    std::shared_ptr<TSentLog> sent;
};
