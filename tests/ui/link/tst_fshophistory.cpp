// The shop record in the window: the settings entry keeps a URI without a password and
// tests it, and the history view lists a radio's events and loads a configuration it holds.
#include "child.h"
#include "link/tfradiohistory.h"
#include "link/tfshopsetting.h"
#include "link/transferreaddata.h"
#include "memorymap.h"
#include "shopstore.h"
#include "tdocument.h"
#include "tmaclist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// m_dir holds the SQLite files the tests create and is removed together with the test object.
class TstFShopHistory : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Three URIs: a SQLite file, which is accepted and reported as "OK: " followed by the URI; a
    // URI carrying a password, which is refused; and a MySQL scheme, which is refused as no shop
    // record.
    void setting_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("said");
        QTest::newRow("sqlite") << "sqlite:" + m_dir.filePath("a.sqlite") << true
                                << "OK: sqlite:" + m_dir.filePath("a.sqlite");
        QTest::newRow("password") << "postgresql://u:secret@db/x" << false
                                  << "does not belong in the URI";
        QTest::newRow("not a record") << "mysql://db" << false << "is not a shop record";
    }
    void setting()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QFETCH(QString, said);
        TfShopSetting dialog{QString()};
        Child<QLineEdit>(dialog, "edShop")->setText(url);
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(dialog, "btnTest"), Qt::LeftButton);
        if (accepted) QCOMPARE(Child<QLabel>(dialog, "lbShopState")->text(), said);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QVERIFY2(Child<QLabel>(dialog, "lbShopState")->text().contains(said),
                 qPrintable(Child<QLabel>(dialog, "lbShopState")->text()));
        // Whatever the outcome, the label never repeats the password from the URI.
        QVERIFY(!Child<QLabel>(dialog, "lbShopState")->text().contains("secret"));
    }

    void history()
    {
        const QString url = "sqlite:" + m_dir.filePath("history.sqlite");
        const TMacType &model = *MacList().FindByCode("4680");
        TDocument written = NewDocument(model, model.DefaultBand);
        written.Settings.Fleet.ID = 4321;
        const auto image = MemoryMap::Encode(written);
        QByteArray bytes;
        // Joins the encoded records into one byte image, the configuration that each event stores.
        for (const TRecord &r : *image)
            bytes.append(reinterpret_cast<const char *>(r.data()), int(r.size()));
        {
            QString why;
            auto store = TShopStore::Open(url, why);
            QVERIFY2(store, qPrintable(why));
            // Four events for serial SN7, in order; every one except the reservation carries a
            // hash.
            for (const char *kind : {"reserved", "writing", "written", "verified"}) {
                TShopEvent e = TShopEvent::Now(kind);
                e.Serial = "SN7";
                e.Model = model.DisplayName;
                e.Band = model.DefaultBand;
                e.Station = "bench";
                if (QByteArray(kind) != "reserved") e.Sha256 = "cafe";
                QVERIFY(store->Record(e, bytes, why));
            }
            // This event has no SN7 serial, so the search must leave it out and show exactly four
            // rows.
            QVERIFY(store->Record(TShopEvent::Now("written"), bytes, why)); // another radio
        }
        TfRadioHistory dialog(url);
        dialog.show();
        Child<QLineEdit>(dialog, "edSerial")->setText("SN7");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnFind"), Qt::LeftButton);
        auto *table = Child<QTableWidget>(dialog, "gvHistory");
        QCOMPARE(table->rowCount(), 4);
        // Row 3 holds the last event recorded, so the rows come in the order they were recorded.
        QCOMPARE(table->item(3, 1)->text(), "verified");
        auto *load = Child<QPushButton>(dialog, "btnLoad");
        table->selectRow(0); // a reservation wrote nothing
        QVERIFY(!load->isEnabled());
        table->selectRow(3);
        QVERIFY(load->isEnabled());
        QTest::mouseClick(load, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Loaded());
        // The configuration is loaded into a document of another model (1740); afterwards the
        // model code and the fleet ID must both come from the stored image.
        TDocument doc = NewDocument(*MacList().FindByCode("1740"), QString());
        QVERIFY(TransferReadData(*dialog.Loaded(), doc, [] {}));
        QCOMPARE(doc.All.ModelCode, QString("4680"));
        QCOMPARE(doc.Settings.Fleet.ID, 4321);
    }
};

QTEST_MAIN(TstFShopHistory)
#include "tst_fshophistory.moc"
