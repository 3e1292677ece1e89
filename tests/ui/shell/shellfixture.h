#pragma once

// What the shell's tests share: a clean global state in a folder of their own, and the
// message boxes, file dialogs and modal dialogs answered from scripts.

#include "common/filedialogs.h"
#include "common/showmsg.h"
#include "document/tdocumenteditor.h"
#include "shell/startup.h"
#include "tapp.h"
#include "tappsettings.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>

struct TMsg {
    QString caption;
    QString text;
    int kind;
};

class ShellFixture
{
public:
    QTemporaryDir dir;
    QList<TMsg> shown;     // every message box, in order
    QList<int> answers;    // answers to Yes/No boxes, taken in order; Yes when none is left
    QStringList fileNames; // answers to file dialogs, "" = cancel; cancel when none is left
    QList<TFileDialogKind> dialogs;
    QStringList starts; // where each file dialog opened
    // The editor of the program's document that the main window is given; from Start on.
    std::unique_ptr<TDocumentEditor> editor;
    // The program's own settings that the main window is given; loaded by Start.
    TAppSettings settings;

    ShellFixture()
    {
        SetShowMsgHandler([this](const QString &caption, const QString &text, int kind) {
            shown.append({caption, text, kind});
            if (kind != MsgYesNo) return int(MsgOk);
            return answers.isEmpty() ? int(MsgYes) : answers.takeFirst();
        });
        SetFileDialogHandler([this](TFileDialogKind kind, const QString &, const QString &start) {
            dialogs.append(kind);
            starts.append(start);
            return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
        });
        SetPortLister([] { return QStringList{QStringLiteral("COM1"), QStringLiteral("COM3")}; });
    }

    ~ShellFixture()
    {
        SetShowMsgHandler({});
        SetFileDialogHandler({});
        SetPortLister({});
    }

    // A fresh start in the fixture's folder, as the program starts from its own folder.
    void Start()
    {
        App().Doc = TDocument();
        App().Lang.SetDefaults();
        settings = TAppSettings();
        StartUp(settings, dir.path());
        editor = std::make_unique<TDocumentEditor>(App().Doc);
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    void Write(const QString &name, const QByteArray &body) const
    {
        QFile f(Path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(body);
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const TMsg &m : shown)
            texts << m.text;
        return texts;
    }
};

// Runs `act` on the modal dialog of type T as soon as it is up (the command that opens it
// blocks in exec()). Fails the test when no such dialog appears.
template <class T> void WhenModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            timer->stop();
            act(dialog);
        } else if (++*tries > 200) {
            timer->deleteLater();
            timer->stop();
            if (auto *any = QApplication::activeModalWidget()) any->close();
            QFAIL("the expected dialog did not open");
        }
    });
    timer->start(10);
}

// The title as the window shows it: Qt puts "*" for "[*]" while the window is modified.
inline QString ShownTitle(const QWidget *window)
{
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window->isWindowModified() ? QStringLiteral("*") : QString());
}

template <class W> W *Child(QWidget *parent, const char *name)
{
    W *w = parent->findChild<W *>(QLatin1String(name));
    if (!w) qWarning("no child %s", name);
    return w;
}
