/*
 * Finds and shows help for the program. A window's help section is looked up by its objectName in
 * a fixed table. The page is chosen from files beside the program and built-in resources. ShowAt
 * prefers the compiled help file opened by the desktop; otherwise it reuses or creates one
 * THelpWindow, either found by its title or as the child of the modal window in front. F1 is
 * caught by an event filter installed on the whole application, which turns the focused widget
 * into a topic and hands it to a callback.
 */
#include "thelpwindow.h"

#include "tappsettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QUrl>

#include <iterator>

namespace
{

// Window objectName -> anchor of its section in the help pages.
const struct {
    // Several windows share one anchor; a window not listed falls back to the nearest listed
    // parent.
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

// Its parent is the owner given to InstallHelpKey, so it is deleted with the owner, and Qt drops a
// deleted event filter.
class THelpKey : public QObject
{
public:
    THelpKey(QObject *owner, std::function<void(const QString &)> show)
        : QObject(owner), m_show(std::move(show))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a plain F1 counts; with Shift, Ctrl or any other modifier the key passes on
        // untouched.
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // F1 inside the help window itself is left to the browser.
        if (!widget || qobject_cast<THelpWindow *>(widget->window())) return false;
        // The key goes to the widget with the focus first.
        m_show(THelpWindow::TopicFor(widget));
        // Returning true consumes the key, so the focused widget never sees this F1.
        return true;
    }

private:
    std::function<void(const QString &)> m_show;
};

} // namespace

THelpWindow::THelpWindow(QWidget *parent) : QTextBrowser(parent)
{
    // The flag makes it a window of its own even with a parent.
    setWindowFlag(Qt::Window);
    // A closed help window is destroyed, so Find and findChild no longer return it.
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(true);
    resize(640, 560);
}

QString THelpWindow::PageFor(const QString &programPath, const QString &helpBase,
                             const QString &languageName)
{
    // For example, HelpBase "Help" and language "English" give "Help_English.html".
    const QString name = helpBase + QLatin1Char('_') + languageName + QStringLiteral(".html");
    const QStringList candidates = {
        QDir(programPath).filePath(name),
        QStringLiteral(":/help/") + name,
        QStringLiteral(":/help/NQ_") + languageName + QStringLiteral(".html"),
        QStringLiteral(":/help/NQ_Chinese.html"),
    };
    for (const QString &page : candidates)
        if (QFile::exists(page)) return page;
    // When no candidate exists, the built-in Chinese page is returned anyway.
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
    // The walk goes from the widget up its parents, and the first objectName in the table wins; a
    // spin box inside fToneOption gives "edit".
    for (const QWidget *w = widget; w; w = w->parentWidget())
        for (const auto &t : kTopics)
            if (w->objectName() == QLatin1String(t.window)) return QLatin1String(t.topic);
    return QString();
}

QString THelpWindow::Title(const TAppSettings &settings)
{
    return settings.HelpBase + QStringLiteral("_Help");
}

void THelpWindow::ShowAt(const TAppSettings &settings, const QString &topic, QWidget *mainWindow)
{
    const QString title = Title(settings);
    // A modal window blocks every window but its own: the help over it is its child.
    QWidget *owner = QApplication::activeModalWidget();
    // While a modal window is up, only a help window that is its child is reused; otherwise a new
    // one is made under it.
    THelpWindow *help = owner ? owner->findChild<THelpWindow *>() : Find(title);
    if (!help) {
        const QString chm = settings.ProgramPath + settings.HelpBase + QLatin1Char('_') +
                            settings.LanguageName + QStringLiteral(".chm");
        // The compiled help is used only with no modal window up and only when the desktop opens
        // it; if opening fails, the built-in window is used instead.
        if (!owner && QFile::exists(chm) && QDesktopServices::openUrl(QUrl::fromLocalFile(chm)))
            return;
        help = new THelpWindow(owner ? owner : mainWindow);
        help->setWindowTitle(title);
    }
    help->ShowPage(settings, topic);
    help->show();
    help->raise();
    help->activateWindow();
}

void THelpWindow::ShowPage(const TAppSettings &settings, const QString &topic)
{
    const QString page = PageFor(settings.ProgramPath, settings.HelpBase, settings.LanguageName);
    // Resource paths such as ":/help/x.html" become "qrc:/help/x.html"; other paths become file
    // URLs.
    QUrl url = page.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + page)
                                                 : QUrl::fromLocalFile(page);
    // The page of the language now in use, at the section asked for or the one being read.
    const QUrl shown = source();
    // With no topic and the same page already shown, nothing is reloaded and the reading position
    // stays.
    if (topic.isEmpty() && shown.adjusted(QUrl::RemoveFragment) == url) return;
    // After a language switch while "#edit" is shown, the new page opens at "#edit".
    url.setFragment(topic.isEmpty() ? shown.fragment() : topic);
    setSource(url);
}

void THelpWindow::InstallHelpKey(QObject *owner, std::function<void(const QString &)> show)
{
    // Installed on the application object, the filter sees key presses for every object.
    qApp->installEventFilter(new THelpKey(owner, std::move(show)));
}
