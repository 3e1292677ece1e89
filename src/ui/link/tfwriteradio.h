#pragma once

#include "record.h"
#include "tradiodialog.h"

#include <QVector>

class QCheckBox;
class QProgressBar;
class QPushButton;
class TMacType;
struct TLinkResult;

// The write dialog: OK wakes the radio, checks its model and writes the current document
// into it; with m_verifyBox the radio is read back and must hold every record written. The
// dialog stays open for another write.
class TfWriteRadio : public TRadioDialog
{
    Q_OBJECT
public:
    explicit TfWriteRadio(TDocument &doc, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Stage { Idle, Writing, Verifying };

    void StartTransfer();
    void AskModel(const QString &radioCode);
    void Finished(const TLinkResult &result);
    void WriteDone(const TLinkResult &result);
    void VerifyDone(const TLinkResult &result);
    void Failed(const TLinkResult &result);
    void WriteFinished(bool ok);

    QProgressBar *m_progress;
    QCheckBox *m_verifyBox;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    Stage m_stage = Stage::Idle;
    const TMacType *m_model = nullptr;
    QVector<TRecord> m_image; // what this write sends, for the backup and the verify
};
