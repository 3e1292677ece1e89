#pragma once

#include "tlinkresult.h"

#include <QString>

enum class TLinkDialog { Read, Write, Identify };

// What a radio dialog tells the user when an attempt ends without success: the message
// key and the kind of box (common/showmsg.h), or no key for an attempt that ends silently.
struct TLinkMessage {
    QString Key;
    int Kind = 0;
    QString Cause; // why, in the user's language, shown beneath the key's text

    bool Shown() const { return !Key.isEmpty(); }
    bool OffersRetry() const;
};

TLinkMessage FailureMessage(TLinkDialog dialog, const TLinkResult &result);
// The same with the cause; `port` is the port the attempt used.
TLinkMessage FailureMessage(TLinkDialog dialog, const TLinkResult &result, const QString &port);

// Why an attempt on `port` failed, in the current language; empty when the headline says
// all there is to say.
QString FailureCause(const TLinkResult &result, const QString &port);
// The key's text with the cause beneath it.
QString MessageText(const TLinkMessage &message);
// The command that gives this user the serial ports.
QString DialoutCommand();

// The message texts of a key, "ModError" and "Modforce" run together for the question
// before writing into another model.
QString MessageText(const QString &key);
QString ForceWriteQuestion();
