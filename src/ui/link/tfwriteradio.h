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
// into it; with chVerify the radio is read back and must hold every record written. The
// dialog stays open for another write.
class TfWriteRadio : public TRadioDialog
{
    Q_OBJECT
public:
    explicit TfWriteRadio(QWidget *parent = nullptr);

    QProgressBar *pBar;
    QCheckBox *chVerify;
    QPushButton *btnOk;
    QPushButton *btnCancel;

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

    Stage m_stage = Stage::Idle;
    const TMacType *m_model = nullptr;
    QVector<TRecord> m_image; // what this write sends, for the backup and the verify
};
