#pragma once

#include <QTextBrowser>

#include <functional>

class TAppSettings;

// The program's own help window, used when no compiled help file is installed. There is one
// at a time: it is found again by its title, HelpBase + "_Help".
class THelpWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent);

    // The page for a help base name and language: a file beside the program first, then
    // the built-in page of that language, then the built-in Chinese page.
    static QString PageFor(const QString &programPath, const QString &helpBase,
                           const QString &languageName);
    static THelpWindow *Find(const QString &title);
    // The title of the settings' help window: HelpBase + "_Help".
    static QString Title(const TAppSettings &settings);
    // The help at a topic's section (TopicFor), in the settings' language: the compiled help
    // file beside the program when there is one and no modal window is up, else the help
    // window, over the modal window in front or else over `mainWindow`.
    static void ShowAt(const TAppSettings &settings, const QString &topic, QWidget *mainWindow);
    // Turns the window to the settings' language's page, at `topic` when one is given, else at
    // the section being read.
    void ShowPage(const TAppSettings &settings, const QString &topic);
    // F1 anywhere in the program, outside the help window, calls `show` with the topic of the
    // window that has the focus. The key filter lives as long as `owner`.
    static void InstallHelpKey(QObject *owner, std::function<void(const QString &topic)> show);
    // The section of the help page (its anchor) about the window that holds `widget`: the
    // nearest window up its parents that has one; empty for the start of the page.
    static QString TopicFor(const QWidget *widget);
};
