#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Where the shop record is (Settings ▸ Shop record): empty for the default SQLite file, or a
// "sqlite:PATH" or "postgresql://user@host:port/db" URI, never with a password in it. Test
// opens the record and says how it went. objectName "fShopSetting".
class TfShopSetting : public QDialog
{
    Q_OBJECT
public:
    explicit TfShopSetting(const QString &url, QWidget *parent = nullptr);

    QString Url() const;
    // Opens the record named in the field; the text shown in `lbShopState`.
    QString Test();

private:
    void Confirm();

    QLabel *m_caption;
    QLineEdit *m_edit;
    QLabel *m_hint;
    QLabel *m_state;
    QPushButton *m_testButton;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
