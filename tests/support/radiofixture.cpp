/*
 * Builds what link tests start from: factory-new radios, the rich document from the test data,
 * radios with programmed test channels and the command lists a test expects.
 */
#include "radiofixture.h"

#include "documentjson.h"
#include "frequency.h"
#include "memorymap.h"
#include "tmaclist.h"

#include <QFile>
#include <QtTest>

std::shared_ptr<TVirtualRadio> FactoryRadio(const char *code)
{
    // The code must be in MacList, since the found model is dereferenced as is.
    return std::make_shared<TVirtualRadio>(
        TVirtualRadio::FactoryNew(*MacList().FindByCode(QLatin1String(code))));
}

TDocument RichDocument()
{
    QFile f(QStringLiteral(NQ_TEST_DATA "/rich.json"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("rich.json is missing");
    QString error;
    QStringList warnings;
    auto doc = DocumentFromJson(f.readAll(), error, warnings);
    if (!doc) qFatal("rich.json does not import: %s", qPrintable(error));
    return *doc;
}

QList<QByteArray> Commands(const TVirtualRadio &radio)
{
    QList<QByteArray> out;
    for (const TWireEvent &e : radio.Log())
        out << e.Command;
    return out;
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

TTestFre SixteenChannels()
{
    TTestFre tf;
    for (int i = 0; i < TTestFre::Count; ++i) {
        // Channel i receives at MhzToFreq(450.0) plus i × 125000, and transmits 5000 higher;
        // channel 0 is at 450 exactly.
        const TFreq rx = MhzToFreq(450.0) + TFreq(i) * 125000;
        tf.RxFrequency[std::size_t(i)] = FormatFrequency(rx);
        tf.TxFrequency[std::size_t(i)] = FormatFrequency(rx + 5000);
    }
    return tf;
}

void ProgramTestChannels(TVirtualRadio &radio, const TTestFre &tf)
{
    const TMacType &model = *MacList().FindByCode(radio.ModelCode);
    TDocument doc = NewDocument(model, model.DefaultBand);
    doc.Settings.TestFre = tf;
    const auto image = MemoryMap::Encode(doc);
    QVERIFY(image.has_value());
    // Only settings records 24 to 31, placed per model by SettingsRecord, are copied from the
    // encoded image; the rest of the radio's memory stays as it was.
    for (int n = 24; n <= 31; ++n) {
        const int k = MemoryMap::SettingsRecord(model, n);
        radio.Memory.replace(16 * k, 16,
                             QByteArray(reinterpret_cast<const char *>((*image)[k].data()), 16));
    }
}

QList<QByteArray> CheckCommands(int channels)
{
    // CheckCommands(2) gives these five, then 0x10 0x01, 0x06, 0x10 0x02, 0x06: nine commands in
    // all.
    QList<QByteArray> out{"QAMODE ", Hex("02"), Hex("06"), Hex("05"), Hex("06")};
    for (int n = 1; n <= channels; ++n)
        out << QByteArray("\x10") + char(n) << Hex("06");
    return out;
}
