// Every window of the program with the shipped English.Ini active: no Chinese text left
// where the language file can reach it, no text cut short by its widget, and the message
// table, the language dialog and the help page in English.

#include "child.h"
#include "shownwindow.h"

#include "channelreport.h"
#include "channels/tfbatchedit.h"
#include "channels/tfchinfo.h"
#include "channels/tfinfoedit.h"
#include "channels/tftoneoption.h"
#include "common/filedialogs.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "document/tdocumenteditor.h"
#include "documentjson.h"
#include "link/tdialoglink.h"
#include "link/tffleetwrite.h"
#include "link/tfmodelinfo.h"
#include "link/tfradiohistory.h"
#include "link/tfreadradio.h"
#include "link/tfsetport.h"
#include "link/tfshopsetting.h"
#include "link/tfwriteradio.h"
#include "print/printdata.h"
#include "print/tfreportpreview.h"
#include "service/tftestmode.h"
#include "service/tftesttx.h"
#include "settings/tfcansel.h"
#include "settings/tfdtmf.h"
#include "settings/tfembeddedmessage.h"
#include "settings/tffleetsync.h"
#include "settings/tfscaninfo.h"
#include "settings/tftackfun.h"
#include "settings/tftestfrequency.h"
#include "shell/startup.h"
#include "shell/tffrmabout.h"
#include "shell/tfmainfrm.h"
#include "shell/tfmodel.h"
#include "shell/tfsetlanguage.h"
#include "shell/thelpwindow.h"
#include "shell/tprint.h"
#include "tapp.h"
#include "tinifile.h"
#include "tlanguage.h"
#include "tvirtualports.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// Chinese that stays Chinese in the English program, and why.
struct TKeptChinese {
    // The form, widget and text fields are compared with TShownText::form, TShownText::widget and
    // TShownText::text. The text must equal the shown text exactly, compared after UTF-8 decoding.
    const char *form;
    const char *widget;
    const char *text;
    // Returned by KeptReason. Any non-null reason excuses the text from ChineseLeft.
    const char *reason;
};

// Each entry excuses one exact text in one widget of one window, and every other Chinese text
// still counts as left. This entry lets fSetLanguage's cbLanguage keep "中文", which
// languageDialogListsBothLanguages expects as item 0.
const TKeptChinese kKept[] = {
    {"fSetLanguage", "cbLanguage", "中文",
     "every language is offered under its own name, so a reader of it finds it"},
};

// Returns the reason of the first entry whose window, widget and text all match exactly. A text
// that merely contains a kept string does not match.
const char *KeptReason(const TShownText &t)
{
    for (const TKeptChinese &k : kKept)
        if (t.form == QLatin1String(k.form) && t.widget == QLatin1String(k.widget) &&
            t.text == QString::fromUtf8(k.text))
            return k.reason;
    // Null means the text is not excused, and ChineseLeft reads it as false.
    return nullptr;
}

// The texts of `root` still in Chinese, one line each with the window, widget and key.
QStringList ChineseLeft(QWidget *root)
{
    QStringList left;
    // TShownTexts walks root again on each call, so hidden widgets the translation walk reaches
    // are checked too. A missing key prints as "no key", meaning the language file cannot reach
    // that text.
    for (const TShownText &t : TShownTexts(root).texts)
        if (HasChinese(t.text) && !KeptReason(t))
            left << QStringLiteral("%1 / %2 [%3]: \"%4\"")
                        .arg(t.form, t.widget, t.key.isEmpty() ? QStringLiteral("no key") : t.key,
                             t.text);
    return left;
}

// The controls the keyboard reaches that a screen reader could not name, or would name in
// Chinese: "window / widget: ...".
QStringList UnnamedControls(QWidget *root)
{
    QStringList found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Only shown, enabled controls that Tab can reach are checked. Tab bars are passed over
        // whatever their focus policy.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(root) || !w->isEnabled() ||
            qobject_cast<QTabBar *>(w))
            continue;
        // With no accessible interface the name stays empty, and the control is reported as having
        // no accessible name.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        // The place names root's objectName, not FormName. A control inside a nested form is
        // therefore reported under the window that was passed in.
        const QString where =
            root->objectName() + QStringLiteral(" / ") +
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName());
        if (name.isEmpty())
            found << where + QStringLiteral(": no accessible name");
        else if (HasChinese(name))
            found << where + QStringLiteral(": accessible name \"%1\"").arg(name);
    }
    return found;
}

