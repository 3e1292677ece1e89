#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The message texts, each named after its key; every field starts with its default.
class TLanguage
{
public:
    QString Confirmation = QStringLiteral("提示");
    QString ExitProgram = QStringLiteral("确定要退出系统？");
    QString SaveProgram = QStringLiteral("是否保存数据？");
    QString Channel = QStringLiteral("信道");
    QString Info = QStringLiteral("信息");
    QString OutRange = QStringLiteral("频率超出范围！");
    QString Caution = QStringLiteral("注意");
    QString FChBigT = QStringLiteral("起始频道应小于结束频道！");
    QString Close = QStringLiteral("已关闭");
    QString Open = QStringLiteral("已启动");
    QString ComError = QStringLiteral("检查所有连接及通信端口设置！");
    QString ModError = QStringLiteral("机型错误！");
    QString ClearData = QStringLiteral("是否清空数据？");
    QString Modforce = QStringLiteral("是否强制改写？");
    QString All = QStringLiteral("全部");
    QString ErrRange = QStringLiteral("频率出错！");
    QString ModelType = QStringLiteral("机型");
    QString Frequency = QStringLiteral("频率");
    QString ReadOk = QStringLiteral("读取完成！");
    QString WriteOk = QStringLiteral("写入完成！");
    QString LPortError = QStringLiteral("无法打开端口！");
    QString TestError =
        QStringLiteral("测试频率不匹配，请选执行\"从对讲机读取数据\"或\"向对讲机写入数据\"");
    QString FileError = QStringLiteral("数据文件已损坏或不完整！");
    QString SaveError = QStringLiteral("无法保存数据文件！");
    // A file named for opening that is not there: %1 is its name.
    QString FileMissing = QStringLiteral("文件 %1 不存在！");
    QString VerifyError = QStringLiteral("校验失败：对讲机数据与写入数据不一致！");
    // Why the link failed, shown beneath LPortError or ComError: %1 is the port.
    QString PortMissing =
        QStringLiteral("端口 %1 不存在。请检查数据线是否插好，然后在端口设置中重新选择端口。");
    // %2 is the command that adds the user to the group.
    QString PortDenied = QStringLiteral(
        "没有使用端口 %1 的权限。请把当前用户加入 dialout 组（%2），然后注销并重新登录。");
    // %2 names the program that holds the port, or is OtherProgram.
    QString PortBusy = QStringLiteral("端口 %1 正被 %2 占用。请关闭该程序后重试。");
    QString OtherProgram = QStringLiteral("其他程序");
    QString PortGone =
        QStringLiteral("传输过程中端口 %1 消失了（数据线被拔出？）。请插好数据线后重试。");
    // Beside a port in the port list.
    QString PortNoAccess = QStringLiteral("无权限");
    QString PortInUse = QStringLiteral("被 %1 占用");
    QString NoAnswer =
        QStringLiteral("端口 %1 上的对讲机没有应答。请检查数据线两端是否插好，对讲机是否已开机。");
    // Above the values a paste into the channel table left out, one per line.
    QString PasteRefused = QStringLiteral("以下内容未粘贴：");
    // Why a pasted value was left out, after the value.
    QString PasteNoCh = QStringLiteral("没有这个信道");
    QString PasteNoCol = QStringLiteral("没有这一列");
    QString PasteNoValue = QStringLiteral("不是这一列的值");
    QString PasteNoRx = QStringLiteral("该信道没有接收频率");
    QString PasteLimits = QStringLiteral("超出机型的频率范围");
    // Above the frequencies a paste took although they lie outside the band.
    QString PasteOutBand = QStringLiteral("以下频率已粘贴，但超出频段：");
    // Above the channels a paste emptied with an empty receive frequency.
    QString PasteCleared = QStringLiteral("以下信道的接收频率为空，已清除：");
    // Above the captions of a pasted caption line that name no column; their cells were skipped.
    QString PasteSkipped = QStringLiteral("以下列标题不是本表的列，已跳过：");
    // Above why a channel file was not imported; nothing was changed.
    QString ImportRefused = QStringLiteral("未导入信道：");
    // Above what an import took differently or left out.
    QString ImportNotes = QStringLiteral("信道已导入，请注意：");
    // Beside the first differing address of a failed verification: %1 the address, %2 what
    // the address holds.
    QString VerifyAt = QStringLiteral("第一个不同的地址：%1（%2）");
    // A write whose steps the shop record did not take, above why: kept on this computer
    // until the record takes them, or not kept at all.
    QString ShopKept =
        QStringLiteral("车间记录无法写入！本次写入的记录已暂存在本机，车间记录可用时自动补记。");
    QString ShopLost = QStringLiteral("车间记录无法写入，本机也无法暂存，本次写入未被记录！");

    // The keys in table order, as the language files name them.
    static QStringList Keys();
    QString Text(const QString &key) const;
    // False for a key that is not in the table.
    bool SetText(const QString &key, const QString &text);
    // Back to the built-in texts.
    void SetDefaults() { *this = TLanguage(); }

private:
    static QString TLanguage::*Member(const QString &key);
    static QHash<QString, QString> BuiltInNotes();

    // What a channel CSV import has to say (channelcsvnotes.h), by key.
    QHash<QString, QString> m_notes = BuiltInNotes();
};

// The title every window and report starts with when no language file names one.
inline QString DefaultAppTitle()
{
    return QStringLiteral("澜拓通信编程软件");
}
