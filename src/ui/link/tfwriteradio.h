#pragma once

#include "record.h"
#include "shoprecorder.h"
#include "tradiodialog.h"

#include <QVector>

#include <memory>

class QCheckBox;
class QProgressBar;
class QPushButton;
class TMacType;
struct TLinkResult;

// The write dialog: OK wakes the radio, checks its model and writes the current document
// into it; with m_verifyBox the radio is read back and must hold every record written. The
// dialog stays open for another write. With a shop record named (SetShopUrl, else NQ_SHOP)
// the write session identifies the radio in full (its serial number names it there) and
// every step of the write is recorded, `writing` before the first record leaves.
class TfWriteRadio : public TRadioDialog
{
    Q_OBJECT
public:
    TfWriteRadio(TDocument &doc, const TAppSettings &settings, QWidget *parent = nullptr);
    // The shop record the settings name; empty leaves NQ_SHOP's (or none).
    void SetShopUrl(const QString &url);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Stage { Idle, Writing, Verifying };

    void StartTransfer();
    void AskModel(const QString &radioCode);
    void Identified(const TLinkResult &identity);
    void Finished(const TLinkResult &result);
    void WriteDone(const TLinkResult &result);
    void VerifyDone(const TLinkResult &result);
    void Failed(const TLinkResult &result);
    void WriteFinished(bool ok);
    void StartWrite(bool identify);
    void OpenShop();
    void Record(const QString &event, const QString &cause = QString());
    void TellShopTrouble();

    QProgressBar *m_progress;
    QCheckBox *m_verifyBox;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    Stage m_stage = Stage::Idle;
    const TMacType *m_model = nullptr;
    QVector<TRecord> m_image; // what this write sends, for the backup and the verify
    QString m_shopUrl;
    std::unique_ptr<TShopStore> m_shop; // open for one write
    TShopRecorder m_recorder;
    QString m_shopTrouble; // what the user has yet to be told about the record, once a write
    bool m_shopSpooled = false;
};
