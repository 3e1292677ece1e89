// Any bytes as a channel CSV, in either layout. Beyond "no crash": the answer is a document
// or a refusal, never both or neither, and a document that came in goes out in our own
// columns and comes back with the same channels.
#include "channelcsv.h"
#include "tmaclist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const TDocument base = [] {
        const TMacType &model = *MacList().Item(0);
        return NewDocument(model, model.DefaultBand);
    }();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const TCsvImport first = ImportChannelsCsv(bytes, base);
    if (first.Document.has_value() == first.Refusal.has_value()) std::abort();
    if (!first.Document) return 0;
    for (const TCsvNote &note : first.Warnings)
        if (CsvNoteInEnglish(note).isEmpty()) std::abort();
    (void)ChannelsToCsv(*first.Document, TCsvColumns::Common);
    if (first.Document->Channels.ProgrammedCount() == 0) std::abort();
    const TCsvImport again = ImportChannelsCsv(ChannelsToCsv(*first.Document), base);
    if (!again.Document || again.Document->Channels != first.Document->Channels) std::abort();
    return 0;
}
