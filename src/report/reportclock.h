#pragma once

#include <QDateTime>

#include <functional>

// The moment a report is printed, stamped on every page. Tests set a fixed clock so pages
// can be compared; an empty clock restores the system time.
using TReportClock = std::function<QDateTime()>;
void SetReportClock(TReportClock clock);
QDateTime ReportNow();
