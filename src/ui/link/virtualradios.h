#pragma once

#include <QString>

// The folder the virtual radios keep their memory in between runs: "nqprg/virtual" in the
// user's data folder.
QString VirtualRadioStateDir();

// At start-up: what a user writes to VIRTUAL-U480 is what a later run reads from it. The
// environment variable NQ_VIRTUAL_STATE_DIR, when set, names another folder and wins.
// The folder in use.
QString KeepVirtualRadiosBetweenRuns();
