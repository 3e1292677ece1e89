#include "tfmodelinfo.h"

#include "common/showmsg.h"
#include "common/translateform.h"
#include "linkmessages.h"
#include "tdialoglink.h"
#include "tidentifyjob.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

QLineEdit *Field(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setMinimumWidth(220);
    return e;
}

QLabel *Caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(buddy);
    return l;
}

} // namespace

TfModelInfo::TfModelInfo(QWidget *parent)
    : TRadioDialog("fModelInfo", QStringLiteral("对讲机信息"), 100, parent)
{
    eModel = Field(this, "eModel");
    eFreq = Field(this, "eFreq");
    eCode = Field(this, "eCode");
    eVersion = Field(this, "eVersion");
    lbModel = Caption(this, "lbModel", QStringLiteral("机型类型："), eModel);
    lbFreq = Caption(this, "lbFreq", QStringLiteral("频率："), eFreq);
    lbCode = Caption(this, "lbCode", QStringLiteral("序号："), eCode);
    lbVersion = Caption(this, "lbVersion", QStringLiteral("版本："), eVersion);
    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(lbModel, eModel);
    form->addRow(lbFreq, eFreq);
    form->addRow(lbCode, eCode);
    form->addRow(lbVersion, eVersion);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_link, &TDialogLink::finished, this, &TfModelInfo::Finished);
}

void TfModelInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    TranslateOnShow(this, false);
    QTimer::singleShot(0, this, &TfModelInfo::Start);
}

void TfModelInfo::Start()
{
    m_link->Start(Port(), std::make_unique<TIdentifyJob>());
}

void TfModelInfo::Finished(const TLinkResult &result)
{
    if (result.Ok()) {
        Show(result);
        return;
    }
    const TLinkMessage message = FailureMessage(TLinkDialog::Identify, result, Port());
    if (!message.Shown()) return;
    const int answer = Tell(message);
    if (message.OffersRetry()) {
        if (answer == MsgRetry)
            Start();
        else
            CloseSoon(Rejected);
    } else if (result.Outcome == TLinkOutcome::PortError) {
        CloseSoon(Rejected);
    }
}

void TfModelInfo::Show(const TLinkResult &result)
{
    eModel->setText(result.ModelName);
    eFreq->setText(result.BandText);
    eCode->setText(result.SerialNumber);
    eVersion->setText(result.Version);
}
