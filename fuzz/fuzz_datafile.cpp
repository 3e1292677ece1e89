// Any bytes as a data file, and every 16-byte piece as a channel and a settings record.
// Beyond "no crash": a file that opens and saves must come back unchanged from a second
// open and save (the codec reaches a fixed point after one pass).
#include "datafile.h"
#include "documentjson.h"
#include "tdocument.h"
#include "tmaclist.h"
#include "twriteread.h"

#include <QJsonDocument>

#include <cstdlib>

namespace
{

const QDateTime kWhen(QDate(2024, 5, 6), QTime(13, 45));

TDocument Fresh()
{
    const TMacType &model = *MacList().Item(0);
    return NewDocument(model, model.DefaultBand);
}

void DecodeRecords(const QByteArray &bytes)
{
    const TWriteRead codec;
    TDocument doc = Fresh();
    for (int at = 0; at + 16 <= bytes.size(); at += 16) {
        TRecord r;
        std::copy_n(reinterpret_cast<const quint8 *>(bytes.constData()) + at, 16, r.begin());
        if (const auto c = codec.DecodeChannel(r)) {
            if (codec.DecodeChannel(codec.EncodeChannel(*c)) != c) std::abort();
        }
        for (int n = 1; n <= 35; ++n)
            codec.DecodeSettings(n, r, doc.Settings, doc.All,
                                 n % 2 ? TWriteRead::Source::DataFile : TWriteRead::Source::Radio);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    DecodeRecords(bytes);

    TDocument doc = Fresh();
    if (OpenDataBytes(bytes, doc) != TOpenResult::Ok) return 0;
    QString error;
    QStringList warnings;
    (void)DocumentFromJson(QJsonDocument(DocumentToJson(doc)).toJson(), error, warnings);

    const auto first = EncodeDataFile(doc, kWhen);
    if (!first) return 0; // a stored text that does not convert: the save refuses, as it must
    TDocument again = Fresh();
    if (OpenDataBytes(*first, again) != TOpenResult::Ok) std::abort();
    const auto second = EncodeDataFile(again, kWhen);
    if (!second || *second != *first) std::abort();
    return 0;
}
