#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TAppSettings;

// The language dialog. OK with another language sets LanguageName and LanguageIndex of the
// settings it is given; the caller reloads the texts and re-translates what stays open.
// objectName "fSetLanguage".
class TfSetLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit TfSetLanguage(TAppSettings &settings, QWidget *parent = nullptr);

    bool Changed() const { return m_changed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadLists();
    void Confirm();

    TAppSettings &m_settings;
    QLabel *m_languageCaption;
    QComboBox *m_languageBox;
    QListWidget *m_fileNames; // the file base names, beside the display names; never shown
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    bool m_changed = false;
    bool m_loaded = false;
};
