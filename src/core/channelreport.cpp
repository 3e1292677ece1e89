#include "channelreport.h"

#include "channelfields.h"
#include "tlanguage.h"

namespace
{

// Column numbers as the user counts them (1 = channel number).
enum Column {
    ColNo = 1,
    ColRx,
    ColTx,
    ColRxTone,
    ColTxTone,
    ColPower,
    ColWidth,
    ColScan,
    ColSig,
    ColPtt
};

QString ToneText(const TTone &tone, const QString &noneText)
{
    return tone.isNone() ? noneText : tone.Text();
}

// The shown text of a list column, derived from the channel's index as the table derives it.
QString ListText(const TChannel &c, int column, const QVector<QStringList> &listTexts)
{
    const int index = c.*(ChannelColumns().at(column - 1).member);
    return listTexts.value(column - ColPower).value(index);
}

} // namespace

void AddChannelReportRows(QVector<TReportRow> &rows, const QStringList &captions,
                          const QString &noneText, const QVector<QStringList> &listTexts,
                          const TChannelList &channels, const TLanguage &lang)
{
    const QString typeName = lang.Channel + lang.Info;
    auto add = [&](const QString &aField, const QString &aValue, const QString &bField,
                   const QString &bValue) {
        rows.append({ChannelReportTypeID, typeName, aField, aValue, bField, bValue});
    };
    auto caption = [&captions](int column) { return captions.value(column - 1); };

    add({}, {}, {}, {});
    for (int no = 1; no <= channels.Count(); ++no) {
        if (!channels.IsProgrammed(no)) continue;
        const TChannel &c = *channels.At(no);
        const QString tx = c.TxFrequency ? FormatFrequency(*c.TxFrequency) : QString();
        add(caption(ColNo) + QString::number(no), {}, {}, {});
        add(caption(ColRx), FormatFrequency(c.RxFrequency), caption(ColTx), tx);
        add(caption(ColRxTone), ToneText(c.RxTone, noneText), caption(ColTxTone),
            ToneText(c.TxTone, noneText));
        add(caption(ColPower), ListText(c, ColPower, listTexts), caption(ColWidth),
            ListText(c, ColWidth, listTexts));
        add(caption(ColScan), ListText(c, ColScan, listTexts), caption(ColSig),
            ListText(c, ColSig, listTexts));
        add(caption(ColPtt), ListText(c, ColPtt, listTexts), {}, {});
    }
}
