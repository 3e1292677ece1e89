#pragma once

// The test window and the alignment window against the virtual radio of VIRTUAL-U480,
// unpaced and with quick waits, every message box answered by the fixture, and every byte
// the windows put on the line noted (a radio that has left test mode no longer logs).
#include "../../link/recordingtransport.h"
#include "../link/linkdialogtest.h"

#include "alignmentreport.h"
#include "common/tags.h"
#include "service/indicator.h"
#include "service/tftestmode.h"
#include "service/tftesttx.h"
#include "tvirtualtransport.h"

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

inline QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Sixteen programmed test channels, 1.25 MHz apart, transmit 50 kHz above receive.
inline TTestFre SixteenChannels()
{
    TTestFre tf;
    for (int i = 0; i < TTestFre::Count; ++i) {
        const TFreq rx = MhzToFreq(450.0) + TFreq(i) * 125000;
        tf.RxFrequency[std::size_t(i)] = FormatFrequency(rx);
        tf.TxFrequency[std::size_t(i)] = FormatFrequency(rx + 5000);
    }
    return tf;
}

// Puts `tf` into the radio's test-frequency records the way a write would.
inline void ProgramTestChannels(TVirtualRadio &radio, const TTestFre &tf)
{
    const TMacType &model = *MacList().FindByCode(radio.ModelCode);
    TDocument doc = NewDocument(model, model.DefaultBand);
    doc.Settings.TestFre = tf;
    const auto image = MemoryMap::Encode(doc);
    QVERIFY(image.has_value());
    for (int n = 24; n <= 31; ++n) {
        const int k = MemoryMap::SettingsRecord(model, n);
        radio.Memory.replace(16 * k, 16,
                             QByteArray(reinterpret_cast<const char *>((*image)[k].data()), 16));
    }
}

// What entering test mode and the start-up check of channels 1..n send.
inline QList<QByteArray> CheckCommands(int channels)
{
    QList<QByteArray> out{"QAMODE ", Hex("02"), Hex("06"), Hex("05"), Hex("06")};
    for (int n = 1; n <= channels; ++n)
        out << QByteArray("\x10") + char(n) << Hex("06");
    return out;
}

inline const QList<QByteArray> &Closing()
{
    static const QList<QByteArray> closing{Hex("1101"), "E"};
    return closing;
}

class TServiceFixture
{
public:
    void Init()
    {
        link.Init();
        TfTestMode::SetTestTiming(TTestTiming::Fast());
        TfTestMode::SetPrintHook({});
        App().Doc.All.AppTitle = QStringLiteral("NQ-PRG");
        sent = std::make_shared<TSentLog>();
        auto radio = link.Radio();
        radio->ClearLog();
        radio->Faults = TRadioFaults();
        radio->Test = TRadioTestMode();
        ProgramTestChannels(*radio, SixteenChannels());
        App().Doc.Settings.TestFre = SixteenChannels();
        TDialogLink::SetTransportSource([radio, sent = sent](const QString &) -> TTransportFactory {
            return [radio, sent] {
                return std::make_unique<TRecordingTransport>(
                    radio, [sent](const QByteArray &bytes) { sent->Append(bytes); }, false);
            };
        });
    }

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
        return QTest::qWaitFor([&] { return w.State() == TTestState::Idle; }, 5000);
    }

    static void ChooseItem(TfTestMode &w, int item, bool doubleClick = false)
    {
        QListWidgetItem *it = w.lbValue->item(item);
        w.lbValue->scrollToItem(it);
        const QPoint at = w.lbValue->visualItemRect(it).center();
        // A real double click starts with a click.
        QTest::mouseClick(w.lbValue->viewport(), Qt::LeftButton, {}, at);
        if (doubleClick) QTest::mouseDClick(w.lbValue->viewport(), Qt::LeftButton, {}, at);
    }

    // Opens the alignment window of `item` from a ready test window.
    static TfTestTx *OpenItem(TfTestMode &w, int item)
    {
        ChooseItem(w, item);
        QTest::mouseClick(w.btnTx, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return w.TestTx() && w.TestTx()->isVisible(); }, 5000))
            return nullptr;
        return w.TestTx();
    }

    // The commands sent since `from`.
    QList<QByteArray> SentFrom(int from) const { return sent->From(from); }

    TLinkDialogFixture link;
    std::shared_ptr<TSentLog> sent;
};
