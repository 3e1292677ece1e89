#pragma once

#include <functional>

struct TDocument;
struct TLinkResult;

// After a completed read (TfReadRadio::ReadOk): the radio's model and band, its channels
// and its settings become the document's, the settings are validated and the document
// counts as changed. `catchUp` then lets the main window catch up: clear FileName, refresh
// caption and status bar (UpdateCaption) and reload the channel table. False, with the
// document and the windows untouched, for a result that is not a complete read of a
// catalogued model.
bool TransferReadData(const TLinkResult &read, TDocument &doc,
                      const std::function<void()> &catchUp);
