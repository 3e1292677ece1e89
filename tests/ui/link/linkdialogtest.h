#pragma once

// The radio dialogs against the in-process virtual radios of the virtual ports, unpaced,
// with their state and backup copies in folders of the test's own, and every message box
// answered here.
#include "common/showmsg.h"
#include "documentjson.h"
#include "link/tdialoglink.h"
#include "memorymap.h"
#include "tapp.h"
#include "tmaclist.h"
#include "tvirtualports.h"
#include "tvirtualradio.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

const QString U480 = QStringLiteral("VIRTUAL-U480");

// What the dialogs told the user, and the answers to give: one per question in order,
// then Cancel for Retry/Cancel and No for Yes/No. A failure's message is its headline (in
// `texts`) with the cause beneath (in `causes`, empty for other messages).
struct TMessages {
    QStringList texts;
    QStringList causes;
    QList<int> kinds;
    QList<int> answers;
    std::function<void()> onMessage;

    void Install()
    {
        SetShowMsgHandler([this](const QString &, const QString &text, int kind) {
            const int gap = text.indexOf(QStringLiteral("\n\n"));
            texts << text.left(gap);
            causes << (gap < 0 ? QString() : text.mid(gap + 2));
            kinds << kind;
            if (onMessage) onMessage();
            if (kind == MsgInfo) return int(MsgOk);
            if (!answers.isEmpty()) return answers.takeFirst();
            return kind == MsgYesNo ? int(MsgNo) : int(MsgCancel);
        });
    }
};

inline QString Text(const char *key)
{
    return App().Lang.Text(QLatin1String(key));
}

inline TDocument RichDocument()
{
    QFile f(QStringLiteral(NQ_TEST_DATA "/rich.json"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("rich.json is missing");
    QString error;
    QStringList warnings;
    auto doc = DocumentFromJson(f.readAll(), error, warnings);
    if (!doc) qFatal("rich.json does not import: %s", qPrintable(error));
    return *doc;
}

inline QVector<TRecord> Records(const QByteArray &memory)
{
    QVector<TRecord> records(memory.size() / 16);
    for (int k = 0; k < records.size(); ++k)
        std::copy_n(memory.constData() + 16 * k, 16, reinterpret_cast<char *>(records[k].data()));
    return records;
}

inline QByteArray Bytes(const QVector<TRecord> &records)
{
    QByteArray out;
    for (const TRecord &r : records)
        out.append(reinterpret_cast<const char *>(r.data()), 16);
    return out;
}

inline QList<QByteArray> Commands(const TVirtualRadio &radio)
{
    QList<QByteArray> out;
    for (const TWireEvent &e : radio.Log())
        out << e.Command;
    return out;
}

// Fresh virtual radios, a fresh U480 document talking to VIRTUAL-U480, quick waits.
class TLinkDialogFixture
{
public:
    void Init()
    {
        state = std::make_unique<QTemporaryDir>();
        backups = std::make_unique<QTemporaryDir>();
        qputenv("NQ_BACKUP_DIR", backups->path().toLocal8Bit());
        TVirtualPorts::Instance().SetStateDir(state->path());
        TVirtualPorts::Instance().SetPaced(false);
        TDialogLink::SetTiming(TTiming::Fast());
        TDialogLink::SetTransportSource({});
        App().Doc = NewDocument(*MacList().FindByCode(QStringLiteral("4680")),
                                QStringLiteral("450 - 490MHz"));
        App().Doc.All.ComPort = U480;
        messages = TMessages();
        messages.Install();
    }

    void Cleanup()
    {
        SetShowMsgHandler({});
        TDialogLink::SetTransportSource({});
    }

    std::shared_ptr<TVirtualRadio> Radio() { return TVirtualPorts::Instance().Radio(U480); }

    QStringList Backups() const { return QDir(backups->path()).entryList(QDir::Files); }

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
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    return QTest::qWaitFor(done, ms);
}
