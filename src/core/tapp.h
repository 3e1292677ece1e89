#pragma once

#include "tdocument.h"
#include "tlanguage.h"
#include "treportdata.h"

// The program's singletons that hold data: the global state with the document (TALL, the
// seven settings objects, the channel list), the message texts and the report tables. The catalogue
// and the band list are fixed and live in MacList() and FrqList().
struct TApp {
    TDocument Doc;
    TLanguage Lang;
    TReportData Report;
};

TApp &App();
