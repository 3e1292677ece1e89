/*
 * Resets the link fixture and its virtual radio to sixteen test channels, then routes every
 * dialog's transport through a recorder that feeds this test's sent log.
 */
#include "servicetest.h"

const QList<QByteArray> &Closing()
{
    static const QList<QByteArray> closing{Hex("1101"), "E"};
    return closing;
}

void TServiceFixture::Init()
{
    link.Init();
    TfTestMode::SetPrintHook({});
    link.doc.All.AppTitle = QStringLiteral("NQ-PRG");
    sent = std::make_shared<TSentLog>();
    auto radio = link.Radio();
    radio->ClearLog();
    radio->Faults = TRadioFaults();
    radio->Test = TRadioTestMode();
    ProgramTestChannels(*radio, SixteenChannels());
    link.doc.Settings.TestFre = SixteenChannels();
    // The port name is ignored, so any transport a dialog opens records here; the lambdas copy the
    // shared pointers and so keep the radio and the log alive.
    TDialogLink::SetTransportSource([radio, sent = sent](const QString &) -> TTransportFactory {
        return [radio, sent] {
            return std::make_unique<TRecordingTransport>(
                radio, [sent](const QByteArray &bytes) { sent->Append(bytes); }, false);
        };
    });
}
