/*
 * Turns a document into a data file of 16-byte records and back. A save builds the record image
 * with MemoryMap::Encode and overwrites its first record with the header. It joins the records and
 * hands the bytes to CheckedFile::WriteFile, clearing Dirty only once that write succeeded. An
 * open reads at most MaxDataFileSize bytes and lets the header's model code choose the model and
 * its record count. It decodes into a copy that replaces the document only at the end.
 */
#include "datafile.h"

#include "checkedfile.h"
#include "fieldutils.h"
#include "memorymap.h"
#include "tdocument.h"
#include "tmaclist.h"

#include <cmath>

namespace
{

// Packs the last two decimal digits of pair into one byte, tens in the high nibble: 45 gives 0x45,
// 4 gives 0x04.
quint8 Bcd(int pair)
{
    return quint8(((pair / 10 % 10) << 4) | (pair % 10));
}

} // namespace

TRecord EncodeHeader(const TALL &all, const QDateTime &when)
{
    TRecord r = EmptyRecord();
    r[0] = 'P';
    // Padded with blanks or cut to exactly four characters, so the loop can index 0..3; a
    // character above 0xFF is stored as '?'.
    const QString code = all.ModelCode.leftJustified(4, QLatin1Char(' '), true);
    for (int i = 0; i < 4; ++i)
        r[std::size_t(1 + i)] = quint8(code.at(i).unicode() <= 0xFF ? code.at(i).unicode() : '?');
    // "450" and "490" joined to "450490", then stored two digits to a byte.
    const QString limits =
        QStringLiteral("%1%2")
            .arg(qBound(0L, std::lround(all.BandLow), 999L), 3, 10, QLatin1Char('0'))
            .arg(qBound(0L, std::lround(all.BandHigh), 999L), 3, 10, QLatin1Char('0'));
    for (int i = 0; i < 3; ++i)
        r[std::size_t(5 + i)] = Bcd(limits.mid(2 * i, 2).toInt());
    const QDate d = when.date();
    const QTime t = when.time();
    PutLe16(r, 8, d.year());
    r[10] = quint8(d.month());
    r[11] = quint8(d.day());
    r[12] = quint8(t.hour());
    r[13] = quint8(t.minute());
    return r;
}

std::optional<QByteArray> EncodeDataFile(TDocument &doc, const QDateTime &when)
{
    auto image = MemoryMap::Encode(doc);
    if (!image) return std::nullopt;
    (*image)[0] = EncodeHeader(doc.All, when);
    QByteArray bytes;
    bytes.reserve(image->size() * 16);
    for (const TRecord &r : *image)
        bytes.append(reinterpret_cast<const char *>(r.data()), int(r.size()));
    return bytes;
}

TSaveResult SaveDataFile(const QString &fileName, TDocument &doc, const QDateTime &when,
                         QString *why)
{
    // A text that does not convert stops the save before the file is touched, and why is left as
    // it was.
    const auto bytes = EncodeDataFile(doc, when);
    if (!bytes) return TSaveResult::ConversionError;
    QString error;
    if (!CheckedFile::WriteFile(fileName, *bytes, error)) {
        if (why) *why = error;
        return TSaveResult::WriteError;
    }
    doc.All.Dirty = false;
    return TSaveResult::Ok;
}

TOpenResult OpenDataBytes(const QByteArray &bytes, TDocument &doc)
{
    if (bytes.size() < 16) return TOpenResult::FileError;
    const QString code = TrimLow(QString::fromLatin1(bytes.mid(1, 4)));
    const TMacType *model = MacList().FindByCode(code);
    if (!model) return TOpenResult::ModError;
    const int count = MemoryMap::RecordCount(*model);
    // A model of, say, 40 records needs 640 bytes; bytes beyond the model's layout are ignored.
    if (bytes.size() < count * 16) return TOpenResult::FileError;

    QVector<TRecord> image(count);
    for (int i = 0; i < count; ++i)
        std::copy_n(reinterpret_cast<const quint8 *>(bytes.constData()) + 16 * i, 16,
                    image[i].begin());

    // Decode into a copy so that nothing changes unless the whole file was taken.
    TDocument next = doc;
    // The copy takes the model's layout first, so Decode fills the records of the model the header
    // named.
    next.All.TakeOverModel(*model);
    MemoryMap::Decode(image, next, TWriteRead::Source::DataFile);
    // The model record repeats the code; the header's, which chose the model, wins, so that
    // ModelCode always names the current model and a save can be opened again.
    next.All.ModelCode = model->Code;
    next.All.Dirty = false;
    doc = next;
    return TOpenResult::Ok;
}

TOpenResult OpenDataFile(const QString &fileName, TDocument &doc, QString *why)
{
    QString error;
    const auto bytes = CheckedFile::ReadFile(fileName, MaxDataFileSize, error);
    if (!bytes) {
        if (why) *why = error;
        return TOpenResult::ReadError;
    }
    // Only a read failure fills why; a file that does not decode returns its result without a
    // reason.
    return OpenDataBytes(*bytes, doc);
}
