#pragma once

#include <QString>

class QWidget;
class TAppSettings;

// Replaces the texts of one window from a language file, looked up by the window's and its
// widgets' objectNames: "<name>.Caption", "<name>.Hint", "<name>.<n>" for list items and
// grid column titles. A missing file or key leaves the text as it is. Combo boxes are only
// translated with `translateLists`; a Tag of -2 keeps a grid, list or combo box as it is, a
// Tag of -3 translates only the first item of a combo box.
// The language file is that of `settings`: its language in its program folder.
void TranslateForm(QWidget *form, const TAppSettings &settings, bool translateLists);

// For the windows that stay open across a change of language: every text the walk ever
// replaced goes back to its built-in value, then the new language's file is applied. So the
// built-in language returns in full, and a text the new file lacks is not left in the old one.
void RetranslateForm(QWidget *form, const TAppSettings &settings, bool translateLists);

// The same from a language file given by its path (tests, and the walk's own use).
void TranslateFormFromFile(QWidget *form, const QString &languageFile, bool translateLists);

// What every window does when it is shown: translate itself when the language of `settings`
// is not the built-in one.
void TranslateOnShow(QWidget *form, const TAppSettings &settings, bool translateLists);

// Marks a widget as a window of its own for the walk: a form that holds it (the main window
// holds the channel table) leaves it and its widgets to its own section. Dialogs count as
// forms without being marked.
void MarkAsForm(QWidget *form);

// Gives every control of the window that the keyboard reaches an accessible name from its
// caption as the window shows it now (so in the current language): the label that is its
// buddy or stands before it in its layout, the group box it is alone in, else its hint or
// the window's title. A control that names itself (a button's text) or was named on purpose
// is left alone. The translation calls it after each walk, so names follow the language.
void NameControls(QWidget *form);
// A caption as a name: without its keyboard marker ("&Open", "打开(&O)") and closing colon.
QString CaptionName(QString text);
