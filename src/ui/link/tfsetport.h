#pragma once

#include "comports.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAppSettings;

// The port dialog: every serial port the system has, with what it says about itself and why
// this user cannot use it now, then the virtual radios; a device path typed in (a
// pseudo-terminal, a /dev/serial/by-id link) is taken as well. OK stores the choice into
// the settings' ComPort: a port's stable name when it has one.
class TfSetPort : public QDialog
{
    Q_OBJECT
public:
    explicit TfSetPort(TAppSettings &settings, QWidget *parent = nullptr);

    // What the list offers, as stored: the present ports, then the virtual ones.
    static QStringList PortChoices();
    // The present ports, from the same source.
    static QVector<TPortInfo> PresentPorts();
    // A port as the list shows it: name, what it is, its problems in the current language.
    static QString PortLabel(const TPortInfo &port);
    // Where the list comes from; tests give their own ports, empty restores the system's.
    using TPortSource = std::function<QVector<TPortInfo>()>;
    static void SetPortSource(TPortSource source);
    // The entry a list shows for the configured port: that port when the list has it or it
    // is a device path, else the first entry (an empty text for an empty list).
    static QString InitialChoice(const QStringList &choices, const QString &comPort);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Load();
    void Store();
    void UpdateOk();
    void ShowPortInfo();
    QString ChosenPort() const;

    TAppSettings &m_settings;
    QLabel *m_portCaption;
    QComboBox *m_portBox;
    QLabel *m_portInfo; // the chosen port's stable name and advice
    QGroupBox *m_oldPorts;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QVector<TPortInfo> m_ports;
};
