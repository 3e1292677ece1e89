/*
 * Carries a finished read into the document and checks a read-back against a write. ApplyReadImage
 * finds the model by the radio's code and refuses an image whose record count does not fit that
 * model's map before touching the document. FirstWriteDifference replays the write's commands byte
 * by byte against the read-back.
 */
#include "radioimage.h"

#include "memorymap.h"
#include "tdocument.h"
#include "tfrqlist.h"
#include "tlinkresult.h"
#include "tmaclist.h"
#include "transferplan.h"

bool ApplyReadImage(const TLinkResult &read, TDocument &doc)
{
    const TMacType *model = MacList().FindByCode(read.RadioCode);
    if (!model || read.Image.size() != MemoryMap::RecordCount(*model)) return false;
    doc.All.TakeOverModel(*model);
    doc.All.SetBand(FrqList().IndexToBand(read.BandIndex));
    MemoryMap::Decode(read.Image, doc, TWriteRead::Source::Radio);
    ValidateAllSettings(doc.Settings);
    doc.All.Dirty = true;
    return true;
}

int FirstWriteDifference(const TMacType &model, const QVector<TRecord> &written,
                         const QVector<TRecord> &image)
{
    auto byteAt = [&](int address) -> int {
        // Records hold 16 bytes: address 291 is record 18, byte 3. An address past the read image
        // gives -1, which no byte equals, so a short read-back counts as a difference.
        const int record = address / 16;
        if (record >= image.size()) return -1;
        return image.at(record)[std::size_t(address % 16)];
    };
    for (const TWriteCommand &c : WriteSequence(model, written))
        for (int i = 0; i < c.Data.size(); ++i)
            if (byteAt(c.Address + i) != quint8(c.Data.at(i))) return c.Address + i;
    return -1;
}
