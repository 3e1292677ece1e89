#pragma once

#include <QByteArray>
#include <QtGlobal>

// The programming protocol as both ends speak it: the link sends these commands and the
// virtual radio answers them. Each command and answer length is written here once.
namespace Protocol
{

constexpr char WakeUp[] = "VOLTAXE";
constexpr int WakeUpLength = 7;

constexpr quint8 Ack = 0x06;
// What the radio answers instead of an acknowledge when it refuses to go on.
constexpr quint8 Nak = 0x15;

constexpr quint8 Identify = 0x02;
constexpr int IdentifyAnswer = 8; // bytes 1-4 model code, byte 5 band index

constexpr quint8 Read = 'R';
constexpr int BlockLength = 0x40;
constexpr int ReadAnswerHeader = 4;
constexpr int ReadAnswer = ReadAnswerHeader + BlockLength;

constexpr quint8 Write = 'W';
constexpr int WriteHeader = 4;

constexpr char SerialNumber[] = "NRK";
constexpr int SerialNumberAnswer = 34;
constexpr int SerialNumberAt = 17;
constexpr int SerialNumberLength = 16;

constexpr quint8 Version = 'P';
constexpr int VersionAnswer = 10;

constexpr quint8 End = 'E';

// 9600 baud, 8 data bits, no parity, 2 stop bits: with the start bit, 11 bits a byte.
constexpr int Baud = 9600;
constexpr int BitsPerByte = 11;
constexpr qint64 ByteTimeNs = 1000000000LL * BitsPerByte / Baud;

// "R", address high, address low, block length.
QByteArray ReadCommand(int address);
// "W", address high, address low, data length, data.
QByteArray WriteCommand(int address, const QByteArray &data);

} // namespace Protocol
