#pragma once

#include "channelfields.h"
#include "tchannellist.h"
#include "treportdata.h"

#include <QStringList>
#include <QVector>

class TLanguage;

// The group number of the channel rows in the settings report.
constexpr int ChannelReportTypeID = 8;

// Appends the channel group of the settings report: one opening row, then for each
// programmed channel a row that names it and its printed columns two to a row, in the texts
// the channel table shows in the same language. A missing caption or list item prints as an
// empty text.
void AddChannelReportRows(QVector<TReportRow> &rows, const TChannelTexts &texts,
                          const TChannelList &channels, const TLanguage &lang);

// The same with the texts given apart: `captions` of the columns, `noneText`, and the
// item lists of the list columns in column order.
void AddChannelReportRows(QVector<TReportRow> &rows, const QStringList &captions,
                          const QString &noneText, const QVector<QStringList> &listTexts,
                          const TChannelList &channels, const TLanguage &lang);
