#pragma once

#include "tlinkresult.h"

#include <QString>

enum class TLinkDialog { Read, Write, Identify };

// What a radio dialog tells the user when an attempt ends without success: the message
// key and the kind of box (common/showmsg.h), or no key for an attempt that ends silently.
struct TLinkMessage {
    QString Key;
    int Kind = 0;

    bool Shown() const { return !Key.isEmpty(); }
    bool OffersRetry() const;
};

TLinkMessage FailureMessage(TLinkDialog dialog, const TLinkResult &result);

// The message texts of a key, "ModError" and "Modforce" run together for the question
// before writing into another model.
QString MessageText(const QString &key);
QString ForceWriteQuestion();
