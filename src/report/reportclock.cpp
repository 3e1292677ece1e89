/*
 * Keeps one process-wide clock for report timestamps and falls back to the system time while it is
 * empty.
 */
#include "reportclock.h"

namespace
{

TReportClock &Clock()
{
    static TReportClock clock;
    return clock;
}

} // namespace

void SetReportClock(TReportClock clock)
{
    Clock() = std::move(clock);
}

QDateTime ReportNow()
{
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}
