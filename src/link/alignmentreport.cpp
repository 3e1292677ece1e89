/*
 * Builds the alignment printout from a block of tuning bytes: a title row, a row of column
 * captions, then one row per adjustment item of TestProtocol. Each item gives the byte offset of
 * its value on each page and of its narrow value. A value prints as the unsigned byte in decimal,
 * or as "---" when the offset lies outside the data.
 */
#include "alignmentreport.h"

#include "testprotocol.h"

namespace TP = TestProtocol;

namespace
{

const QString kNone = QStringLiteral("---");

QString Value(const QByteArray &tuningData, int at)
{
    // A negative offset, or one past the end of short data, gives the placeholder.
    if (at < 0 || at >= tuningData.size()) return kNone;
    // The quint8 cast keeps bytes above 127 positive: 0xC8 prints as 200, not -56.
    return QString::number(quint8(tuningData.at(at)));
}

// A, B, ... G of a row, in column order.
std::array<QString *, 7> Fields(TTestRow &row)
{
    return {&row.AField, &row.BField, &row.CField, &row.DField,
            &row.EField, &row.FField, &row.GField};
}

} // namespace

TAlignmentCaptions TAlignmentCaptions::Default()
{
    TAlignmentCaptions c;
    c.All = QStringLiteral("所有调谐数据");
    c.Columns = {QStringLiteral("测试"), QStringLiteral("低"),   QStringLiteral("较低"),
                 QStringLiteral("中心"), QStringLiteral("较高"), QStringLiteral("高"),
                 QStringLiteral("窄带")};
    // Captions come in item order, the same order in which AlignmentReportRows builds its rows.
    for (int k = 0; k < TP::ItemCount; ++k)
        c.Items << TP::ItemText(k);
    return c;
}

QVector<TTestRow> AlignmentReportRows(const QByteArray &tuningData,
                                      const TAlignmentCaptions &captions)
{
    QVector<TTestRow> rows;
    TTestRow title;
    title.Title = captions.All;
    rows << title;

    TTestRow heads;
    const auto headFields = Fields(heads);
    for (std::size_t c = 0; c < headFields.size(); ++c)
        *headFields[c] = captions.Columns[c];
    rows << heads;

    for (int k = 0; k < TP::ItemCount; ++k) {
        const TP::Item &item = *TP::AdjustItem(k);
        TTestRow row;
        // When the caption list is shorter than the item count, the remaining rows use the
        // protocol's own text.
        row.Title = k < captions.Items.size() ? captions.Items.at(k) : TP::ItemText(k);
        const auto fields = Fields(row);
        for (int p = 0; p < TP::PageCount; ++p)
            *fields[std::size_t(p)] = Value(tuningData, item.Bytes[p]);
        // G is set after the page loop, so it always ends up holding the narrow value.
        row.GField = Value(tuningData, item.NarrowByte);
        rows << row;
    }
    return rows;
}
