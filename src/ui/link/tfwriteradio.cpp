#include "tfwriteradio.h"

#include "common/named.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "linkbackup.h"
#include "linkmessages.h"
#include "memorymap.h"
#include "radioimage.h"
#include "shopurl.h"
#include "tapp.h"
#include "tdialoglink.h"
#include "treadjob.h"
#include "twritejob.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

TfWriteRadio::TfWriteRadio(TDocument &doc, const TAppSettings &settings, QWidget *parent)
    : TRadioDialog("fWriteRadio", QStringLiteral("向对讲机写数据"),
                   TDialogLink::Timing().TransferCloseDelay, doc, settings, parent)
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
    connect(m_link, &TDialogLink::identified, this, &TfWriteRadio::Identified);
    connect(m_link, &TDialogLink::finished, this, &TfWriteRadio::Finished);
    SetShopUrl(QString());
}

void TfWriteRadio::SetShopUrl(const QString &url)
{
    m_shopUrl = ChosenShopUrl(url, false);
}

void TfWriteRadio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    TranslateOnShow(this, m_settings, false);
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
    OpenShop();
    // The record names the radio by its serial number: the write asks for it as well.
    StartWrite(m_recorder.Active());
}

void TfWriteRadio::StartWrite(bool identify)
{
    m_stage = Stage::Writing;
    m_progress->setValue(0);
    m_link->Start(Port(), std::make_unique<TWriteJob>(*m_model, m_image, TModelPolicy::Ask,
                                                      identify ? TWriteIdentity::Full
                                                               : TWriteIdentity::ModelOnly));
}

// The radio passed the model check; the record hears of the write before its first record.
// A record that cannot take it does not stop the write: the user hears why afterwards.
void TfWriteRadio::Identified(const TLinkResult &identity)
{
    m_recorder.Identified(identity);
    Record(QStringLiteral("writing"));
    m_link->AnswerIdentified(m_image);
}

// Opened afresh for every write, so that a record that is back takes this write (and what
// the spool kept) at once.
void TfWriteRadio::OpenShop()
{
    m_shop.reset();
    m_recorder = TShopRecorder();
    m_shopTrouble.clear();
    m_shopSpooled = false;
    if (m_shopUrl.isEmpty()) return;
    const QString station = ShopStation();
    QString why, unparsed;
    m_shop = TShopStore::Open(m_shopUrl, why);
    if (m_shop) {
        m_recorder = TShopRecorder(m_shop.get(), station, Port());
    } else if (const auto url = ParseShopUrl(m_shopUrl, unparsed)) {
        m_recorder = TShopRecorder(*url, why, station, Port());
    } else {
        // Nowhere to keep anything: the write goes ahead and the user hears why.
        m_shopTrouble = why;
    }
    m_recorder.Image(m_image);
}

void TfWriteRadio::Record(const QString &event, const QString &cause)
{
    const TShopOutcome out = m_recorder.Record(event, cause);
    if (out.Recorded || !m_shopTrouble.isEmpty()) return;
    m_shopTrouble = out.Spooled ? out.Why + QStringLiteral("\n") + out.SpoolFile
                                : out.Why + QStringLiteral("\n") + out.SpoolWhy;
    m_shopSpooled = out.Spooled;
}

void TfWriteRadio::TellShopTrouble()
{
    if (m_shopTrouble.isEmpty()) return;
    const QString cause = m_shopTrouble;
    m_shopTrouble.clear();
    Tell(TLinkMessage{m_shopSpooled ? QStringLiteral("ShopKept") : QStringLiteral("ShopLost"),
                      MsgInfo, cause});
}

void TfWriteRadio::AskModel(const QString &)
{
    m_link->AnswerModelQuestion(ShowMsg(App().Lang.Confirmation, ForceWriteQuestion(), MsgYesNo) ==
                                MsgYes);
}

void TfWriteRadio::Finished(const TLinkResult &result)
{
    switch (m_stage) {
    case Stage::Verifying:
        VerifyDone(result);
        return;
    default:
        WriteDone(result);
        return;
    }
}

void TfWriteRadio::WriteDone(const TLinkResult &result)
{
    if (!result.Ok()) {
        // A radio that never told who it is is not named in the record; one refused for its
        // model is.
        if (result.Identified) {
            m_recorder.Identified(result.Identity());
            Record(QStringLiteral("failed"), FailureCause(result, Port()));
        }
        Failed(result);
        return;
    }
    KeepWriteBackup(m_doc.All, m_image);
    Record(QStringLiteral("written"));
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
        Record(QStringLiteral("failed"), FailureCause(result, Port()));
        TellShopTrouble();
        Tell(TLinkMessage{QStringLiteral("ComError"), MsgInfo, FailureCause(result, Port())});
        WriteFinished(false);
        return;
    }
    if (const int differs = FirstWriteDifference(*m_model, m_image, result.Image); differs >= 0) {
        m_stage = Stage::Idle;
        const QString address =
            QStringLiteral("0x") +
            QString::number(differs, 16).rightJustified(4, QLatin1Char('0')).toUpper();
        const QString where =
            App().Lang.VerifyAt.arg(address, MemoryMap::DescribeAddress(*m_model, differs));
        Record(QStringLiteral("failed"), where);
        TellShopTrouble();
        Tell(TLinkMessage{QStringLiteral("VerifyError"), MsgInfo, where});
        WriteFinished(false);
        return;
    }
    Record(QStringLiteral("verified"));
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
    TellShopTrouble();
    if (!message.Shown()) return;
    if (Tell(message) == MsgRetry) StartTransfer();
}

void TfWriteRadio::WriteFinished(bool ok)
{
    m_stage = Stage::Idle;
    TellShopTrouble();
    if (ok) {
        Tell(QStringLiteral("WriteOk"), MsgInfo);
        m_progress->setValue(m_progress->minimum());
    }
    m_okButton->setEnabled(true);
}
