/*
 * Shows a read-only form with four fields for the radio's identity. Showing the dialog from the
 * program translates it and queues Start, which runs an identify job on the dialog's link. The
 * link's finished signal reaches Finished. On success Finished fills the fields; on failure it
 * shows the failure message and, depending on the answer and the outcome, starts again or closes.
 */
#include "tfmodelinfo.h"

#include "common/named.h"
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

// A read-only field, at least 220 pixels wide, for a value the radio reports.
QLineEdit *Field(QWidget *parent, const char *name)
{
    auto *e = Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setMinimumWidth(220);
    return e;
}

QLabel *Caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = Named(new QLabel(text, parent), name);
    // The buddy ties each caption to the field beside it in the form.
    l->setBuddy(buddy);
    return l;
}

} // namespace

TfModelInfo::TfModelInfo(TDocument &doc, const TAppSettings &settings, QWidget *parent)
    : TRadioDialog("fModelInfo", QStringLiteral("对讲机信息"), TDialogLink::Timing().InfoCloseDelay,
                   doc, settings, parent)
{
    m_modelField = Field(this, "eModel");
    m_bandField = Field(this, "eFreq");
    m_serialField = Field(this, "eCode");
    m_versionField = Field(this, "eVersion");
    m_modelCaption = Caption(this, "lbModel", QStringLiteral("机型类型："), m_modelField);
    m_bandCaption = Caption(this, "lbFreq", QStringLiteral("频率："), m_bandField);
    m_serialCaption = Caption(this, "lbCode", QStringLiteral("序号："), m_serialField);
    m_versionCaption = Caption(this, "lbVersion", QStringLiteral("版本："), m_versionField);
    m_okButton = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk");
    m_okButton->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(m_modelCaption, m_modelField);
    form->addRow(m_bandCaption, m_bandField);
    form->addRow(m_serialCaption, m_serialField);
    form->addRow(m_versionCaption, m_versionField);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_link, &TDialogLink::finished, this, &TfModelInfo::Finished);
}

void TfModelInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; only a show made by the program starts an identification, so bringing the window
    // back does not wake the radio again.
    if (event->spontaneous()) return;
    TranslateOnShow(this, m_settings, false);
    // A zero-delay timer lets the show finish, so the dialog is painted before the link starts.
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
    // A failure whose message is not shown ends here, and the dialog stays open.
    if (!message.Shown()) return;
    const int answer = Tell(message);
    // When a retry is offered, Retry runs the whole identification again and any other answer
    // closes the dialog as rejected. Without that offer, only a port error closes the dialog;
    // other failures leave it open with empty fields.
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
    m_modelField->setText(result.ModelName);
    m_bandField->setText(result.BandText);
    m_serialField->setText(result.SerialNumber);
    m_versionField->setText(result.Version);
}
