/*
 * Lets the user pick the serial port the program talks to. The port list comes from one shared
 * source: a function that tests can install, or the system's own list. Each show runs Load, which
 * fills the editable box: first the present ports, labelled by PortLabel and carrying their Id as
 * data, then the virtual names. Load then selects the stored port. Each edit rechecks OK and
 * refreshes the details of the chosen port. OK stores ChosenPort into the settings.
 */
#include "tfsetport.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "comports.h"
#include "linkmessages.h"
#include "tapp.h"
#include "tappsettings.h"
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

// A function-local static, created on first use and shared by every dialog and by the static
// helpers.
TfSetPort::TPortSource &Source()
{
    static TfSetPort::TPortSource source;
    return source;
}

QVector<TPortInfo> Ports()
{
    // An empty function counts as false, and the system's ports are listed instead.
    return Source() ? Source()() : ListPorts();
}

bool IsDevicePath(const QString &port)
{
    // Any name starting with '/' counts as a device path, for example /dev/ttyUSB0.
    return port.startsWith(QLatin1Char('/'));
}

// Kept for the language files that name COM1..COM20; the list above replaces it.
QGroupBox *OldPortButtons(QWidget *parent)
{
    // Twenty hidden radio buttons, COM1 to COM20, laid out five to a row. For example, COM7 goes
    // to row 1, column 1.
    auto *box = Named(new QGroupBox(parent), "gbCom");
    auto *grid = new QGridLayout(box);
    for (int n = 1; n <= 20; ++n) {
        auto *r = Named(new QRadioButton(QStringLiteral("COM%1").arg(n), box),
                        QStringLiteral("COM%1").arg(n));
        grid->addWidget(r, (n - 1) / 5, (n - 1) % 5);
    }
    box->hide();
    return box;
}

} // namespace

