#include "linkbackup.h"

#include "radiobackup.h"
#include "tall.h"
#include "tfrqlist.h"
#include "tlinkresult.h"
#include "tmaclist.h"

#include <QDebug>

namespace
{

void Keep(const TALL &all, const QVector<TRecord> &image, TTransferDirection direction)
{
    QString error;
    if (KeepRadioBackup(all, image, direction, error).isEmpty())
        qWarning().noquote() << "no backup copy of the radio image was kept:" << error;
}

} // namespace

void KeepReadBackup(const TLinkResult &read)
{
    const TMacType *model = MacList().FindByCode(read.RadioCode);
    if (!model) return;
    // The copy is named after the radio that was read, not the document open at the time.
    TALL all;
    all.TakeOverModel(*model);
    all.SetBand(FrqList().IndexToBand(read.BandIndex));
    Keep(all, read.Image, TTransferDirection::Read);
}

void KeepWriteBackup(const TALL &all, const QVector<TRecord> &image)
{
    Keep(all, image, TTransferDirection::Write);
}
