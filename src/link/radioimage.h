#pragma once

#include "record.h"

#include <QVector>

struct TDocument;
struct TLinkResult;
class TMacType;

// After a complete read: the radio's model and band become the document's, its image is
// decoded into the channels and the settings (the scan-add map of settings 7 having the
// last word on each channel, records 8-11 and 14 left alone), the settings are validated
// and the document is marked changed. False when the radio's model is not catalogued.
bool ApplyReadImage(const TLinkResult &read, TDocument &doc);

// The first address at which `image` (as read back) differs from what the write sends of
// `written`, or -1.
int FirstWriteDifference(const TMacType &model, const QVector<TRecord> &written,
                         const QVector<TRecord> &image);