TfSetPort::TfSetPort(TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("端口设置"));

    m_portCaption = Named(new QLabel(QStringLiteral("通信端口："), this), "lbCom");
    m_portBox = Named(new QComboBox(this), "cbCom");
    m_portBox->setEditable(true);
    // The box is editable so that a path can be typed. NoInsert keeps the typed text from becoming
    // a new item, and ChosenPort relies on that to tell typed text apart from a listed entry.
    m_portBox->setInsertPolicy(QComboBox::NoInsert);
    m_portBox->setMinimumContentsLength(24);
    // Port names are names: no language changes them.
    SetTag(m_portBox, -2);
    m_portCaption->setBuddy(m_portBox);
    m_portInfo = Named(new QLabel(this), "lbPortInfo");
    m_portInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_portInfo->setWordWrap(true);
    // The details label gets the same tag as the port box.
    SetTag(m_portInfo, -2);
    m_oldPorts = OldPortButtons(this);

    m_okButton = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk");
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");

    auto *row = new QHBoxLayout;
    row->addWidget(m_portCaption);
    row->addWidget(m_portBox, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addWidget(m_portInfo);
    layout->addWidget(m_oldPorts);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, [this] {
        // The settings change only through OK; Cancel leaves them as they were.
        Store();
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // In an editable box, this signal fires both when the user types and when a different entry is
    // selected.
    connect(m_portBox, &QComboBox::editTextChanged, this, [this] {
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
    // The same order as the box that Load fills, so a stored choice means the same entry in both.
    return ids + TVirtualPorts::Names();
}

QString TfSetPort::PortLabel(const TPortInfo &port)
{
    const TLanguage &lang = App().Lang;
    QStringList parts{port.Name};
    // The description and USB id are added only when they are not empty and do not repeat a part
    // already there. For example, a description equal to the name is dropped.
    for (const QString &about : {port.Description, port.UsbId})
        if (!about.isEmpty() && !parts.contains(about)) parts << about;
    if (port.NoPermission) parts << lang.PortNoAccess;
    // The port's holder is named when it is known; otherwise the label uses the generic text for
    // another program.
    if (port.Busy)
        parts << lang.PortInUse.arg(port.Holder.isEmpty() ? lang.OtherProgram : port.Holder);
    return parts.join(QStringLiteral(" — "));
}

QString TfSetPort::InitialChoice(const QStringList &choices, const QString &comPort)
{
    // For example, "/dev/pts/3" is kept even when it is not listed, "COM9" missing from the list
    // gives the first choice, and an empty list gives an empty text.
    if (choices.contains(comPort) || IsDevicePath(comPort)) return comPort;
    return choices.value(0);
}

void TfSetPort::showEvent(QShowEvent *event)
{
    // The list is rebuilt before the base class shows the dialog, so what appears is current.
    TranslateOnShow(this, m_settings, false);
    Load();
    QDialog::showEvent(event);
}

void TfSetPort::Load()
{
    const QString comPort = m_settings.ComPort;
    m_ports = Ports();
    // A typed path the system does not list (a pseudo-terminal) is shown like the others.
    const auto matches = [&](const TPortInfo &p) { return p.Matches(comPort); };
    if (IsDevicePath(comPort) && std::none_of(m_ports.cbegin(), m_ports.cend(), matches))
        m_ports << DescribePort(comPort);
    m_portBox->clear();
    for (const TPortInfo &p : m_ports)
        m_portBox->addItem(PortLabel(p), p.Id());
    for (const QString &name : TVirtualPorts::Names())
        m_portBox->addItem(name, name);

    // An older choice by system name finds its port under the stable name too.
    int index = -1;
    // A port whose Matches accepts the stored name is selected first, even when the box lists it
    // under another Id.
    for (int i = 0; i < m_ports.size() && index < 0; ++i)
        if (m_ports.at(i).Matches(comPort)) index = i;
    if (index < 0) {
        QStringList ids;
        for (int i = 0; i < m_portBox->count(); ++i)
            ids << m_portBox->itemData(i).toString();
        const QString choice = InitialChoice(ids, comPort);
        index = ids.indexOf(choice);
        // A choice that no entry carries is shown as typed text. For an empty list, this empty
        // text leaves OK off.
        if (index < 0) m_portBox->setEditText(choice);
    }
    if (index >= 0) m_portBox->setCurrentIndex(index);
    UpdateOk();
    ShowPortInfo();
}

QString TfSetPort::ChosenPort() const
{
    const int index = m_portBox->currentIndex();
    // An unedited entry returns its data, which is the Id. Once the text differs from the entry's
    // own text, the typed text is returned, trimmed.
    if (index >= 0 && m_portBox->currentText() == m_portBox->itemText(index))
        return m_portBox->itemData(index).toString();
    return m_portBox->currentText().trimmed();
}

void TfSetPort::ShowPortInfo()
{
    const int index = m_portBox->currentIndex();
    QStringList lines;
    if (index >= 0 && index < m_ports.size() &&
        m_portBox->currentText() == m_portBox->itemText(index)) {
        const TPortInfo &p = m_ports.at(index);
        if (!p.StableName.isEmpty()) lines << p.StableName;
        if (!p.Manufacturer.isEmpty()) lines << p.Manufacturer;
        TLinkResult why;
        why.Outcome = TLinkOutcome::PortError;
        // Only one problem is reported: a missing port first, then one without permission, then a
        // busy one.
        why.PortProblem = !p.Exists        ? TPortError::NotFound
                          : p.NoPermission ? TPortError::Permission
                          : p.Busy         ? TPortError::Busy
                                           : TPortError::None;
        if (why.PortProblem != TPortError::None) lines << FailureCause(why, p.Path);
    }
    m_portInfo->setText(lines.join(QLatin1Char('\n')));
    // The label is hidden when there is nothing to say, and the fixed-size layout shrinks to fit.
    m_portInfo->setVisible(!lines.isEmpty());
}

void TfSetPort::Store()
{
    m_settings.ComPort = ChosenPort();
}

// This runs on every edit and after each Load.
void TfSetPort::UpdateOk()
{
    // An empty name would leave the program without any port to talk to.
    m_okButton->setEnabled(!ChosenPort().isEmpty());
}
