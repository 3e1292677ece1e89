#pragma once

// What the editor tests share: a document of the UHF model (band 450 - 490 MHz) of their own,
// its editor, the channel table on it shown on its own, the message boxes recorded, and typing as a
// user does.

#include "channels/tchannelmodel.h"
#include "channels/tfchinfo.h"
#include "common/showmsg.h"
#include "document/tdocumenteditor.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

using Msg = QPair<QString, QString>;

inline const Msg OutRangeBox{QStringLiteral("注意"), QStringLiteral("频率超出范围！")};
inline const Msg ErrRangeBox{QStringLiteral("注意"), QStringLiteral("频率出错！")};
inline const Msg FChBigTBox{QStringLiteral("提示"), QStringLiteral("起始频道应小于结束频道！")};

class ChannelFixture
{
public:
    TDocument doc;
    TAppSettings settings; // the built-in language
    std::unique_ptr<TDocumentEditor> editor;
    std::unique_ptr<TfChInfo> table;
    QList<Msg> msgs;

    void Start()
    {
        doc = NewDocument(*MacList().FindByName("NQ-U480"), QStringLiteral("450 - 490MHz"));
        editor = std::make_unique<TDocumentEditor>(doc);
        msgs.clear();
        SetShowMsgHandler([this](const QString &caption, const QString &text, int) {
            msgs << Msg(caption, text);
            return int(MsgOk);
        });
        table = std::make_unique<TfChInfo>(editor.get(), settings);
        table->resize(table->width(), 600);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    }

    void Stop()
    {
        table.reset();
        editor.reset();
        SetShowMsgHandler({});
    }

    const std::optional<TChannel> &Ch(int n) const { return doc.Channels.At(n); }
    QTableView *Grid() const { return table->findChild<QTableView *>("gvData"); }
    QModelIndex Cell(int n, int column) const
    {
        return table->ChannelModel()->index(n - 1, column - 1);
    }
    QString Text(int n, int column) const { return Cell(n, column).data().toString(); }

    // Clicks a frequency cell of the table and types into it: select all, erase, type, Enter.
    bool TypeInTable(int n, int column, const QString &text)
    {
        QTableView *grid = Grid();
        // An editor window beside it has the focus.
        table->activateWindow();
        if (!QTest::qWaitForWindowActive(table.get())) return false;
        grid->scrollTo(Cell(n, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(Cell(n, column)).center());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor || editor->parentWidget() != grid->viewport()) return false;
        Retype(editor, text);
        QApplication::processEvents();
        return true;
    }

    // Replaces what a field shows by typing, then Enter.
    static void Retype(QWidget *field, const QString &text)
    {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // What a channel box shows after a typed value is entered, and what was typed.
    static void ChannelBoxCases()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("above the last channel") << "20" << 16;
        QTest::newRow("far above") << "99" << 16;
        QTest::newRow("below the first") << "0" << 1;
        QTest::newRow("in range") << "12" << 12;
    }

    // A tone typed into an editable tone list: into its line edit, then Enter.
    static void TypeTone(QComboBox *combo, const QString &text) { Retype(combo->lineEdit(), text); }

    // Chooses a list item as the keyboard does, without opening the list.
    static void Choose(QComboBox *combo, int index)
    {
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }
};

template <class W> W *Child(QWidget *parent, const char *name)
{
    W *w = parent->findChild<W *>(QLatin1String(name));
    if (!w) qWarning("no child %s", name);
    return w;
}
