/*
 * Reads the radio's whole memory when OK is pressed. StartTransfer turns OK off and runs a read
 * job on the link, and the link's finished signal reaches ReadFinished. A success keeps the result
 * and a backup, sets m_readOk and closes the dialog as accepted. A failure goes to ReadFailed,
 * which turns OK back on when a retry makes sense.
 */
#include "tfreadradio.h"

#include "common/named.h"
#include "common/showmsg.h"
#include "common/translateform.h"
#include "linkbackup.h"
#include "linkmessages.h"
#include "tdialoglink.h"
#include "treadjob.h"

#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

TfReadRadio::TfReadRadio(TDocument &doc, const TAppSettings &settings, QWidget *parent)
    : TRadioDialog("fReadRadio", QStringLiteral("从对讲机读取信息"),
                   TDialogLink::Timing().TransferCloseDelay, doc, settings, parent)
{
    m_progress = Named(new QProgressBar(this), "pBar");
    m_progress->setMinimumWidth(320);
    m_okButton = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk");
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");

    LayOutTransfer(m_progress, nullptr, m_okButton, m_cancelButton);

    connect(m_okButton, &QPushButton::clicked, this, &TfReadRadio::StartTransfer);
    connect(m_link, &TDialogLink::finished, this, &TfReadRadio::ReadFinished);
}

void TfReadRadio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // This is reset on each show so that an earlier successful read is not reported again.
    m_readOk = false;
    TranslateOnShow(this, m_settings, false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // The port check runs once the dialog is on screen; its result is applied to the OK button.
    QTimer::singleShot(0, this, [this] { RefuseUnopenablePort(m_okButton); });
}

void TfReadRadio::StartTransfer()
{
    // OK stays off while a read runs, so a second read cannot start; ReadFailed turns it back on.
    m_okButton->setEnabled(false);
    m_progress->setValue(0);
    m_link->Start(Port(), std::make_unique<TReadJob>());
}

void TfReadRadio::ReadFinished(const TLinkResult &result)
{
    if (!result.Ok()) {
        ReadFailed(result);
        return;
    }
    m_result = result;
    m_progress->setValue(m_progress->maximum());
    // The backup is kept before the user is told, and before ReadOk turns true.
    KeepReadBackup(result);
    Tell(QStringLiteral("ReadOk"), MsgInfo);
    m_readOk = true;
    CloseSoon(Accepted);
}

void TfReadRadio::ReadFailed(const TLinkResult &result)
{
    const TLinkMessage message = FailureMessage(TLinkDialog::Read, result, Port());
    // A silent radio or a broken line can be tried again; so can a port that was taken.
    // A wrong model or a refused acknowledge leaves only closing.
    if (message.OffersRetry() || result.Outcome == TLinkOutcome::PortError)
        m_okButton->setEnabled(true);
    if (!message.Shown()) return;
    // Retry starts a new read at once, without waiting for OK.
    if (Tell(message) == MsgRetry) StartTransfer();
}
