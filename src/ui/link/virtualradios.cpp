/*
 * Chooses the folder where virtual radios persist their memory, and creates it.
 */
#include "virtualradios.h"

#include "tvirtualports.h"

#include <QDir>
#include <QStandardPaths>

QString VirtualRadioStateDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("nqprg/virtual"));
}

QString KeepVirtualRadiosBetweenRuns()
{
    TVirtualPorts &ports = TVirtualPorts::Instance();
    // When the variable is set, the ports keep the folder they already hold.
    if (qEnvironmentVariableIsEmpty("NQ_VIRTUAL_STATE_DIR"))
        ports.SetStateDir(VirtualRadioStateDir());
    // mkpath also creates the missing parent folders, and it succeeds when the folder already
    // exists.
    QDir().mkpath(ports.StateDir());
    return ports.StateDir();
}
