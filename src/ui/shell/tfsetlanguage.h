#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The language dialog. OK with another language sets LanguageName and LanguageIndex; the
// caller reloads the texts and re-translates what stays open. objectName "fSetLanguage".
class TfSetLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit TfSetLanguage(QWidget *parent = nullptr);

    bool Changed() const { return m_changed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadLists();
    void Confirm();

    QLabel *lbName;
    QComboBox *cbLanguage;
    QListWidget *Language; // the file base names, beside the display names; never shown
    QPushButton *btnOk;
    QPushButton *btnCancel;
    bool m_changed = false;
    bool m_loaded = false;
};
