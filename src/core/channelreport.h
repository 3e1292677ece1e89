#pragma once

#include "tchannellist.h"
#include "treportdata.h"

#include <QStringList>
#include <QVector>

class TLanguage;

// The group number of the channel rows in the settings report.
constexpr int ChannelReportTypeID = 8;

// Appends the channel group of the settings report: one opening row, then six rows for each
// programmed channel. The texts are the ones the channel table shows in the current language:
// `captions` holds the captions of columns 1 .. 11, `noneText` the tone text that means no
// tone, `listTexts` the item lists of the six list columns (transmit power .. busy lockout) in
// column order. A missing caption or list item prints as an empty text.
void AddChannelReportRows(QVector<TReportRow> &rows, const QStringList &captions,
                          const QString &noneText, const QVector<QStringList> &listTexts,
                          const TChannelList &channels, const TLanguage &lang);
