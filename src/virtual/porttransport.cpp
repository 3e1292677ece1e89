/*
 * The factory captures the port name by value; checking for a virtual port and making the
 * transport happen only when it runs.
 */
#include "porttransport.h"

#include "tserialtransport.h"
#include "tvirtualports.h"

TTransportFactory TransportFor(const QString &port)
{
    return [port]() -> std::unique_ptr<TTransport> {
        if (TVirtualPorts::IsVirtual(port)) return TVirtualPorts::Instance().Transport(port);
        return std::make_unique<TSerialTransport>(port);
    };
}
