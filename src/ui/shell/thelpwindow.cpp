#include "thelpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>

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
