#pragma once

#include "tdocument.h"
#include "tlanguage.h"

// The program's singletons that hold data: the document (TALL, the seven settings objects, the
// channel list) and the message texts. The program's own settings are not
// here: the shell keeps them (TAppSettings) and gives them to the windows that need them. The
// catalogue and the band list are fixed and live in MacList() and FrqList().
struct TApp {
    TDocument Doc;
    TLanguage Lang;
};

TApp &App();
