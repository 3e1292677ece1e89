/*
 * Helpers that turn spaced hex text into a 16-byte TRecord and print one back the same way.
 */
#pragma once

#include "record.h"

#include <QByteArray>
#include <QString>

// Records written as the hex bytes the documentation uses: "00 50 00 46 ...".
inline TRecord Rec(const char *hex)
{
    // Spaces are removed before decoding. Bytes past sixteen are ignored, and missing bytes keep
    // EmptyRecord's values.
    const QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    TRecord r = EmptyRecord();
    for (int i = 0; i < 16 && i < bytes.size(); ++i)
        r[std::size_t(i)] = quint8(bytes.at(i));
    return r;
}

inline QString Hex(const TRecord &r)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(r.data()), 16).toHex(' ').toUpper());
}
