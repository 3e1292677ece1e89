#pragma once

#include <QByteArray>
#include <QList>

// The bytes of every command the test window and the alignment window send, built from the
// protocol table. Functions taking an item or page give nothing (an empty array or list) for
// an index the item does not have, so a caller cannot put a made-up command on the line.
namespace TestCommands
{

QByteArray EntryWord();
QByteArray Identify();
QByteArray Ack();
QByteArray ReadTuning();
QByteArray ReadPoint();
QByteArray TestChannel(int n);
QByteArray Wide();
QByteArray Narrow();
QByteArray Transmit(bool on);
QByteArray End();
// 0x11 0x01, then "E".
QList<QByteArray> Closing();

QByteArray SelectPoint(quint8 code);
QByteArray SetPoint(quint8 code, quint8 value);
QByteArray LeaveItem(quint8 code);
QByteArray StartMeasurement(quint8 code);

// Opening an item in the test window: its test-position code and 0x0D.
QByteArray OpenItem(int item);
// A page change of the alignment window: the page's code and 0x0D (items with one page
// cannot change page).
QByteArray SelectPage(int item, int page);
// A slider move: code, 0x20, value; nothing for the measurement items and for a value
// outside 0..255.
QByteArray SetValue(int item, int page, int value);
// The alignment window's PTT button after it flipped to `transmit`.
QList<QByteArray> AlignmentPtt(int item, bool transmit);
// OK of the alignment window.
QList<QByteArray> AlignmentOk(int item);
// Cancel: writes back the values of `tuningData` (the 62 bytes read before the window
// opened) point by point and ends the item. Nothing when `tuningData` is incomplete, since
// writing back what was never read would overwrite the radio's alignment.
QList<QByteArray> AlignmentCancel(int item, const QByteArray &tuningData);

} // namespace TestCommands