// Every page of every tab widget in turn, so that each page is seen and measured shown.
void ForEachPage(QWidget *root, const std::function<void()> &look)
{
    // look runs once as the window stands, then once per page of each tab widget. Example: tab
    // widgets of 3 and 2 pages give 1 + 3 + 2 = 6 calls, with the starting pages seen twice;
    // Report later drops the repeated lines.
    look();
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets events run for 5 ms so the newly current page is laid out before look measures
            // it.
            QTest::qWait(5);
            look();
        }
        // Puts back the page that was current, so later tab widgets and later tests see the window
        // as it was.
        tabs->setCurrentIndex(current);
    }
}

// One line per finding in the log (a failure message is cut short), the count in the failure.
QString Report(const QStringList &lines)
{
    // A finding seen on several pages is logged and counted once. Example: {a, b, a} logs a and b
    // and returns "2 finding(s), listed above".
    QStringList unique = lines;
    unique.removeDuplicates();
    for (const QString &line : std::as_const(unique))
        qInfo().noquote() << line;
    // Only the count goes into the failure message, which QtTest would otherwise cut short.
    return QStringLiteral("%1 finding(s), listed above").arg(unique.size());
}

using TMake = std::function<QWidget *(QWidget *parent)>;

// name becomes the data row name in windows_data, and make builds the window under the parent it
// is given.
struct TWindow {
    const char *name;
    TMake make;
};

// For windows whose constructor takes only the parent.
template <class T> TMake Make()
{
    return [](QWidget *parent) -> QWidget * { return new T(parent); };
}

// A window given what it works on: the document, or its global part.
template <class T, class TData> TMake Make(TData &data)
{
    // data is captured by reference, so it must outlive the factory. Here it is part of m_editor's
    // document, which lives until the test object goes.
    return [&data](QWidget *parent) -> QWidget * { return new T(data, parent); };
}

} // namespace

