#pragma once

#include <QTextBrowser>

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
    // The section of the help page (its anchor) about the window that holds `widget`: the
    // nearest window up its parents that has one; empty for the start of the page.
    static QString TopicFor(const QWidget *widget);
};
