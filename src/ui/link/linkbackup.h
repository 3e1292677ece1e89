#pragma once

#include "record.h"

#include <QVector>

class TALL;
struct TLinkResult;

// Copies of what went to and came from a radio, so that a bad transfer can be undone from
// a file. A copy that cannot be kept costs the transfer nothing; it is only logged.
void KeepReadBackup(const TLinkResult &read);
void KeepWriteBackup(const TALL &all, const QVector<TRecord> &image);
