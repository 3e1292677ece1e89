/*
 * Exercises JSON import and export of a whole document with Qt Test, starting from the rich.json
 * fixture. Most tests load the fixture, change one value through With, and pass the result to
 * DocumentFromJson through Import. They then check the error, the warnings or the re-exported
 * object. Refusal cases expect no document and no warning. Warning and older-export cases expect a
 * document whose export equals the changed input, or the input with the default filled in. Cases
 * that need JSON a QJsonObject cannot hold, such as repeated keys or oversized text, edit the
 * serialised bytes instead.
 */
#include "documentjson.h"
#include "tmaclist.h"

#include <QtTest>

namespace
{

// Reads a fresh copy on every call, so a test that changes its copy never affects another test. A
// missing fixture stops the whole run through qFatal instead of failing a single test.
QJsonObject RichJson()
{
    // NQ_TEST_DATA is joined to the literal at compile time, so it must expand to a string
    // literal.
    QFile f(QStringLiteral(NQ_TEST_DATA "/rich.json"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("rich.json missing");
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Sets the value at a path such as "channels[0].RxFrequency" or "settings.TOpFea.Tot";
// an undefined value removes the key.
QJsonValue With(const QJsonValue &node, QStringList path, const QJsonValue &value)
{
    // An empty path means the value replaces the node outright, which also ends the recursion.
    if (path.isEmpty()) return value;
    QString head = path.takeFirst();
    int index = -1;
    // A trailing "[n]" picks an array element. For "channels[0]", open is 8 and mid(9, 11 - 8 - 2
    // = 1) gives "0", so index is 0 and head becomes "channels".
    if (head.endsWith(QLatin1Char(']'))) {
        const int open = head.indexOf(QLatin1Char('['));
        index = head.mid(open + 1, head.size() - open - 2).toInt();
        head = head.left(open);
    }
    // A missing or non-object node reads as an empty object, so setting a path below an absent key
    // builds the objects along the way.
    QJsonObject o = node.toObject();
    if (index >= 0) {
        // QJsonObject hands out values, not references into itself, so the array is copied out,
        // changed, and stored back under the same key.
        QJsonArray a = o.value(head).toArray();
        a[index] = With(a.at(index), path, value);
        o[head] = a;
    } else if (path.isEmpty() && value.isUndefined()) {
        // Removal happens only at the last step of the path. This is how olderExport and the
        // "missing" rows drop a key.
        o.remove(head);
    } else {
        o[head] = With(o.value(head), path, value);
    }
    return o;
}

// Serialises to bytes so the import takes the same route as the text of a file. Size and
// duplicate-key checks therefore apply here as well.
std::optional<TDocument> Import(const QJsonObject &o, QString &error, QStringList &warnings)
{
    return DocumentFromJson(QJsonDocument(o).toJson(), error, warnings);
}

} // namespace

class TstDocumentJson : public QObject
{
    Q_OBJECT
private slots:
    // The fixture must import without a single warning and export back to an equal object, so
    // every field it holds survives both directions. The remaining checks pin a few imported
    // values.
    void roundTrip()
    {
        QString error;
        QStringList warnings;
        const auto doc = Import(RichJson(), error, warnings);
        QVERIFY2(doc, qPrintable(error));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QCOMPARE(DocumentToJson(*doc), RichJson());
        QCOMPARE(doc->Channels.ProgrammedCount(), 4);
        QCOMPARE(doc->Channels.At(5)->TxTone.Text(), QStringLiteral("D754I"));
        // The channel returned by At(2) has no transmit frequency after import, so the fixture
        // also covers an absent value.
        QVERIFY(!doc->Channels.At(2)->TxFrequency);
    }

    void newDocumentExport()
    {
        // A new document for model list item 1 exports the format tag, the model code and the
        // given band text, with an empty channel array.
        const TDocument doc = NewDocument(*MacList().Item(1), QStringLiteral("136 - 174MHz"));
        const QJsonObject o = DocumentToJson(doc);
        QCOMPARE(o.value("format").toString(), QStringLiteral("nqprg-1"));
        QCOMPARE(o.value("model").toString(), QStringLiteral("1740"));
        QCOMPARE(o.value("band").toString(), QStringLiteral("136 - 174MHz"));
        QVERIFY(o.value("channels").toArray().isEmpty());
        const QJsonObject s = o.value("settings").toObject();
        // QJsonObject::keys returns names in sorted order, so comparing the whole list also proves
        // that no other settings class is written.
        QCOMPARE(s.keys(), QStringList({"TCDTMF", "TFleet", "TOpFea", "TOther", "TScan", "TTackFun",
                                        "TTestFre"}));
        QCOMPARE(s.value("TOpFea").toObject().size(), 20);
        QCOMPARE(s.value("TTestFre").toObject().value("RxFrequency").toArray().at(0).toString(),
                 QStringLiteral("155.05000"));
        // The group list is exported at full length even when its entries are empty.
        QCOMPARE(s.value("TFleet").toObject().value("ListID").toArray().size(), 8);
    }

    void refused_data()
    {
        // Each row sets one path to one bad value. The error column holds the expected start of
        // the message, which begins with that path.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("error");
        // Paths are read as Latin-1 and messages as UTF-8, because some expected messages quote
        // non-ASCII values.
        auto row = [](const char *name, const char *path, const QJsonValue &v, const char *error) {
            QTest::newRow(name) << QString::fromLatin1(path) << v << QString::fromUtf8(error);
        };
        row("not a frequency", "channels[0].RxFrequency", "abc",
            "channels[0].RxFrequency: \"abc\" is not a frequency");
        row("six decimals", "channels[0].TxFrequency", "460.000001",
            "channels[0].TxFrequency: \"460.000001\" is not a frequency");
        row("1000 MHz", "channels[1].RxFrequency", "1000.00000",
            "channels[1].RxFrequency: \"1000.00000\" is not a frequency");
        row("empty rx", "channels[1].RxFrequency", "",
            "channels[1].RxFrequency: \"\" is not a frequency");
        row("tone without decimal", "channels[0].RxTone", "67",
            "channels[0].RxTone: \"67\" is not a tone");
        row("ctcss above 300", "channels[0].RxTone", "300.1",
            "channels[0].RxTone: \"300.1\" is not a tone");
        row("lower-case polarity", "channels[0].TxTone", "D023n",
            "channels[0].TxTone: \"D023n\" is not a tone");
        row("none word", "channels[0].TxTone", "无", "channels[0].TxTone: \"无\" is not a tone");
        // List fields name their item range in the message. The SpUnmute row below expects no
        // range after the text.
        row("list index", "channels[2].PttId", 10,
            "channels[2].PttId: 10 is not an item of its list (0..9)");
        row("busy lockout", "channels[2].BusyLockout", 4,
            "channels[2].BusyLockout: 4 is not an item of its list (0..3)");
        row("unmute beyond bits", "channels[2].SpUnmute", 5,
            "channels[2].SpUnmute: 5 is not an item of its list");
        row("not an integer", "channels[2].TxPower", 0.5,
            "channels[2].TxPower: 0.5 is not an integer");
        row("channel number", "channels[0].Channel", 17,
            "channels[0].Channel: 17 is not a channel of this model (1..16)");
        row("channel twice", "channels[1].Channel", 1,
            "channels[1].Channel: channel 1 is given twice");
        // An undefined value removes the key. A missing channel field is refused, unlike a missing
        // setting, which olderExport accepts with a default.
        row("missing field", "channels[0].RxTone", QJsonValue(QJsonValue::Undefined),
            "channels[0].RxTone: missing");
        row("unknown field", "channels[0].Colour", 1, "channels[0].Colour: is not a field");
        row("unknown model", "model", "4681", "model: \"4681\" is not a model code");
        row("unknown band", "band", "450-490MHz",
            "band: \"450-490MHz\" is not a band of the band list");
        row("format", "format", "nqprg-2", "format: \"nqprg-2\" is not \"nqprg-1\"");
        // Setting limits are those of the stored record. The narrower editor ranges only cause
        // warnings (see warnings_data).
        row("list setting", "settings.TOpFea.Voice", 256,
            "settings.TOpFea.Voice: 256 does not fit its record (0..255)");
        row("digit delay", "settings.TCDTMF.DigitDelay", 50,
            "settings.TCDTMF.DigitDelay: 50 does not fit its record (-2..49)");
        row("byte setting", "settings.TOpFea.Tot", 256,
            "settings.TOpFea.Tot: 256 does not fit its record (0..255)");
        row("flag", "settings.TOpFea.Beep", -1,
            "settings.TOpFea.Beep: -1 does not fit its record (0..255)");
        row("look-back steps", "settings.TScan.LookA", 13250,
            "settings.TScan.LookA: 13250 does not fit its record (401..13249)");
        row("fleet byte", "settings.TFleet.Fleet", 355,
            "settings.TFleet.Fleet: 355 does not fit its record (99..354)");
        row("word", "settings.TScan.Dropout", 65536,
            "settings.TScan.Dropout: 65536 does not fit its record");
        row("prior channel", "settings.TScan.PriorChan", 255,
            "settings.TScan.PriorChan: 255 does not fit its record (0..254)");
        row("text too long", "settings.TOpFea.BeginTx", "0123456789ABCDEFG",
            "settings.TOpFea.BeginTx: \"0123456789ABCDEFG\" is longer than 16 characters");
        // Thirty-three characters, one more than the 32 the field allows.
        row("message too long", "settings.TOther.EMA", QString(33, QLatin1Char('A')),
            "settings.TOther.EMA: \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\" is longer than 32 "
            "characters");
        row("wide character", "settings.TOther.EMB", "信道",
            "settings.TOther.EMB: \"信道\" holds a character the field cannot store (U+4fe1)");
        row("padding byte", "settings.TOpFea.EndTx", QString(QChar(0xFF)),
            "settings.TOpFea.EndTx: \"ÿ\" holds a character the field cannot store (U+00ff)");
        row("blank that is trimmed", "settings.TCDTMF.IDCode", " 123",
            "settings.TCDTMF.IDCode: \" 123\" starts or ends with a blank");
        // A bracket at the last path step changes a single entry of a settings list; With resolves
        // it like a channel index.
        row("auto-dial list item", "settings.TCDTMF.AutoDialCode[2]", QString(17, QLatin1Char('1')),
            "settings.TCDTMF.AutoDialCode[2]: \"11111111111111111\" is longer than 16 characters");
        row("short list", "settings.TCDTMF.AutoDialCode", QJsonArray{"1"},
            "settings.TCDTMF.AutoDialCode: [\"1\"] is not a list of 8 texts");
        row("group fleet", "settings.TFleet.ListFleet[0]", "99",
            "settings.TFleet.ListFleet[0]: \"99\" is not \"0\" (all) or 100..349");
        row("group id", "settings.TFleet.ListID[0]", "5000",
            "settings.TFleet.ListID[0]: \"5000\" is not \"0\" (all) or 1000..4999");
        // The fixture's ListFleet[3] is empty, so setting only ListID[3] breaks the rule that both
        // halves of an entry are set or empty together. The next row breaks it the other way.
        row("half group entry", "settings.TFleet.ListID[3]", "1000",
            "settings.TFleet.ListID[3]: is set while ListFleet[3] is empty");
        row("group entry without id", "settings.TFleet.ListID[0]", "",
            "settings.TFleet.ListID[0]: is empty while ListFleet[0] is set");
        // A test transmit frequency needs a receive frequency at the same index.
        row("test tx without rx", "settings.TTestFre.TxFrequency[8]", "460.00000",
            "settings.TTestFre.TxFrequency[8]: is set while RxFrequency[8] is empty");
        row("test frequency", "settings.TTestFre.RxFrequency[0]", "4x0",
            "settings.TTestFre.RxFrequency[0]: \"4x0\" is not a frequency");
        // Removing a whole settings class is refused, while a single missing setting is not.
        row("missing class", "settings.TTackFun", QJsonValue(QJsonValue::Undefined),
            "settings.TTackFun: missing");
        row("settings not an object", "settings", 3, "settings: 3 is not an object");
    }
    // startsWith lets the real message carry more text after the expected part. No warning may be
    // reported alongside a refusal.
    void refused()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, error);
        QString message;
        QStringList warnings;
        // The path is split on dots only, so each part keeps its brackets for With to read.
        const QJsonObject o = With(RichJson(), path.split(QLatin1Char('.')), value).toObject();
        QVERIFY(!Import(o, message, warnings));
        QVERIFY2(message.startsWith(error), qPrintable(message));
        QVERIFY(warnings.isEmpty());
    }

    // A truncated object fails JSON parsing. "[1,2]" is valid JSON but not an object, so it is
    // refused at the "document:" level. The same error string is reused, so the second check needs
    // the second call to set it again.
    void invalidJson()
    {
        QString error;
        QStringList warnings;
        QVERIFY(!DocumentFromJson("{\"format\":", error, warnings));
        QVERIFY(error.contains(QLatin1String("not valid JSON")));
        QVERIFY(!DocumentFromJson("[1,2]", error, warnings));
        QVERIFY(error.startsWith(QLatin1String("document:")));
    }

    // QJsonDocument would keep the last of two equal keys without a word.
    void duplicateKeys_data()
    {
        // from is found at its first occurrence in the exported fixture. to puts an extra key with
        // a value in front of it, so the original key then follows with its own value.
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("error");
        QTest::newRow("top level")
            << QByteArray("\"format\"") << QByteArray("\"format\": \"x\", \"format\"")
            << "format: is given twice";
        QTest::newRow("spelt with an escape")
            << QByteArray("\"band\"") << QByteArray("\"b\\u0061nd\": \"x\", \"band\"")
            << "band: is given twice";
        // The expected path shows that the first "MicSen" in the exported text lies under
        // settings.TOpFea.
        QTest::newRow("setting") << QByteArray("\"MicSen\"")
                                 << QByteArray("\"MicSen\": 1, \"MicSen\"")
                                 << "settings.TOpFea.MicSen: is given twice";
        QTest::newRow("channel field")
            << QByteArray("\"RxTone\"") << QByteArray("\"RxTone\": \"\", \"RxTone\"")
            << "channels[0].RxTone: is given twice";
    }
    // Unlike refused, the whole message must match.
    void duplicateKeys()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, error);
        QByteArray json = QJsonDocument(RichJson()).toJson();
        const int at = json.indexOf(from);
        // Guards the replace: a marker not found in the export would otherwise make at -1.
        QVERIFY(at >= 0);
        json.replace(at, from.size(), to);
        QString message;
        QStringList warnings;
        QVERIFY(!DocumentFromJson(json, message, warnings));
        QCOMPARE(message, error);
    }

    // A message quotes the start of a value, not the whole of a huge one; input beyond what
    // export ever writes is refused before it is parsed.
    void hugeInput()
    {
        QString message;
        QStringList warnings;
        // 1 << 20 puts 1048576 characters into band. The expected count of 1048578 in the message
        // is two more than that.
        const QJsonObject o =
            With(RichJson(), {"band"}, QString(1 << 20, QLatin1Char('x'))).toObject();
        QVERIFY(!Import(o, message, warnings));
        // A message under 200 characters proves the value is quoted only in part.
        QVERIFY2(message.size() < 200, qPrintable(message.left(300)));
        QVERIFY2(message.startsWith("band: \"xxxx") && message.contains("1048578 characters"),
                 qPrintable(message.left(300)));

        QByteArray big = QJsonDocument(RichJson()).toJson();
        // Appending MaxDocumentJsonSize spaces pushes the bytes past the limit whatever the
        // fixture's size. Trailing whitespace keeps the JSON valid, so only the size rule can
        // refuse it.
        big.append(QByteArray(MaxDocumentJsonSize, ' '));
        QVERIFY(!DocumentFromJson(big, message, warnings));
        QVERIFY2(message.startsWith("larger than"), qPrintable(message));
    }

    void warnings_data()
    {
        // Each row holds a value that import takes but reports. Exactly one warning, with exactly
        // this text, must result.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("warning");
        QTest::newRow("beyond model")
            << "channels[0].RxFrequency" << QJsonValue("700.00000")
            << "channels[0].RxFrequency: 700.00000 is outside the model's limits 300..650 MHz";
        QTest::newRow("off raster") << "channels[0].TxFrequency" << QJsonValue("460.00300")
                                    << "channels[0].TxFrequency: 460.00300 is off the channel "
                                       "raster (the editors store 460.00000)";
        QTest::newRow("range") << "settings.TOpFea.Tot" << QJsonValue(0)
                               << "settings.TOpFea.Tot: 0 is outside its range 1..40";
        QTest::newRow("look-back") << "settings.TScan.LookA" << QJsonValue(450)
                                   << "settings.TScan.LookA: 450 is outside its range 500..5000";
        // A band from the other model's list is imported with a warning. An unknown band is
        // refused (see refused_data).
        QTest::newRow("band of the other model")
            << "band" << QJsonValue("136 - 174MHz")
            << "band: \"136 - 174MHz\" is not a band of the NQ-U480";
        // A list setting has a byte of its own: a file holds any byte, so import takes it.
        QTest::newRow("list setting beyond the editor")
            << "settings.TOpFea.Voice" << QJsonValue(3)
            << "settings.TOpFea.Voice: 3 is beyond the editor's list (0..2)";
        QTest::newRow("unmute beyond the editor")
            << "channels[2].SpUnmute" << QJsonValue(4)
            << "channels[2].SpUnmute: 4 is beyond the editor's list (0..2)";
    }
    // Re-export must equal the changed input, so import neither snaps nor clamps a value it warns
    // about.
    void warnings()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, warning);
        QString error;
        QStringList warnings;
        const QJsonObject o = With(RichJson(), path.split(QLatin1Char('.')), value).toObject();
        const auto doc = Import(o, error, warnings);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(warnings, QStringList{warning});
        // Taken as given: the data file can hold it.
        QCOMPARE(DocumentToJson(*doc), o);
    }

    // An export made before a field existed lacks its key: the field keeps a new document's
    // default and the import names it. A whole missing group is still refused (refused()).
    void olderExport_data()
    {
        // taken is the default the removed field should end up with, as it appears after
        // re-export.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("taken");
        QTest::addColumn<QString>("warning");
        QTest::newRow("switch") << "settings.TOpFea.Beep" << QJsonValue(1)
                                << "settings.TOpFea.Beep: missing, takes its default 1";
        QTest::newRow("number") << "settings.TScan.LookB" << QJsonValue(3000)
                                << "settings.TScan.LookB: missing, takes its default 3000";
        QTest::newRow("text") << "settings.TCDTMF.IDCode" << QJsonValue("000")
                              << "settings.TCDTMF.IDCode: missing, takes its default \"000\"";
        QTest::newRow("list") << "settings.TCDTMF.AutoDialCode"
                              << QJsonValue(QJsonArray{"", "", "", "", "", "", "", ""})
                              << "settings.TCDTMF.AutoDialCode: missing, takes its default "
                                 "[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]";
        QTest::newRow("channel list field")
            << "channels[2].Emergency" << QJsonValue(0)
            << "channels[2].Emergency: missing, takes its default 0";
    }
    // The key is removed with an undefined value, and the import must name it in its only warning.
    // The export is compared with the fixture holding the default at that path, so no other field
    // may change.
    void olderExport()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, taken);
        QFETCH(QString, warning);
        const QStringList keys = path.split(QLatin1Char('.'));
        QString error;
        QStringList warnings;
        const auto doc = Import(
            With(RichJson(), keys, QJsonValue(QJsonValue::Undefined)).toObject(), error, warnings);
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(warnings, QStringList{warning});
        QCOMPARE(DocumentToJson(*doc), With(RichJson(), keys, taken).toObject());
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TstDocumentJson)
#include "tst_documentjson.moc"
