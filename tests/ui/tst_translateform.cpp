/*
 * Exercises the form-translation helpers: NameControls deriving screen-reader names from nearby
 * captions, TranslateFormFromFile applying a language file's section for a form to captions, list
 * items, tabs, headers, menus and tool actions, RetranslateForm switching between languages held
 * as files under the program path, and ShowMsg's replaceable handler. Each test builds its widgets
 * in code, writes the language text into the temporary directory the test object owns, and checks
 * the visible texts after each call. The expected keys are "Object.Caption", "Object.Hint" and
 * "Object.N" for items, grouped under a section named after the form's object name.
 */
#include "common/showmsg.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "tapp.h"
#include "tappsettings.h"

#include <QtTest>
#include <QtWidgets>

class TstTranslateForm : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Every call writes the same T.Ini, so each test's file replaces the previous test's one; the
    // returned path is inside the shared temporary directory.
    QString LanguageFile(const QByteArray &body)
    {
        const QString path = m_dir.filePath(QStringLiteral("T.Ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(body);
        return path;
    }

private slots:
    // Controls the keyboard reaches are named from the caption they stand by, as shown now:
    // a buddy, the label before them in a grid, form or row, their group box; what names
    // itself keeps its name, and a name given on purpose stays.
    void controlsAreNamedFromTheirCaptions()
    {
        QDialog form;
        form.setObjectName(QStringLiteral("fProbe"));
        form.setWindowTitle(QStringLiteral("Probe"));
        // The label sits to the left of the edit in a grid row, with no buddy set, so its name
        // must come from position.
        auto *grid = new QGridLayout;
        auto *gridLabel = new QLabel(QStringLiteral("频率(&F):"));
        auto *gridEdit = new QLineEdit;
        grid->addWidget(gridLabel, 0, 0);
        grid->addWidget(gridEdit, 0, 1);
        auto *formLayout = new QFormLayout;
        auto *spin = new QSpinBox;
        // A form-layout row pairs the caption with the spin box.
        formLayout->addRow(new QLabel(QStringLiteral("Squelch")), spin);
        // The combo inside has no label of its own and takes the group box title.
        auto *group = new QGroupBox(QStringLiteral("&Tones"));
        auto *combo = new QComboBox(group);
        (new QVBoxLayout(group))->addWidget(combo);
        // A button names itself through its own text.
        auto *button = new QPushButton(QStringLiteral("&Open"));
        auto *given = new QLineEdit;
        // A name set explicitly, which NameControls must keep on every call.
        given->setAccessibleName(QStringLiteral("Given"));
        // No caption anywhere near it; it is expected to fall back to the window title, "Probe".
        auto *lonely = new QLineEdit;
        auto *layout = new QVBoxLayout(&form);
        for (QLayout *l : {static_cast<QLayout *>(grid), static_cast<QLayout *>(formLayout)})
            layout->addLayout(l);
        for (QWidget *w : {static_cast<QWidget *>(group), static_cast<QWidget *>(button),
                           static_cast<QWidget *>(given), static_cast<QWidget *>(lonely)})
            layout->addWidget(w);

        // Names are derived from the captions as they are at the time of the call.
        NameControls(&form);
        // What a screen reader is told.
        const auto name = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        // The mnemonic and trailing colon are dropped: "频率(&F):" yields "频率".
        QCOMPARE(name(gridEdit), QStringLiteral("频率"));
        QCOMPARE(name(spin), QStringLiteral("Squelch"));
        QCOMPARE(name(combo), QStringLiteral("Tones"));
        QCOMPARE(name(button), QStringLiteral("Open"));
        // Nothing is stored on the button, so its name keeps following its text.
        QVERIFY(button->accessibleName().isEmpty()); // its text names it
        QCOMPARE(name(given), QStringLiteral("Given"));
        QCOMPARE(name(lonely), QStringLiteral("Probe"));

        // Another language: the names follow the captions.
        gridLabel->setText(QStringLiteral("&Frequency:"));
        // A second call must replace the earlier derived name, not keep it, while the given name
        // survives.
        NameControls(&form);
        QCOMPARE(name(gridEdit), QStringLiteral("Frequency"));
        QCOMPARE(name(given), QStringLiteral("Given"));
    }

    void walkHonoursKindsAndTags()
    {
        QMainWindow form;
        form.setObjectName("fTest");
        form.setWindowTitle("标题");
        auto *central = new QWidget(&form);
        form.setCentralWidget(central);
        auto add = [central](QWidget *w, const char *name) {
            w->setParent(central);
            w->setObjectName(name);
            return w;
        };
        auto *label = static_cast<QLabel *>(add(new QLabel("机型："), "Label1"));
        auto *box = static_cast<QCheckBox *>(add(new QCheckBox("哔音"), "chBeep"));
        auto *group = static_cast<QGroupBox *>(add(new QGroupBox("组"), "GroupBox1"));
        auto *tone = static_cast<QComboBox *>(add(new QComboBox, "cbQT"));
        tone->addItems({"无", "67.0", "69.3"});
        tone->setCurrentIndex(2);
        // Tag -3 restricts translation to the first item: "None" is applied, "sixty-seven" for
        // item 1 is not.
        SetTag(tone, -3);
        auto *data = static_cast<QComboBox *>(add(new QComboBox, "cbCom"));
        data->addItems({"ttyS0"});
        // Tag -2 marks the items as data: "cbCom.0=xx" must leave "ttyS0" alone.
        SetTag(data, -2);
        auto *plain = static_cast<QComboBox *>(add(new QComboBox, "cbVoice"));
        plain->addItems({"关", "中文", "英文"});
        // List boxes number items from 0: "AColText.1" targets the second entry.
        auto *list = static_cast<QListWidget *>(add(new QListWidget, "AColText"));
        list->addItems({"信道编号", "接收频率"});
        auto *tabs = static_cast<QTabWidget *>(add(new QTabWidget, "pcMain"));
        auto *page = new QWidget;
        page->setObjectName("tsFirst");
        tabs->addTab(page, "第一页");
        // Header keys count from 1: "gvList.2" lands on column 1, leaving column 0 as "A".
        auto *table = static_cast<QTableWidget *>(add(new QTableWidget(1, 2), "gvList"));
        table->setHorizontalHeaderLabels({"A", "B"});
        auto *menu = form.menuBar()->addMenu("文件(&F)");
        menu->setObjectName("F1");
        auto *item = menu->addAction("新建(&N)");
        item->setObjectName("N1");
        item->setToolTip("menu hint");
        auto *tool = form.addToolBar("bar")->addAction("新建");
        tool->setObjectName("tbNew");
        // Reparented onto the form itself so it is found among the form's direct children.
        tool->setParent(&form);

        const QString file = LanguageFile(
            "[fTest]\r\nfTest.Caption=Title\r\nLabel1.Caption=Model\r\nchBeep.Caption=Beep\r\n"
            "GroupBox1.Caption=Group\r\ncbQT.0=None\r\ncbQT.1=sixty-seven\r\ncbCom.0=xx\r\n"
            "cbVoice.1=Chinese\r\nAColText.1=RX\r\ntsFirst.Caption=First\r\ngvList.2=Second\r\n"
            "F1.Caption=&File\r\nN1.Caption=&New\r\nN1.Hint=ignored\r\ntbNew.Caption=New\r\ntbNew."
            "Hint=New file\r\n");

        // With false the combo boxes are left untouched, while list boxes are still translated.
        TranslateFormFromFile(&form, file, false);
        QCOMPARE(form.windowTitle(), QStringLiteral("Title"));
        QCOMPARE(label->text(), QStringLiteral("Model"));
        QCOMPARE(box->text(), QStringLiteral("Beep"));
        QCOMPARE(group->title(), QStringLiteral("Group"));
        QCOMPARE(tone->itemText(0), QStringLiteral("无"));     // lists only when asked
        QCOMPARE(list->item(1)->text(), QStringLiteral("RX")); // list boxes always
        QCOMPARE(list->item(0)->text(), QStringLiteral("信道编号"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("First"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Second"));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
        QCOMPARE(menu->title(), QStringLiteral("&File"));
        QCOMPARE(item->text(), QStringLiteral("&New"));
        // A Hint key on a menu item is not applied; on a tool action it becomes the tool tip.
        QCOMPARE(item->toolTip(), QStringLiteral("menu hint"));
        QCOMPARE(tool->text(), QStringLiteral("New"));
        QCOMPARE(tool->toolTip(), QStringLiteral("New file"));

        TranslateFormFromFile(&form, file, true);
        QCOMPARE(tone->itemText(0), QStringLiteral("None"));
        QCOMPARE(tone->itemText(1), QStringLiteral("67.0")); // Tag -3: the first item only
        // Replacing item texts keeps the selection at index 2.
        QCOMPARE(tone->currentIndex(), 2);
        QCOMPARE(data->itemText(0), QStringLiteral("ttyS0")); // Tag -2: data stays
        QCOMPARE(plain->itemText(1), QStringLiteral("Chinese"));
        QCOMPARE(plain->itemText(2), QStringLiteral("英文"));

        // A missing file changes nothing: the texts from the earlier call stay.
        TranslateFormFromFile(&form, m_dir.filePath("missing.Ini"), true);
        QCOMPARE(label->text(), QStringLiteral("Model"));
    }

    // All three labels share the object name Label1, so only the section chosen by the enclosing
    // form tells them apart.
    void nestedFormsKeepTheirOwnSection()
    {
        QWidget main;
        main.setObjectName("fMain");
        auto *own = new QLabel("机型", &main);
        own->setObjectName("Label1");
        auto *child = new QWidget(&main);
        child->setObjectName("fChild");
        // Marks the child as a form of its own, so the walk from fMain stops at it and [fChild]
        // applies instead.
        MarkAsForm(child);
        auto *inner = new QLabel("信道", child);
        inner->setObjectName("Label1");
        // A dialog owned by main is a separate window; no section in the file covers it, so its
        // label keeps its text.
        QDialog dialog(&main);
        dialog.setObjectName("fDialog");
        auto *inDialog = new QLabel("频率", &dialog);
        inDialog->setObjectName("Label1");

        const QString file = LanguageFile("[fMain]\r\nLabel1.Caption=Model\r\n"
                                          "[fChild]\r\nLabel1.Caption=Channel\r\n");
        TranslateFormFromFile(&main, file, true);
        QCOMPARE(own->text(), QStringLiteral("Model"));
        QCOMPARE(inner->text(), QStringLiteral("信道"));
        QCOMPARE(inDialog->text(), QStringLiteral("频率"));
        // Starting the walk at the child itself uses [fChild].
        TranslateFormFromFile(child, file, true);
        QCOMPARE(inner->text(), QStringLiteral("Channel"));
    }

    // A window that stays open across language changes: the texts a new language does not
    // name return to the built-in ones, and without a language file all of them do.
    void retranslateReturnsToBuiltInTexts()
    {
        QMainWindow form;
        form.setObjectName("fTest");
        form.setWindowTitle("标题");
        auto *label = new QLabel("机型：", &form);
        label->setObjectName("Label1");
        auto *power = new QComboBox(&form);
        power->setObjectName("cbfsgl");
        power->addItems({"低", "高"});
        auto *list = new QListWidget(&form);
        list->setObjectName("AColText");
        list->addItems({"信道编号", "接收频率"});
        auto *tool = form.addToolBar("bar")->addAction("新建");
        tool->setObjectName("tbNew");
        tool->setParent(&form);
        tool->setToolTip("新建");
        auto texts = [&] {
            return QStringList{form.windowTitle(),    label->text(), power->itemText(1),
                               list->item(0)->text(), tool->text(),  tool->toolTip()};
        };
        // Taken before any translation, as the reference every later revert must match.
        const QStringList builtIn = texts();

        TAppSettings settings;
        // RetranslateForm is expected to find the file LanguageName plus ".Ini" in this directory,
        // which is where Full.Ini and Part.Ini are written.
        settings.ProgramPath = m_dir.path();
        const auto in = [&](const char *language) -> const TAppSettings & {
            settings.LanguageName = QLatin1String(language);
            return settings;
        };
        QFile full(m_dir.filePath("Full.Ini"));
        QVERIFY(full.open(QIODevice::WriteOnly));
        full.write("[fTest]\r\nfTest.Caption=Title\r\nLabel1.Caption=Model\r\ncbfsgl.1=High\r\n"
                   "AColText.0=No.\r\ntbNew.Caption=New\r\ntbNew.Hint=New file\r\n");
        full.close();
        QFile part(m_dir.filePath("Part.Ini"));
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write("[fTest]\r\nLabel1.Caption=Modell\r\n");
        part.close();

        RetranslateForm(&form, in("Full"), true);
        QCOMPARE(texts(), (QStringList{"Title", "Model", "High", "No.", "New", "New file"}));
        // Part names only Label1; every text Full had changed, not just Label1, must go back to
        // its built-in form.
        RetranslateForm(&form, in("Part"), true);
        QStringList partly = builtIn;
        partly[1] = "Modell";
        QCOMPARE(texts(), partly);
        RetranslateForm(&form, in("Full"), true);
        // Translating to Full first ensures the revert below starts from changed texts; "Chinese"
        // has no file, so all texts return.
        RetranslateForm(&form, in("Chinese"), true); // no such file: the built-in language
        QCOMPARE(texts(), builtIn);
    }

    void showMsgKinds()
    {
        QList<int> seen;
        // The handler records each kind it is given and answers No to yes/no questions; since kind
        // 2 gets MsgNo back, 2 equals MsgYesNo.
        SetShowMsgHandler([&seen](const QString &, const QString &, int kind) {
            seen << kind;
            return kind == MsgYesNo ? int(MsgNo) : int(MsgOk);
        });
        QCOMPARE(ShowMsg("c", "t", 2), int(MsgNo));
        // Kind 3 never reaches the handler yet still returns MsgOk.
        QCOMPARE(ShowMsg("c", "t", 3), int(MsgOk)); // no box at all
        QCOMPARE(seen, QList<int>{2});
        // An empty handler clears the replacement; kind 0 must still yield MsgOk.
        SetShowMsgHandler({});
        QCOMPARE(ShowMsg("c", "t", 0), int(MsgOk));
    }
};

QTEST_MAIN(TstTranslateForm)
#include "tst_translateform.moc"
