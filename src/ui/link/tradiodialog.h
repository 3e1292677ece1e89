#pragma once

#include "tdocument.h"

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTimer;
class TAppSettings;
class TDialogLink;
struct TLinkMessage;

// What the read, write and identification dialogs share: the link session of the current
// attempt, the delayed close, the message box and the port they talk to. Closing the
// dialog, however it happens, ends the session first. They work on the document they are
// given and talk to the port of the settings they are given; both outlive them.
class TRadioDialog : public QDialog
{
    Q_OBJECT
public:
    // `closeDelay` is how long a dialog that is done stays up (the user sees the end).
    TRadioDialog(const char *formName, const QString &caption, int closeDelay, TDocument &doc,
                 const TAppSettings &settings, QWidget *parent);
    ~TRadioDialog() override;

    void done(int result) override;

protected:
    // The message of `key` in a box of `kind`, captioned "Confirmation"; the answer.
    static int Tell(const QString &key, int kind);
    // A failure's message with its cause beneath.
    static int Tell(const TLinkMessage &message);
    QString Port() const;
    // Closes the dialog with `result` once m_closeTimer has run out.
    void CloseSoon(int result);
    // Run once the dialog is up, so that the box is shown over it: a port that cannot be
    // opened is told ("LPortError") and the dialog closes without offering `ok`.
    void RefuseUnopenablePort(QPushButton *ok);
    // The transfer dialogs' face: the progress bar following the session above a row of
    // `leading` (may be null), OK and Cancel; Cancel rejects.
    void LayOutTransfer(QProgressBar *bar, QWidget *leading, QPushButton *ok, QPushButton *cancel);
    // Right before the session is ended by closing.
    virtual void Closing() {}

    TDialogLink *m_link;
    TDocument &m_doc;
    const TAppSettings &m_settings;

private:
    QTimer *m_closeTimer;
    int m_closeResult = Rejected;
};
