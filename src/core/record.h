#pragma once

#include <QtGlobal>

#include <array>

// The unit of the radio memory and of the data file. Sixteen 0xFF bytes are the empty
// record; 0xFF stands for "unset" in every layout.
using TRecord = std::array<quint8, 16>;

inline TRecord EmptyRecord()
{
    TRecord r;
    r.fill(0xFF);
    return r;
}

// Sets bytes 0..last of a record to 0xFF (every caller passes 15).
inline void FillEmpty(TRecord &record, int last)
{
    for (int i = 0; i <= last && i < int(record.size()); ++i)
        record[std::size_t(i)] = 0xFF;
}

inline void PutLe16(TRecord &r, int at, int value)
{
    r[std::size_t(at)] = quint8(value & 0xFF);
    r[std::size_t(at + 1)] = quint8((value >> 8) & 0xFF);
}

inline int GetLe16(const TRecord &r, int at)
{
    return r[std::size_t(at)] | (r[std::size_t(at + 1)] << 8);
}
