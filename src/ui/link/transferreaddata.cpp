/*
 * Moves a completed read into the document; the callback runs only when that succeeded.
 */
#include "transferreaddata.h"

#include "radioimage.h"
#include "tdocument.h"
#include "tlinkresult.h"

bool TransferReadData(const TLinkResult &read, TDocument &doc, const std::function<void()> &catchUp)
{
    if (!read.Ok() || !ApplyReadImage(read, doc)) return false;
    if (catchUp) catchUp();
    return true;
}
