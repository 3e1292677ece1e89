#include "tfsetport.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "comports.h"
#include "linkmessages.h"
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

#include <algorithm>

namespace
{

TfSetPort::TPortSource &Source()
{
    static TfSetPort::TPortSource source;
    return source;
}

QVector<TPortInfo> Ports()
{
    return Source() ? Source()() : ListPorts();
}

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
    lbPortInfo = new QLabel(this);
    lbPortInfo->setObjectName(QStringLiteral("lbPortInfo"));
    lbPortInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbPortInfo->setWordWrap(true);
    SetTag(lbPortInfo, -2);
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
    layout->addWidget(lbPortInfo);
    layout->addWidget(gbCom);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbCom, &QComboBox::editTextChanged, this, [this] {
        UpdateOk();
        ShowPortInfo();
    });
}

void TfSetPort::SetPortSource(TPortSource source)
{
    Source() = std::move(source);
}

QVector<TPortInfo> TfSetPort::PresentPorts()
{
    return Ports();
}

QStringList TfSetPort::PortChoices()
{
    QStringList ids;
    for (const TPortInfo &p : Ports())
        ids << p.Id();
    return ids + TVirtualPorts::Names();
}

QString TfSetPort::PortLabel(const TPortInfo &port)
{
    const TLanguage &lang = App().Lang;
    QStringList parts{port.Name};
    for (const QString &about : {port.Description, port.UsbId})
        if (!about.isEmpty() && !parts.contains(about)) parts << about;
    if (port.NoPermission) parts << lang.PortNoAccess;
    if (port.Busy)
        parts << lang.PortInUse.arg(port.Holder.isEmpty() ? lang.OtherProgram : port.Holder);
    return parts.join(QStringLiteral(" — "));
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
    const QString comPort = App().Doc.All.ComPort;
    m_ports = Ports();
    // A typed path the system does not list (a pseudo-terminal) is shown like the others.
    const auto matches = [&](const TPortInfo &p) { return p.Matches(comPort); };
    if (IsDevicePath(comPort) && std::none_of(m_ports.cbegin(), m_ports.cend(), matches))
        m_ports << DescribePort(comPort);
    cbCom->clear();
    for (const TPortInfo &p : m_ports)
        cbCom->addItem(PortLabel(p), p.Id());
    for (const QString &name : TVirtualPorts::Names())
        cbCom->addItem(name, name);

    // An older choice by system name finds its port under the stable name too.
    int index = -1;
    for (int i = 0; i < m_ports.size() && index < 0; ++i)
        if (m_ports.at(i).Matches(comPort)) index = i;
    if (index < 0) {
        QStringList ids;
        for (int i = 0; i < cbCom->count(); ++i)
            ids << cbCom->itemData(i).toString();
        const QString choice = InitialChoice(ids, comPort);
        index = ids.indexOf(choice);
        if (index < 0) cbCom->setEditText(choice);
    }
    if (index >= 0) cbCom->setCurrentIndex(index);
    UpdateOk();
    ShowPortInfo();
}

QString TfSetPort::ChosenPort() const
{
    const int index = cbCom->currentIndex();
    if (index >= 0 && cbCom->currentText() == cbCom->itemText(index))
        return cbCom->itemData(index).toString();
    return cbCom->currentText().trimmed();
}

void TfSetPort::ShowPortInfo()
{
    const int index = cbCom->currentIndex();
    QStringList lines;
    if (index >= 0 && index < m_ports.size() && cbCom->currentText() == cbCom->itemText(index)) {
        const TPortInfo &p = m_ports.at(index);
        if (!p.StableName.isEmpty()) lines << p.StableName;
        if (!p.Manufacturer.isEmpty()) lines << p.Manufacturer;
        TLinkResult why;
        why.Outcome = TLinkOutcome::PortError;
        why.PortProblem = !p.Exists        ? TPortError::NotFound
                          : p.NoPermission ? TPortError::Permission
                          : p.Busy         ? TPortError::Busy
                                           : TPortError::None;
        if (why.PortProblem != TPortError::None) lines << FailureCause(why, p.Path);
    }
    lbPortInfo->setText(lines.join(QLatin1Char('\n')));
    lbPortInfo->setVisible(!lines.isEmpty());
}

void TfSetPort::Store()
{
    App().Doc.All.ComPort = ChosenPort();
}

void TfSetPort::UpdateOk()
{
    // An empty name would leave the program without any port to talk to.
    btnOk->setEnabled(!ChosenPort().isEmpty());
}
