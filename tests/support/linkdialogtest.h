#pragma once

// The radio dialogs against the in-process virtual radios of the virtual ports, unpaced,
// with their state and backup copies in folders of the test's own, and every message box
// answered here.
#include "child.h"
#include "common/showmsg.h"
#include "documentjson.h"
#include "link/tdialoglink.h"
#include "memorymap.h"
#include "radiofixture.h"
#include "record.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tmaclist.h"
#include "tvirtualports.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

inline const QString U480 = QStringLiteral("VIRTUAL-U480");

// What the dialogs told the user, and the answers to give: one per question in order,
// then Cancel for Retry/Cancel and No for Yes/No. A failure's message is its headline (in
// `texts`) with the cause beneath (in `causes`, empty for other messages).
struct TMessages {
    QStringList texts;
    QStringList causes;
    QList<int> kinds;
    QList<int> answers;
    std::function<void()> onMessage;

    void Install();
};

QString Text(const char *key);

QVector<TRecord> Records(const QByteArray &memory);
QByteArray Bytes(const QVector<TRecord> &records);

// Fresh virtual radios, a fresh U480 document of the test's own, settings talking to
// VIRTUAL-U480, quick waits.
class TLinkDialogFixture
{
public:
    void Init();

    void Cleanup()
    {
        SetShowMsgHandler({});
        TDialogLink::SetTransportSource({});
    }

    std::shared_ptr<TVirtualRadio> Radio() { return TVirtualPorts::Instance().Radio(U480); }

    QStringList Backups() const { return QDir(backups->path()).entryList(QDir::Files); }

    TDocument doc;
    TAppSettings settings;
    std::unique_ptr<QTemporaryDir> state;
    std::unique_ptr<QTemporaryDir> backups;
    TMessages messages;
};

// Presses OK and waits until `done` holds.
template <typename Dialog, typename Done> bool RunOk(Dialog &dialog, Done done, int ms = 10000)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return false;
    QTest::qWait(1); // the port check at show
    QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    return QTest::qWaitFor(done, ms);
}
