/*
 * Base of the radio transfer dialogs, holding the link session, the document, the settings and a
 * single-shot close timer. Every way of closing ends in done(), which stops the timer, lets the
 * subclass run Closing() and then stops the session. CloseSoon() stores the result and arms the
 * timer. RefuseUnopenablePort() is meant to run once the dialog is visible.
 */
#include "tradiodialog.h"

#include "common/named.h"
#include "common/showmsg.h"
#include "linkmessages.h"
#include "tapp.h"
#include "tappsettings.h"
#include "tdialoglink.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TRadioDialog::TRadioDialog(const char *formName, const QString &caption, int closeDelay,
                           TDocument &doc, const TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_link(new TDialogLink(this)), m_doc(doc), m_settings(settings),
      m_closeTimer(Named(new QTimer(this), "CloseTime"))
{
    setObjectName(QLatin1String(formName));
    setWindowTitle(caption);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(closeDelay);
    // The result is read when the timer fires, so the last CloseSoon call before then decides it.
    connect(m_closeTimer, &QTimer::timeout, this, [this] { done(m_closeResult); });
}

TRadioDialog::~TRadioDialog()
{
    // Covers a dialog destroyed without passing through done().
    m_link->Stop();
}

void TRadioDialog::done(int result)
{
    // Stopping the timer first keeps a pending CloseSoon from calling done() a second time after
    // the dialog has closed.
    m_closeTimer->stop();
    Closing();
    m_link->Stop();
    QDialog::done(result);
}

int TRadioDialog::Tell(const QString &key, int kind)
{
    return ShowMsg(App().Lang.Confirmation, MessageText(key), kind);
}

int TRadioDialog::Tell(const TLinkMessage &message)
{
    return ShowMsg(App().Lang.Confirmation, MessageText(message), message.Kind);
}

void TRadioDialog::CloseSoon(int result)
{
    m_closeResult = result;
    // Calling this again restarts the delay.
    m_closeTimer->start();
}

QString TRadioDialog::Port() const
{
    return m_settings.ComPort;
}

void TRadioDialog::RefuseUnopenablePort(QPushButton *ok)
{
    TLinkResult why;
    // CanOpen fills `why` with the failure, which becomes the cause shown under the message.
    if (TDialogLink::CanOpen(Port(), &why)) return;
    ok->setEnabled(false);
    TLinkMessage message{QStringLiteral("LPortError"), MsgInfo, FailureCause(why, Port())};
    Tell(message);
    CloseSoon(Rejected);
}

void TRadioDialog::LayOutTransfer(QProgressBar *bar, QWidget *leading, QPushButton *ok,
                                  QPushButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    if (leading) buttons->addWidget(leading);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    // The dialog takes the layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(bar);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the maximum follows the session; the bar's minimum stays as it is.
    connect(m_link, &TDialogLink::progressRange, bar, &QProgressBar::setMaximum);
    connect(m_link, &TDialogLink::progress, bar, &QProgressBar::setValue);
}
