/*
 * Writes the channel group of the settings report from the field table: an empty opening row,
 * then, for each programmed channel, a row naming it and rows that pair its printed columns. The
 * second overload places separately given texts into the built-in TChannelTexts and calls the
 * first.
 */
#include "channelreport.h"

#include "tlanguage.h"

void AddChannelReportRows(QVector<TReportRow> &rows, const TChannelTexts &texts,
                          const TChannelList &channels, const TLanguage &lang)
{
    const QString typeName = lang.Channel + lang.Info;
    auto add = [&](const QString &aField, const QString &aValue, const QString &bField,
                   const QString &bValue) {
        rows.append({ChannelReportTypeID, typeName, aField, aValue, bField, bValue});
    };

    add({}, {}, {}, {});
    // The printed columns two to a row; an odd last one has the row to itself.
    const QVector<int> columns = PrintedChannelColumns();
    for (int no = 1; no <= channels.Count(); ++no) {
        // Unprogrammed channels are skipped, but each title keeps the channel's own number.
        if (!channels.IsProgrammed(no)) continue;
        const TChannel &c = *channels.At(no);
        add(texts.Caption(1) + QString::number(no), {}, {}, {});
        for (qsizetype i = 0; i < columns.size(); i += 2) {
            const int a = columns.at(i);
            // 0 is never a column and marks a missing partner. With the printed columns 2 to 10,
            // the rows pair 2–3 up to 8–9, and 10 stands alone.
            const int b = i + 1 < columns.size() ? columns.at(i + 1) : 0;
            add(texts.Caption(a), texts.CellText(no, c, a), b ? texts.Caption(b) : QString(),
                b ? texts.CellText(no, c, b) : QString());
        }
    }
}

void AddChannelReportRows(QVector<TReportRow> &rows, const QStringList &captions,
                          const QString &noneText, const QVector<QStringList> &listTexts,
                          const TChannelList &channels, const TLanguage &lang)
{
    TChannelTexts texts = BuiltInChannelTexts();
    texts.captions = captions;
    texts.noneText = noneText;
    int list = 0;
    for (int column = 1; column <= ChannelColumnCount(); ++column)
        if (ChannelColumn(column).IsList()) texts.items[column - 1] = listTexts.value(list++);
    AddChannelReportRows(rows, texts, channels, lang);
}
