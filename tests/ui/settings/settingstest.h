#pragma once

// What the settings dialog tests share: a fresh document, the message boxes answered and
// recorded, and the ways a user enters values.

#include "common/showmsg.h"
#include "document/tdocumenteditor.h"
#include "settings/tsettingsgrid.h"
#include "common/tspinedit.h"
#include "settingsreport.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The test's own document, the editor and the settings its dialogs are given.
struct TTestDocument {
    TDocument doc = NewDocument(*MacList().Item(0), QStringLiteral("450 - 490MHz"));
    TDocumentEditor editor{doc};
    TAppSettings settings;
};

inline std::unique_ptr<TTestDocument> &TestDocument()
{
    static std::unique_ptr<TTestDocument> document;
    return document;
}

// A fresh document: the UHF model in its band 450 - 490 MHz, nothing programmed, built-in
// texts.
inline void ResetDocument()
{
    TestDocument() = std::make_unique<TTestDocument>();
    App().Lang.SetDefaults();
}

inline TDocument &Doc()
{
    return TestDocument()->doc;
}

inline TDocumentEditor &Editor()
{
    return TestDocument()->editor;
}

inline TAppSettings &Settings()
{
    return TestDocument()->settings;
}

// A control of a dialog, by the objectName language files address it by.
template <class T> T *Child(const QObject &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(QLatin1String(name));
    if (!child) qFatal("%s has no %s", qPrintable(dialog.objectName()), name);
    return child;
}

// Answers every message box with OK and keeps what it showed.
// The rows of one settings group of the report, from the test's document in its language.
inline QVector<TReportRow> ReportGroupRows(int typeId)
{
    QVector<TReportRow> rows;
    for (const TReportRow &row : SettingsReportRows(Doc(), Settings(), App().Lang))
        if (row.TypeID == typeId) rows << row;
    return rows;
}

class TMsgRecorder
{
public:
    TMsgRecorder()
    {
        SetShowMsgHandler([this](const QString &caption, const QString &text, int) {
            Captions << caption;
            Texts << text;
            return int(MsgOk);
        });
    }
    ~TMsgRecorder() { SetShowMsgHandler({}); }
    void Clear()
    {
        Captions.clear();
        Texts.clear();
    }

    QStringList Captions;
    QStringList Texts;
};

// Leaving a control by the keyboard or the mouse, without a window manager.
inline void LeaveWidget(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Key presses carrying any character, also those QTest::keyClicks cannot send.
inline void TypeChars(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Typed over the whole text (an empty text deletes it), then left.
inline void TypeOver(QWidget *w, const QString &text)
{
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Backspace);
    else
        QTest::keyClicks(w, text);
}

inline void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    TypeOver(edit, text);
    LeaveWidget(edit);
}

inline void TypeInto(TSpinEdit *spin, const QString &text)
{
    spin->selectAll();
    TypeOver(spin, text);
    LeaveWidget(spin);
}

// Opens the in-place editor of a cell (entry row, grid column), types over its text and
// finishes with Enter. False when the cell has no editor.
inline bool EditCell(TSettingsGrid *grid, int entry, int column, const QString &text)
{
    const QModelIndex index = grid->model()->index(entry, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
    if (!editor) return false;
    editor->selectAll();
    TypeOver(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // What the dialog defers until the editor is gone is posted as the editor closes.
    if (!QTest::qWaitFor([&] { return !grid->indexWidget(index); })) return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

// A language file "Test.Ini" in a temporary program folder, made the active language.
class TTestLanguage
{
public:
    explicit TTestLanguage(const QByteArray &body)
    {
        QFile f(m_dir.filePath(QStringLiteral("Test.Ini")));
        if (f.open(QIODevice::WriteOnly)) f.write(body);
        Settings().ProgramPath = m_dir.path();
        Settings().LanguageName = QStringLiteral("Test");
        Settings().LanguageIndex = 1;
    }
    ~TTestLanguage()
    {
        Settings().LanguageIndex = 0;
        Settings().LanguageName.clear();
    }

private:
    QTemporaryDir m_dir;
};

// A dialog's picture, for looking at it, when NQ_SCREENSHOT_DIR names a folder.
inline void SaveScreenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("NQ_SCREENSHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QStringLiteral("%1/%2.png").arg(dir, name));
}

// The visible texts that do not fit their widget: a label, button or list cut short.
inline QStringList ClippedTexts(QWidget *form)
{
    QStringList clipped;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(form)) continue;
        const bool text = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                          qobject_cast<QComboBox *>(w);
        if (text && w->width() < w->sizeHint().width()) clipped << w->objectName();
    }
    return clipped;
}
