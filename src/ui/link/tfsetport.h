#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The port dialog: the serial ports present, then the virtual radios; a device path typed
// in (a pseudo-terminal, a /dev/serial/by-id link) is taken as well. OK stores the choice
// into ComPort.
class TfSetPort : public QDialog
{
    Q_OBJECT
public:
    explicit TfSetPort(QWidget *parent = nullptr);

    // What the list offers: the present ports, then the virtual ones.
    static QStringList PortChoices();
    // The entry a list shows for the configured port: that port when the list has it or it
    // is a device path, else the first entry (an empty text for an empty list).
    static QString InitialChoice(const QStringList &choices, const QString &comPort);

    QLabel *lbCom;
    QComboBox *cbCom;
    QGroupBox *gbCom;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Load();
    void Store();
    void UpdateOk();
};
