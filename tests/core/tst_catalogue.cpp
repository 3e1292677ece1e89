/*
 * Checks the model catalogue from MacList and the band table from FrqList, and how a model's data
 * reaches TALL and TTestFre. The catalogue holds two models, UHF at index 0 and VHF at index 1.
 * Every band text a model lists must also be in the band table, so the two tables have to change
 * together. Lookups by code, by name and by band text only match the exact text.
 * QTEST_APPLESS_MAIN runs the slots without creating an application object.
 */
#include "tall.h"
#include "tmaclist.h"
#include "ttestfre.h"

#include <QtTest>

class TstCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void catalogueContents()
    {
        // Order matters: index 0 is the UHF model and index 1 the VHF model, and the other slots
        // here pick models by these positions.
        QCOMPARE(MacList().Count(), 2);
        const TMacType *uhf = MacList().Item(0);
        QCOMPARE(uhf->Code, QStringLiteral("4680"));
        QCOMPARE(uhf->DisplayName, QStringLiteral("NQ-U480"));
        QCOMPARE(uhf->ChannelCount, 16);
        QCOMPARE(uhf->FreqLow, 300.0);
        QCOMPARE(uhf->FreqHigh, 650.0);
        QCOMPARE(uhf->Bands.size(), 5);
        QCOMPARE(uhf->DefaultBand, QStringLiteral("450 - 490MHz"));
        const TMacType *vhf = MacList().Item(1);
        QCOMPARE(vhf->Code, QStringLiteral("1740"));
        QCOMPARE(vhf->Bands, QStringList({"136 - 150MHz", "136 - 174MHz", "150 - 174MHz"}));
        QCOMPARE(vhf->DefaultBand, QStringLiteral("150 - 174MHz"));
        // Index 2 is one past the two models, and Item returns nullptr there rather than failing.
        QVERIFY(MacList().Item(2) == nullptr);
        // Each band a model offers must be a text FrqList knows. A band added to a model but not
        // to the band table fails here, with the band text as the message.
        for (int i = 0; i < MacList().Count(); ++i)
            for (const QString &band : MacList().Item(i)->Bands)
                QVERIFY2(FrqList().Contains(band), qPrintable(band));
    }

    void lookupsAreExact()
    {
        QCOMPARE(MacList().FindByCode(QStringLiteral("4680")), MacList().Item(0));
        // A trailing space is enough to miss, because codes and names are compared as whole,
        // case-sensitive texts.
        QVERIFY(!MacList().FindByCode(QStringLiteral("4680 ")));
        QCOMPARE(MacList().FindByName(QStringLiteral("NQ-V174")), MacList().Item(1));
        QVERIFY(!MacList().FindByName(QStringLiteral("nq-v174")));
        QCOMPARE(MacList().CodeToName(QStringLiteral("1740")), QStringLiteral("NQ-V174"));
        // An unknown code yields an empty name, not an error.
        QCOMPARE(MacList().CodeToName(QStringLiteral("9999")), QString());
        // FillNames replaces the list's contents rather than appending to them, so the "stale"
        // entry is gone afterwards.
        QStringList names{QStringLiteral("stale")};
        MacList().FillNames(names);
        QCOMPARE(names, QStringList({"NQ-U480", "NQ-V174"}));
    }

    void bandList()
    {
        QCOMPARE(FrqList().Count(), 18);
        // IndexToBand takes codes, not positions in the 18-entry list: 33 and 114 both name bands,
        // and index 0 gives the same text as 21.
        QCOMPARE(FrqList().IndexToBand(33), QStringLiteral("450 - 490MHz"));
        QCOMPARE(FrqList().IndexToBand(21), QStringLiteral(" 67 -  72MHz"));
        QCOMPARE(FrqList().IndexToBand(0), QStringLiteral(" 67 -  72MHz"));
        QCOMPARE(FrqList().IndexToBand(114), QStringLiteral("490 - 512MHz"));
        QCOMPARE(FrqList().BandToIndex(QStringLiteral("450 - 490MHz")), 33);
        // BandToIndex matches whole text only, so the band written without its blanks is not found
        // and gives 0.
        QCOMPARE(FrqList().BandToIndex(QStringLiteral("450-490MHz")), 0);
        QCOMPARE(FrqList().BandToIndex(QStringLiteral("136 - 174MHz")), 1);
    }

    void parseBandText_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("blanks") << " 67 -  72MHz" << 67.0 << 72.0;
        QTest::newRow("uhf") << "450 - 490MHz" << 450.0 << 490.0;
        QTest::newRow("vhf") << "136 - 174MHz" << 136.0 << 174.0;
    }
    void parseBandText()
    {
        QFETCH(QString, band);
        QFETCH(double, low);
        QFETCH(double, high);
        TALL all;
        // SetBand parses the band text into BandLow and BandHigh; the padded " 67 -  72MHz" still
        // gives 67 and 72.
        all.SetBand(band);
        QCOMPARE(all.BandLow, low);
        QCOMPARE(all.BandHigh, high);
    }

    void testFrequenciesFollowTheModel()
    {
        TTestFre t;
        QCOMPARE(t.RxFrequency[0], QStringLiteral("460.05000")); // defaults are the UHF set
        SetModelTestFrequencies(QStringLiteral("1740"), t);
        QCOMPARE(t.RxFrequency[0], QStringLiteral("155.05000"));
        QCOMPARE(t.TxFrequency[0], QStringLiteral("155.10000"));
        QCOMPARE(t.TxFrequency[2], QStringLiteral("173.90000"));
        // After the VHF set, only the first six pairs hold frequencies; entries 6 to Count - 1 are
        // left empty.
        for (int i = 6; i < TTestFre::Count; ++i)
            QVERIFY(t.RxFrequency[std::size_t(i)].isEmpty() &&
                    t.TxFrequency[std::size_t(i)].isEmpty());
        t.RxFrequency[9] = QStringLiteral("160.00000");
        SetModelTestFrequencies(QStringLiteral("0000"), t); // unknown code: unchanged
        QCOMPARE(t.RxFrequency[9], QStringLiteral("160.00000"));
        // Switching back to the UHF code rewrites every entry, including entry 9 that was set by
        // hand, so both arrays equal a fresh TTestFre's defaults.
        SetModelTestFrequencies(QStringLiteral("4680"), t);
        QCOMPARE(t.RxFrequency, TTestFre().RxFrequency);
        QCOMPARE(t.TxFrequency, TTestFre().TxFrequency);
    }

    void takeOverModel()
    {
        TALL all;
        all.TakeOverModel(*MacList().Item(1));
        QCOMPARE(all.ModelName, QStringLiteral("NQ-V174"));
        QCOMPARE(all.ModelCode, QStringLiteral("1740"));
        // ModelLow and ModelHigh (67 and 300) span wider than this model's band texts, which run
        // from 136 to 174 MHz.
        QCOMPARE(all.ModelLow, 67.0);
        QCOMPARE(all.ModelHigh, 300.0);
        QCOMPARE(all.ChannelCount, 16);
        // CurrentModel holds the catalogue entry's own address, so that entry must outlive the
        // TALL.
        QCOMPARE(all.CurrentModel, MacList().Item(1));
    }
};

QTEST_APPLESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
