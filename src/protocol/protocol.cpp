/*
 * Builds read and write commands: the command byte, the address high byte first, then a one-byte
 * length, with a write's data after it.
 */
#include "protocol.h"

namespace Protocol
{

QByteArray ReadCommand(int address)
{
    QByteArray c;
    c.append(char(Read));
    c.append(char((address >> 8) & 0xFF));
    c.append(char(address & 0xFF));
    c.append(char(BlockLength));
    return c;
}

QByteArray WriteCommand(int address, const QByteArray &data)
{
    QByteArray c;
    c.append(char(Write));
    c.append(char((address >> 8) & 0xFF));
    c.append(char(address & 0xFF));
    c.append(char(data.size()));
    c.append(data);
    return c;
}

} // namespace Protocol
