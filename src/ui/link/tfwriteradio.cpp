#include "tfwriteradio.h"

#include "common/named.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "linkbackup.h"
#include "linkmessages.h"
#include "memorymap.h"
#include "radioimage.h"
#include "tapp.h"
#include "tdialoglink.h"
#include "treadjob.h"
#include "twritejob.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

TfWriteRadio::TfWriteRadio(TDocument &doc, QWidget *parent)
    : TRadioDialog("fWriteRadio", QStringLiteral("向对讲机写数据"),
                   TDialogLink::Timing().TransferCloseDelay, doc, parent)
{
    m_progress = Named(new QProgressBar(this), "pBar");
    m_progress->setMinimumWidth(320);
    m_verifyBox = Named(new QCheckBox(QStringLiteral("写入后校验"), this), "chVerify");
    m_verifyBox->setChecked(true);
    m_okButton = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk");
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");

    LayOutTransfer(m_progress, m_verifyBox, m_okButton, m_cancelButton);

    connect(m_okButton, &QPushButton::clicked, this, &TfWriteRadio::StartTransfer);
    connect(m_link, &TDialogLink::modelQuestion, this, &TfWriteRadio::AskModel);
    connect(m_link, &TDialogLink::finished, this, &TfWriteRadio::Finished);
}

void TfWriteRadio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    TranslateOnShow(this, m_doc.All, false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    QTimer::singleShot(0, this, [this] { RefuseUnopenablePort(m_okButton); });
}

void TfWriteRadio::StartTransfer()
{
    m_okButton->setEnabled(false);
    m_progress->setValue(0);
    // Built here, on the user's side, before anything is sent: the worker never touches
    // the document. Encoding also rebuilds the document's two channel maps.
    const auto image = MemoryMap::Encode(m_doc);
    if (!image) {
        TLinkResult bad;
        bad.Outcome = TLinkOutcome::BadDocument;
        Failed(bad);
        return;
    }
    m_model = m_doc.All.CurrentModel;
    m_image = *image;
    m_stage = Stage::Writing;
    m_link->Start(Port(), std::make_unique<TWriteJob>(*m_model, m_image, TModelPolicy::Ask));
}

void TfWriteRadio::AskModel(const QString &)
{
    m_link->AnswerModelQuestion(ShowMsg(App().Lang.Confirmation, ForceWriteQuestion(), MsgYesNo) ==
                                MsgYes);
}

void TfWriteRadio::Finished(const TLinkResult &result)
{
    if (m_stage == Stage::Verifying)
        VerifyDone(result);
    else
        WriteDone(result);
}

void TfWriteRadio::WriteDone(const TLinkResult &result)
{
    if (!result.Ok()) {
        Failed(result);
        return;
    }
    KeepWriteBackup(m_doc.All, m_image);
    if (!m_verifyBox->isChecked()) {
        WriteFinished(true);
        return;
    }
    m_stage = Stage::Verifying;
    m_progress->setValue(0);
    m_link->Start(Port(), std::make_unique<TReadJob>(TReadJob::TPurpose::Verify));
}

void TfWriteRadio::VerifyDone(const TLinkResult &result)
{
    if (!result.Ok()) {
        // The write went through but nobody knows what the radio holds: not a success.
        m_stage = Stage::Idle;
        Tell(TLinkMessage{QStringLiteral("ComError"), MsgInfo, FailureCause(result, Port())});
        WriteFinished(false);
        return;
    }
    if (const int differs = FirstWriteDifference(*m_model, m_image, result.Image); differs >= 0) {
        m_stage = Stage::Idle;
        const QString address =
            QStringLiteral("0x") +
            QString::number(differs, 16).rightJustified(4, QLatin1Char('0')).toUpper();
        Tell(TLinkMessage{
            QStringLiteral("VerifyError"), MsgInfo,
            App().Lang.VerifyAt.arg(address, MemoryMap::DescribeAddress(*m_model, differs))});
        WriteFinished(false);
        return;
    }
    WriteFinished(true);
}

void TfWriteRadio::Failed(const TLinkResult &result)
{
    m_stage = Stage::Idle;
    const TLinkMessage message = FailureMessage(TLinkDialog::Write, result, Port());
    switch (result.Outcome) {
    case TLinkOutcome::ModelUnknown:
    case TLinkOutcome::ModelDiffers:
    case TLinkOutcome::ModelSameSize:
        // A radio that must not take this document: OK stays off, the user closes.
        break;
    default:
        m_okButton->setEnabled(true);
        break;
    }
    if (!message.Shown()) return;
    if (Tell(message) == MsgRetry) StartTransfer();
}

void TfWriteRadio::WriteFinished(bool ok)
{
    m_stage = Stage::Idle;
    if (ok) {
        Tell(QStringLiteral("WriteOk"), MsgInfo);
        m_progress->setValue(m_progress->minimum());
    }
    m_okButton->setEnabled(true);
}
