/*
 * Builds fixed report data for the print tests. The parts are a header, six settings groups plus
 * the channel group, and an alignment table. Data puts the three parts together and passes the
 * number of programmed channels down to Channels through SettingsRows. Every value is fixed, so
 * repeated runs give the same report.
 */
#pragma once

#include "channelfields.h"
#include "channelreport.h"
#include "tlanguage.h"
#include "treportdata.h"

#include <QDateTime>

// A report as the program makes it: every settings group with its usual number of rows,
// long texts where a window has them, and a channel table with most channels programmed.
namespace ReportFixture
{

// A fixed print time keeps output that shows the date the same from run to run.
inline QDateTime PrintedAt()
{
    return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
}

inline TMainRow Header()
{
    return {QStringLiteral("澜拓通信编程软件"),
            QStringLiteral("机型:"),
            QStringLiteral("NQ-U480"),
            {},
            {},
            QStringLiteral("频率:"),
            QStringLiteral("450 - 490MHz")};
}

// Slots 1 to programmed of a 16-slot list are filled. Each gets a receive frequency of 46000000 +
// 1250 × slot, so slot 2 gets 46002500, plus distinct tones and a PTT ID of slot % 10, so slot 10
// gets 0.
inline TChannelList Channels(int programmed)
{
    TChannelList list(16);
    for (int no = 1; no <= programmed; ++no) {
        TChannel c = TChannel::WithDefaults(46000000 + 1250 * no);
        c.RxTone = TTone::Ctcss(670 + no);
        c.TxTone = TTone::Dcs(0x13, no % 2);
        c.PttId = no % 10;
        // Channel 3 alone has no transmit frequency, so reports show that empty cell.
        if (no == 3) c.TxFrequency.reset();
        list.Set(no, c);
    }
    return list;
}

// Appends count rows numbered from 1, each carrying the group's type id and name. Only sideBySide
// groups also fill the second field/value pair.
inline void AddGroup(QVector<TReportRow> &rows, int typeId, const QString &name, int count,
                     bool sideBySide = false)
{
    for (int i = 1; i <= count; ++i) {
        TReportRow r{
            typeId, name, name + QStringLiteral("项目%1").arg(i), QStringLiteral("值%1").arg(i),
            {},     {}};
        if (sideBySide) {
            r.BField = QStringLiteral("解码项目%1").arg(i);
            r.BValue = QStringLiteral("解码值%1").arg(i);
        }
        rows << r;
    }
}

inline QVector<TReportRow> SettingsRows(int programmedChannels = 16)
{
    QVector<TReportRow> rows;
    AddGroup(rows, 1, QStringLiteral("可选功能"), 14);
    // Index 1 is the second row of the first group, because that group is added first. Its
    // over-long value exercises wrapping inside a cell.
    rows[1].AValue = QStringLiteral(
        "这是一个非常长的设置值文本，用来检查它在单元格里换行而不会覆盖旁边的单元格");
    AddGroup(rows, 10, QStringLiteral("附加功能"), 6);
    AddGroup(rows, 3, QStringLiteral("扫描信息"), 7);
    AddGroup(rows, 4, QStringLiteral("DTMF(双音多频)"), 19, true);
    AddGroup(rows, 5, QStringLiteral("MSK(分组同步码)"), 12);
    AddGroup(rows, 6, QStringLiteral("测试频率"), 17);
    // The channel group follows the six settings groups, using the built-in channel texts and a
    // default language.
    AddChannelReportRows(rows, BuiltInChannelTexts(), Channels(programmedChannels), TLanguage());
    return rows;
}

inline QVector<TTestRow> AlignmentRows()
{
    QVector<TTestRow> rows;
    rows << TTestRow{QStringLiteral("调整项目"), {}, {}, {}, {}, {}, {}, {}};
    rows << TTestRow{{},
                     QStringLiteral("测试"),
                     QStringLiteral("低"),
                     QStringLiteral("中低"),
                     QStringLiteral("中"),
                     QStringLiteral("中高"),
                     QStringLiteral("高"),
                     QStringLiteral("窄带")};
    // Fifteen data rows follow the title and heading rows. The values are i × 7, two columns hold
    // dashes, and the last column runs from 200 to 214.
    for (int i = 0; i < 15; ++i) {
        const QString n = QString::number(i * 7);
        rows << TTestRow{QStringLiteral("调整%1").arg(i),
                         n,
                         n,
                         QStringLiteral("---"),
                         n,
                         QStringLiteral("---"),
                         n,
                         QString::number(200 + i)};
    }
    return rows;
}

inline TReportData Data(int programmedChannels = 16)
{
    TReportData data;
    data.Header = Header();
    data.SettingsRows = SettingsRows(programmedChannels);
    data.AlignmentRows = AlignmentRows();
    return data;
}

} // namespace ReportFixture
