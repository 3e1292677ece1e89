#include "thelpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <iterator>

namespace
{

// Window objectName -> anchor of its section in the help pages.
const struct {
    const char *window;
    const char *topic;
} kTopics[] = {
    {"fSetPort", "connect"},
    {"fModel", "model"},
    {"fReadRadio", "read"},
    {"fModelInfo", "read"},
    {"fChInfo", "edit"},
    {"fInfoEdit", "edit"},
    {"fBatchEdit", "edit"},
    {"fToneOption", "edit"},
    {"fCanSel", "settings"},
    {"fTackFun", "settings"},
    {"fScanInfo", "settings"},
    {"fDTMF", "settings"},
    {"fFleetSync", "settings"},
    {"fTestFrequency", "settings"},
    {"fEmbeddedMessage", "settings"},
    {"fWriteRadio", "write"},
    {"fFleetWrite", "fleet"},
    {"fReportPreview", "files"},
    {"fSetLanguage", "language"},
    {"fTestMode", "test"},
    {"fTestTx", "test"},
};

} // namespace

THelpWindow::THelpWindow(QWidget *parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(true);
    resize(640, 560);
}

QString THelpWindow::PageFor(const QString &programPath, const QString &helpBase,
                             const QString &languageName)
{
    const QString name = helpBase + QLatin1Char('_') + languageName + QStringLiteral(".html");
    const QStringList candidates = {
        QDir(programPath).filePath(name),
        QStringLiteral(":/help/") + name,
        QStringLiteral(":/help/NQ_") + languageName + QStringLiteral(".html"),
        QStringLiteral(":/help/NQ_Chinese.html"),
    };
    for (const QString &page : candidates)
        if (QFile::exists(page)) return page;
    return candidates.last();
}

THelpWindow *THelpWindow::Find(const QString &title)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<THelpWindow *>(w); help && help->windowTitle() == title)
            return help;
    return nullptr;
}

QString THelpWindow::TopicFor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        for (const auto &t : kTopics)
            if (w->objectName() == QLatin1String(t.window)) return QLatin1String(t.topic);
    return QString();
}
