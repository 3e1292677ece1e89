#include "tfsetport.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "comports.h"
#include "tapp.h"
#include "tvirtualports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

bool IsDevicePath(const QString &port)
{
    return port.startsWith(QLatin1Char('/'));
}

// Kept for the language files that name COM1..COM20; the list above replaces it.
QGroupBox *OldPortButtons(QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("gbCom"));
    auto *grid = new QGridLayout(box);
    for (int n = 1; n <= 20; ++n) {
        auto *r = new QRadioButton(QStringLiteral("COM%1").arg(n), box);
        r->setObjectName(QStringLiteral("COM%1").arg(n));
        grid->addWidget(r, (n - 1) / 5, (n - 1) % 5);
    }
    box->hide();
    return box;
}

} // namespace

TfSetPort::TfSetPort(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("端口设置"));

    lbCom = new QLabel(QStringLiteral("通信端口："), this);
    lbCom->setObjectName(QStringLiteral("lbCom"));
    cbCom = new QComboBox(this);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    cbCom->setEditable(true);
    cbCom->setInsertPolicy(QComboBox::NoInsert);
    cbCom->setMinimumContentsLength(24);
    // Port names are names: no language changes them.
    SetTag(cbCom, -2);
    lbCom->setBuddy(cbCom);
    gbCom = OldPortButtons(this);

    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *row = new QHBoxLayout;
    row->addWidget(lbCom);
    row->addWidget(cbCom, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addWidget(gbCom);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbCom, &QComboBox::editTextChanged, this, &TfSetPort::UpdateOk);
}

QStringList TfSetPort::PortChoices()
{
    return ListComPorts() + TVirtualPorts::Names();
}

QString TfSetPort::InitialChoice(const QStringList &choices, const QString &comPort)
{
    if (choices.contains(comPort) || IsDevicePath(comPort)) return comPort;
    return choices.value(0);
}

void TfSetPort::showEvent(QShowEvent *event)
{
    TranslateOnShow(this, false);
    Load();
    QDialog::showEvent(event);
}

void TfSetPort::Load()
{
    const QStringList choices = PortChoices();
    cbCom->clear();
    cbCom->addItems(choices);
    const QString choice = InitialChoice(choices, App().Doc.All.ComPort);
    const int index = cbCom->findText(choice, Qt::MatchExactly);
    if (index >= 0)
        cbCom->setCurrentIndex(index);
    else
        cbCom->setEditText(choice);
    UpdateOk();
}

void TfSetPort::Store()
{
    App().Doc.All.ComPort = cbCom->currentText().trimmed();
}

void TfSetPort::UpdateOk()
{
    // An empty name would leave the program without any port to talk to.
    btnOk->setEnabled(!cbCom->currentText().trimmed().isEmpty());
}
