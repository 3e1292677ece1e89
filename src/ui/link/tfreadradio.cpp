#include "tfreadradio.h"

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

TfReadRadio::TfReadRadio(QWidget *parent)
    : TRadioDialog("fReadRadio", QStringLiteral("从对讲机读取信息"), 300, parent)
{
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setMinimumWidth(320);
    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    LayOutTransfer(pBar, nullptr, btnOk, btnCancel);

    connect(btnOk, &QPushButton::clicked, this, &TfReadRadio::StartTransfer);
    connect(m_link, &TDialogLink::finished, this, &TfReadRadio::ReadFinished);
}

void TfReadRadio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    m_readOk = false;
    TranslateOnShow(this, false);
    pBar->setRange(0, 100);
    pBar->setValue(0);
    QTimer::singleShot(0, this, [this] { RefuseUnopenablePort(btnOk); });
}

void TfReadRadio::StartTransfer()
{
    btnOk->setEnabled(false);
    pBar->setValue(0);
    m_link->Start(Port(), std::make_unique<TReadJob>());
}

void TfReadRadio::ReadFinished(const TLinkResult &result)
{
    if (!result.Ok()) {
        ReadFailed(result);
        return;
    }
    m_result = result;
    pBar->setValue(pBar->maximum());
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
    if (message.OffersRetry() || result.Outcome == TLinkOutcome::PortError) btnOk->setEnabled(true);
    if (!message.Shown()) return;
    if (Tell(message) == MsgRetry) StartTransfer();
}