// initTestCase starts the program from a temporary folder with the shipped English.Ini and shows
// the main window with rich.json loaded. Each test slot then checks texts built from that one
// shared state, and cleanupTestCase takes the main window down.
class TstEnglish : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Holds the virtual ports' state and the backups, apart from the program files in m_dir.
    QTemporaryDir m_state;
    // Created in initTestCase, and Doc() dereferences it. Windows(), Doc() and SettingsReport()
    // therefore need initTestCase to have run.
    std::unique_ptr<TDocumentEditor> m_editor;
    // Reset in cleanupTestCase, while m_editor, which it was given, lives on until the test object
    // is destroyed.
    std::unique_ptr<TfMainFrm> m_main;
    // Every message box as "caption: text". windows() clears it before each window, so only that
    // window's messages are checked.
    QStringList m_messages;

    // NQ_SOURCE_DIR is a string literal joined to the path at compile time. The shipped file in
    // the source tree is read, and initTestCase copies it into m_dir.
    QString Ini() const { return QStringLiteral(NQ_SOURCE_DIR "/resources/English.Ini"); }
    TDocument &Doc() { return m_editor->Document(); }
    const TDocument &Doc() const { return m_editor->Document(); }

    // Rebuilt on each call. windows_data uses the names and the count, and windows() indexes a
    // fresh list, so the order must not depend on state.
    QList<TWindow> Windows()
    {
        QList<TWindow> list = {
            {"TfModel", Make<TfModel>(Doc().All)},
            {"TfSetLanguage", Make<TfSetLanguage>(Doc().All)},
            {"TfFrmAbout", Make<TfFrmAbout>(Doc().All)},
            {"TfToneOption", Make<TfToneOption>(Doc().All)},
            {"TfScanInfo", [this](QWidget *parent) { return new TfScanInfo(*m_editor, parent); }},
            {"TfTestFrequency",
             [this](QWidget *parent) { return new TfTestFrequency(*m_editor, parent); }},
            {"TfCanSel", [this](QWidget *parent) { return new TfCanSel(*m_editor, parent); }},
            {"TfDTMF", [this](QWidget *parent) { return new TfDTMF(*m_editor, parent); }},
            {"TfFleetSync", [this](QWidget *parent) { return new TfFleetSync(*m_editor, parent); }},
            {"TfTackFun", [this](QWidget *parent) { return new TfTackFun(*m_editor, parent); }},
            {"TfEmbeddedMessage",
             [this](QWidget *parent) { return new TfEmbeddedMessage(*m_editor, parent); }},
            {"TfSetPort", Make<TfSetPort>(Doc())},
            {"TfReadRadio", Make<TfReadRadio>(Doc())},
            {"TfWriteRadio", Make<TfWriteRadio>(Doc())},
            {"TfFleetWrite", Make<TfFleetWrite>(Doc())},
            {"TfModelInfo", Make<TfModelInfo>(Doc())},
            // The shop windows are translated by the main window that opens them.
            {"TfShopSetting",
             [this](QWidget *parent) -> QWidget * {
                 // Translating here does what the main window does when it opens the shop windows,
                 // so they show their language-file texts.
                 auto *w = new TfShopSetting(QString(), parent);
                 TranslateOnShow(w, Doc().All, false);
                 return w;
             }},
            {"TfRadioHistory",
             [this](QWidget *parent) -> QWidget * {
                 auto *w = new TfRadioHistory(
                     QStringLiteral("sqlite:") + m_dir.filePath("shop.sqlite"), parent);
                 TranslateOnShow(w, Doc().All, false);
                 return w;
             }},
            {"TfReportPreview",
             [this](QWidget *parent) -> QWidget * {
                 // The preview gets the same report the print commands build, so its texts come
                 // from the loaded settings and channels.
                 return new TfReportPreview(SettingsReport(), Doc().All, parent);
             }},
            {"TfInfoEdit",
             [this](QWidget *parent) -> QWidget * {
                 return new TfInfoEdit(m_editor.get(), 1, parent);
             }},
            {"TfBatchEdit",
             [this](QWidget *parent) -> QWidget * {
                 return new TfBatchEdit(m_editor.get(), parent);
             }},
            {"TfTestMode", Make<TfTestMode>(Doc())},
            // The alignment window belongs to a test window, which stays hidden here.
            {"TfTestTx",
             [this](QWidget *parent) -> QWidget * {
                 // The test window is parented to the given parent, not to the returned window. It
                 // stays hidden and lives until that parent goes.
                 auto *mode = new TfTestMode(Doc(), parent);
                 // as its show would, before it names the item
                 TranslateOnShow(mode, Doc().All, false);
                 // The first item of lbValue and the texts of laRx and laTx are read after
                 // translation, so TfTestTx is handed the English wording.
                 return new TfTestTx(mode->Controller(), Doc(), 0,
                                     Child<QListWidget>(*mode, "lbValue")->item(0)->text(),
                                     Child<QLabel>(*mode, "laRx")->text(),
                                     Child<QLabel>(*mode, "laTx")->text(), mode);
             }},
        };
        return list;
    }

    // The settings report as the print commands make it: the settings and the channels.
    TReport SettingsReport() const
    {
        // Settings rows come first, then the channel rows are appended after them.
        QVector<TReportRow> rows;
        TPrint(Doc()).CollectSettingsRows(rows);
        const TALL &all = App().Doc.All;
        AddChannelReportRows(rows, LanguageChannelTexts(all), App().Doc.Channels, App().Lang);
        return TReport::Settings(MakeReportHeader(all.AppTitle, QStringLiteral("Model:"),
                                                  all.ModelName, QStringLiteral("Band:"),
                                                  all.BandText),
                                 rows);
    }

    // With NQ_SCREENSHOT_DIR set, each window is also saved there for a look at it.
    static void Shoot(QWidget *window)
    {
        // An unset or empty variable turns shooting off. Files are named after the window's
        // objectName, so two windows of one name share one picture.
        const QString dir = qEnvironmentVariable("NQ_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window->grab().save(QDir(dir).filePath(window->objectName() + QStringLiteral(".png")));
    }

    // A failed open records the failure and returns from Write only; the calling slot carries on.
    void Write(const QString &name, const QByteArray &body)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(body);
    }

