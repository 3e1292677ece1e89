/*
 * Builds a new document for a model and band.
 */
#include "tdocument.h"

#include "tmaclist.h"

TDocument NewDocument(const TMacType &model, const QString &band)
{
    TDocument doc;
    doc.All.TakeOverModel(model);
    doc.All.SetBand(band);
    SetModelTestFrequencies(model.Code, doc.Settings.TestFre);
    doc.Channels.Reset(model.ChannelCount);
    // Cleared after every setup step, so the new document starts with nothing to save.
    doc.All.Dirty = false;
    return doc;
}
