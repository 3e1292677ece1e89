#pragma once

#include "channelfields.h"
#include "tchannellist.h"
#include "treportdata.h"

#include <QStringList>
#include <QVector>

class TLanguage;

// The group number of the channel rows in the settings report.
constexpr int ChannelReportTypeID = 8;

// Appends the channel group of the settings report: one opening row, then six rows for each
// programmed channel, in the texts the channel table shows in the same language. A missing
// caption or list item prints as an empty text.
void AddChannelReportRows(QVector<TReportRow> &rows, const TChannelTexts &texts,
                          const TChannelList &channels, const TLanguage &lang);

// The same with the texts given apart: `captions` of columns 1 .. 11, `noneText`, and the
// item lists of the six list columns (transmit power .. busy lockout) in column order.
void AddChannelReportRows(QVector<TReportRow> &rows, const QStringList &captions,
                          const QString &noneText, const QVector<QStringList> &listTexts,
                          const TChannelList &channels, const TLanguage &lang);