private slots:
    void initTestCase()
    {
        // QStandardPaths then gives test locations, so the program's saved state stays out of the
        // user's own.
        QStandardPaths::setTestModeEnabled(true);
        // Set before StartUp, for the program to find when it starts.
        qputenv("NQ_BACKUP_DIR", m_state.filePath(QStringLiteral("backups")).toLocal8Bit());
        TVirtualPorts::Instance().SetStateDir(m_state.path());
        TVirtualPorts::Instance().SetPaced(false);
        // Every message box is answered without being shown: No for yes/no, Cancel for
        // retry/cancel, Ok otherwise. Each one is also recorded for windows() to check.
        SetShowMsgHandler([this](const QString &caption, const QString &text, int kind) {
            m_messages << caption + QStringLiteral(": ") + text;
            return kind == MsgYesNo         ? int(MsgNo)
                   : kind == MsgRetryCancel ? int(MsgCancel)
                                            : int(MsgOk);
        });
        // Every file dialog comes back with an empty path.
        SetFileDialogHandler([](TFileDialogKind, const QString &) { return QString(); });
        // The only port offered is COM1.
        SetPortLister([] { return QStringList{QStringLiteral("COM1")}; });

        // QFile::copy fails when the target exists; m_dir is new, so a failure here means the
        // shipped file is missing.
        QVERIFY(QFile::copy(Ini(), m_dir.filePath(QStringLiteral("English.Ini"))));
        // DefaultLanguage=1 picks English from Language=Chinese|English, which the QCOMPARE below
        // checks. Under English the two names are 中文 and English, as
        // languageDialogListsBothLanguages expects.
        Write("SysInfo.Ini", "[SysInfo]\r\nCom=VIRTUAL-U480\r\nDefaultLanguage=1\r\n"
                             "Language=Chinese|English\r\n"
                             "Chinese=中文|英文\r\nEnglish=中文|English\r\n");
        StartUp(m_dir.path());
        QCOMPARE(App().Doc.All.LanguageName, QStringLiteral("English"));

        m_editor = std::make_unique<TDocumentEditor>(App().Doc);
        m_main = std::make_unique<TfMainFrm>(m_editor.get());
        m_main->resize(1100, 760);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Polls, for up to the default five seconds, until the main window has listed its ports.
        QTRY_VERIFY(m_main->PortsListed());
        // Set only after the ports are listed.
        App().Doc.All.ComPort = QStringLiteral("VIRTUAL-U480");

        // A programmed document, so that the table and the dialogs show real values.
        QFile rich(QStringLiteral(NQ_TEST_DATA "/rich.json"));
        QVERIFY(rich.open(QIODevice::ReadOnly));
        QString error;
        QStringList warnings;
        // On failure error holds the reason, which QVERIFY2 prints; warnings are not checked.
        const auto doc = DocumentFromJson(rich.readAll(), error, warnings);
        QVERIFY2(doc, qPrintable(error));
        App().Doc.Settings = doc->Settings;
        App().Doc.Channels = doc->Channels;
        // The document was replaced directly, so the table is told to read it again.
        m_main->ChannelTable()->ReloadFromDocument();
    }

    void cleanupTestCase()
    {
        // Dirty is cleared before the main window is destroyed.
        App().Doc.All.Dirty = false;
        m_main.reset();
        // The handlers are cleared only after the main window is gone, so any message during its
        // teardown still goes to the test handler.
        SetShowMsgHandler({});
        SetFileDialogHandler({});
        SetPortLister({});
    }

    // The checks themselves: Chinese is found, and a text wider than its widget is.
    void checksFindWhatTheyLookFor()
    {
        QDialog form;
        form.setObjectName(QStringLiteral("fProbe"));
        auto *label = new QLabel(QStringLiteral("A caption far too long for its label"), &form);
        label->setObjectName(QStringLiteral("lbLong"));
        // At 60 px the label is far narrower than its text. The check box's 200 px fit its four
        // characters, so exactly one clipped text is expected.
        label->setGeometry(0, 0, 60, 20);
        auto *check = new QCheckBox(QStringLiteral("扫描添加"), &form);
        check->setObjectName(QStringLiteral("chScan"));
        check->setGeometry(0, 30, 200, 20);
        form.show();
        QCOMPARE(ClippedTexts(&form).size(), 1);
        QVERIFY(ClippedTexts(&form).first().startsWith(QStringLiteral("fProbe / lbLong:")));
        QCOMPARE(ChineseLeft(&form),
                 QStringList{QStringLiteral("fProbe / chScan [chScan.Caption]: \"扫描添加\"")});
        // At its size hint the label fits, so the same check must then find nothing.
        label->resize(label->sizeHint());
        QVERIFY(ClippedTexts(&form).isEmpty());
    }

    // The same for a list too narrow for an item, tabs that scroll and a repeated unit.
    void listTabAndUnitChecksFindWhatTheyLookFor()
    {
        QDialog form;
        form.setObjectName(QStringLiteral("fProbe"));
        auto *list = new QComboBox(&form);
        list->setObjectName(QStringLiteral("cbLong"));
        list->addItems({QStringLiteral("Off"), QStringLiteral("Carrier or signalling")});
        // At 70 px "Carrier or signalling" does not fit the edit field, while "Off" does.
        list->setGeometry(0, 0, 70, 24);
        auto *tabs = new QTabWidget(&form);
        tabs->setObjectName(QStringLiteral("pcTabs"));
        for (const char *caption : {"Encode", "Decode", "Auto-dial memories"})
            tabs->addTab(new QWidget, QString::fromLatin1(caption));
        // Three tab captions in 120 px make the bar narrower than its size hint, which is the
        // second clipped finding.
        tabs->setGeometry(0, 30, 120, 80);
        auto *caption = new QLabel(QStringLiteral("Frequency step [kHz]"), &form);
        caption->setObjectName(QStringLiteral("lbStep"));
        caption->setGeometry(0, 120, 200, 20);
        auto *unit = new QLabel(QStringLiteral("KHz"), &form);
        unit->setObjectName(QStringLiteral("lbUnit"));
        // lbUnit sits right of lbStep with its centre y at 130, inside lbStep's 120..139.
        // "Frequency step [kHz]" contains "KHz" ignoring case, so one repeat is found.
        unit->setGeometry(300, 120, 40, 20);
        form.resize(500, 160);
        form.show();
        const QStringList clipped = ClippedTexts(&form);
        QCOMPARE(clipped.size(), 2);
        QVERIFY(clipped.at(0).startsWith(QStringLiteral("fProbe / cbLong: \"Carrier or")) ||
                clipped.at(1).startsWith(QStringLiteral("fProbe / cbLong: \"Carrier or")));
        QCOMPARE(RepeatedTexts(&form).size(), 1);
        // 40 px of spare room lets every item, tab and caption fit.
        list->resize(list->sizeHint().width() + 40, 24);
        tabs->resize(tabs->tabBar()->sizeHint().width() + 40, 80);
        // "Hz x" is not part of "Frequency step [kHz]", so the repeat goes away.
        unit->setText(QStringLiteral("Hz x"));
        // Lets the resized tab widget lay out its bar before it is measured again.
        QApplication::processEvents();
        QVERIFY2(ClippedTexts(&form).isEmpty(), qPrintable(ClippedTexts(&form).join('\n')));
        QVERIFY(RepeatedTexts(&form).isEmpty());
    }

    // Every message of the table, and the title, come from the file and are English.
    void messagesAreEnglish()
    {
        const TIniFile ini(Ini());
        // A TLanguage built without the file gives each key's built-in text. A message equal to it
        // counts as untranslated even without Han characters.
        const TLanguage chinese;
        QVERIFY(!HasChinese(App().Doc.All.AppTitle));
        // A title equal to the built-in default would mean the file's title was not read.
        QVERIFY(App().Doc.All.AppTitle != DefaultAppTitle());
        QStringList missing;
        for (const QString &key : TLanguage::Keys()) {
            const QString text = App().Lang.Text(key);
            // A key counts as missing when the file's [Language] section lacks it, when its text
            // holds Chinese, or when it still equals the built-in text.
            if (ini.ReadString(QStringLiteral("Language"), key, QString()).isEmpty() ||
                HasChinese(text) || text == chinese.Text(key))
                missing << key + QStringLiteral(" = ") + text;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(Report(missing)));
        // The two menu commands the message names, in the menus' own words.
        QVERIFY(App().Lang.TestError.contains(QStringLiteral("\"Read from radio\"")));
        QVERIFY(App().Lang.TestError.contains(QStringLiteral("\"Write to radio\"")));
    }

    void mainWindowAndChannelTable()
    {
        QStringList left, clipped, unnamed;
        ForEachPage(m_main.get(), [&] {
            left << ChineseLeft(m_main.get());
            clipped << ClippedTexts(m_main.get());
            unnamed << UnnamedControls(m_main.get());
        });
        Shoot(m_main.get());
        QVERIFY2(left.isEmpty(), qPrintable(Report(left)));
        QVERIFY2(clipped.isEmpty(), qPrintable(Report(clipped)));
        QVERIFY2(unnamed.isEmpty(), qPrintable(Report(unnamed)));
        // The walk reached the menus, the toolbar and the table's own section.
        const TShownTexts shown(m_main.get());
        auto textOf = [&](const QString &key) {
            for (const TShownText &t : shown.texts)
                if (t.key == key) return t.text;
            return QString();
        };
        // TShownTexts keeps texts as set, so the menu caption still holds its '&'.
        QCOMPARE(textOf(QStringLiteral("R1.Caption")), QStringLiteral("&Read from radio"));
        // The toolbar button's tooltip is collected under the action's name with ".Hint".
        QCOMPARE(textOf(QStringLiteral("tbRead.Hint")), QStringLiteral("Read from radio"));
        // Items numbers header columns from 1, so gvData.10 is the tenth column, index 9.
        QCOMPARE(textOf(QStringLiteral("gvData.10")), QStringLiteral("PTT ID"));

        // The channel report, built from the document and the language file without a
        // window, reads as the table shows the channels.
        QVector<TReportRow> fromDocument;
        AddChannelReportRows(fromDocument, LanguageChannelTexts(App().Doc.All), App().Doc.Channels,
                             App().Lang);
        QVector<TReportRow> fromTable;
        m_main->ChannelTable()->AddChannelReportRows(fromTable);
        // More than one row, so the comparison below covers channel rows and not just a title row.
        QVERIFY(fromDocument.size() > 1);
        QCOMPARE(fromDocument, fromTable);
        // The third row names the receive frequency in the language file's words.
        QCOMPARE(fromDocument.at(2).AField, QStringLiteral("RX freq."));
    }

    // At the smallest size the window allows, the status panels stand side by side and the
    // channel window stays inside its area.
    void mainWindowAtItsSmallest()
    {
        const QSize size = m_main->size();
        // Qt keeps a top-level window no smaller than its minimum size, so this leaves the window
        // at its smallest, which is read back below.
        m_main->resize(1, 1);
        QApplication::processEvents();
        QStringList findings = ClippedTexts(m_main->statusBar());
        QRect previous;
        // Each panel is compared with the panel found just before it. The first is compared with
        // an empty rectangle, which intersects nothing.
        for (QLabel *panel : m_main->statusBar()->findChildren<QLabel *>()) {
            const QRect r = panel->geometry();
            if (!m_main->statusBar()->rect().contains(r) || r.intersects(previous))
                findings << QStringLiteral("status panel at %1,%2 %3 px wide")
                                .arg(r.x())
                                .arg(r.y())
                                .arg(r.width());
            previous = r;
        }
        auto *area = m_main->findChild<QMdiArea *>();
        // The first subwindow of the MDI area is taken as the channel window.
        const QRect table = area->subWindowList().first()->geometry();
        if (!area->viewport()->rect().contains(table))
            findings << QStringLiteral("channel window %1x%2 in an area of %3x%4")
                            .arg(table.width())
                            .arg(table.height())
                            .arg(area->viewport()->width())
                            .arg(area->viewport()->height());
        const QSize smallest = m_main->size();
        m_main->resize(size);
        QVERIFY2(findings.isEmpty(), qPrintable(Report(findings)));
        // The smallest size the window allows must still be at least 420 by 300 px.
        QVERIFY(smallest.width() >= 420 && smallest.height() >= 300);
    }

    void windows_data()
    {
        QTest::addColumn<int>("index");
        const QList<TWindow> list = Windows();
        for (int i = 0; i < list.size(); ++i)
            QTest::newRow(list[i].name) << i;
    }

    void windows()
    {
        QFETCH(int, index);
        m_messages.clear();
        // Parented to the main window but owned by the unique_ptr, which deletes it when the slot
        // returns.
        std::unique_ptr<QWidget> window(Windows()[index].make(m_main.get()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(30); // what the windows do just after showing (port checks, lists)
        // When a window is gone right after showing, the recorded messages say why.
        QVERIFY2(window->isVisible(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QStringList left, clipped, unnamed;
        ForEachPage(window.get(), [&] {
            left << ChineseLeft(window.get());
            // Repeated units are reported among the clipped texts.
            clipped << ClippedTexts(window.get()) << RepeatedTexts(window.get());
            unnamed << UnnamedControls(window.get());
        });
        // Message boxes raised while showing and paging the window must be English too.
        for (const QString &m : std::as_const(m_messages))
            if (HasChinese(m)) left << QStringLiteral("message box: ") + m;
        Shoot(window.get());
        // Closed before the checks, since a failing QVERIFY2 returns from the slot at once.
        window->close();
        QVERIFY2(left.isEmpty(), qPrintable(Report(left)));
        QVERIFY2(clipped.isEmpty(), qPrintable(Report(clipped)));
        QVERIFY2(unnamed.isEmpty(), qPrintable(Report(unnamed)));
    }

    // The dialog offers both languages, English selected, each under the name its readers know.
    void languageDialogListsBothLanguages()
    {
        TfSetLanguage dialog(Doc().All, m_main.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *list = dialog.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
        QVERIFY(list);
        // SysInfo.Ini lists exactly Chinese and English, and English, index 1, is the active
        // language.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("中文"));
        QCOMPARE(list->itemText(1), QStringLiteral("English"));
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Language"));
    }

    // The help command opens the English page, and the Chinese page is there for Chinese.
    void helpPages()
    {
        m_main->Dispatch(TCmd::Help);
        // The help window is found by HelpBase followed by "_Help".
        THelpWindow *help = THelpWindow::Find(App().Doc.All.HelpBase + QStringLiteral("_Help"));
        QVERIFY(help);
        const QString text = help->toPlainText();
        help->close();
        // Only the first 400 characters go into the failure message.
        QVERIFY2(!HasChinese(text), qPrintable(text.left(400)));
        for (const char *topic : {"dialout", "VIRTUAL-U480", "nqprg-radio-sim", "nqprg-cli",
                                  "backups", "Verify after writing", "Undo", "Fleet write"})
            QVERIFY2(text.contains(QLatin1String(topic)), topic);

        // The Chinese page is read from disk in the program folder, not opened in a window.
        QFile chinese(
            THelpWindow::PageFor(m_dir.path(), QStringLiteral("NQ"), QStringLiteral("Chinese")));
        QVERIFY(chinese.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(chinese.readAll());
        for (const char *topic :
             {"dialout", "写入后校验", "nqprg-cli", "nqprg-radio-sim", "批量写频"})
            QVERIFY2(page.contains(QString::fromUtf8(topic)), topic);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, initTestCase first and
// cleanupTestCase last.
QTEST_MAIN(TstEnglish)
#include "tst_english.moc"
