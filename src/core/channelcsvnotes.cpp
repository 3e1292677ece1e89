/*
 * Holds a language-file key, a built-in text and an English text for every TCsvCode and for three
 * extra keys, and words a TCsvNote with them. CsvNoteKey indexes kTexts by the code's value, so
 * the table must list the codes first and in the enum's order. WordCsvNote takes a lookup that
 * maps a key to a pattern. It fills in the note's arguments, then wraps the result in the row or
 * cell pattern. CsvNoteBuiltIn and CsvNoteEnglish are two such lookups: each searches the table by
 * key and gives an empty text for a key it lacks.
 */
#include "channelcsvnotes.h"

namespace
{

// One row of the table. The key names the text in a language file, and both texts are patterns
// whose %1, %2 … take the note's Args in order.
struct TNoteText {
    const char *key;
    const char *builtIn; // Chinese
    const char *english;
};

// In the order of TCsvCode, then the two texts that place a note and the export question.
const TNoteText kTexts[] = {
    {"CsvTooLarge", "文件大于 %1 字节", "larger than %1 bytes"},
    {"CsvNotText", "文件含有 NUL 字节：不是文本，或是没有字节顺序标记的 UTF-16（请另存为 UTF-8）",
     "holds NUL bytes: it is not text, or UTF-16 without a byte order mark (save it as UTF-8)"},
    {"CsvNoHeader", "文件没有标题行", "holds no header line"},
    {"CsvUnclosedQuote", "带引号的单元格没有结束引号", "a quoted cell is never closed"},
    {"CsvNoDataRows", "文件没有信道行，未作任何更改", "holds no channel rows; nothing was changed"},
    {"CsvNoRowTaken", "%1 行信道都无法导入，未作任何更改",
     "none of its %1 rows could be taken; nothing was changed"},
    {"CsvNotAField", "“%1”不是信道字段", "\"%1\" is not a channel field"},
    {"CsvColumnTwice", "此列出现了两次", "is given twice"},
    {"CsvColumnMissing", "缺少此列", "missing"},
    {"CsvCellCount", "有 %1 个单元格，标题行有 %2 个", "%1 cells where the header has %2"},
    {"CsvQuoteText", "结束引号后还有文字：%1", "text follows the closing quote: %1"},
    {"CsvNotFrequency", "“%1”不是频率", "\"%1\" is not a frequency"},
    {"CsvNotTone", "“%1”不是信道码（空、“67.0”、“D023N”或“D023I”）",
     "\"%1\" is not a tone (\"\", \"67.0\", \"D023N\" or \"D023I\")"},
    {"CsvNotInteger", "“%1”不是整数", "\"%1\" is not an integer"},
    {"CsvNotListItem", "%1 不是列表中的项（0..%2）", "%1 is not an item of its list (0..%2)"},
    {"CsvNotChannel", "%1 不是本机型的信道（1..%2）", "%1 is not a channel of this model (1..%2)"},
    {"CsvChannelTwice", "信道 %1 出现了两次", "channel %1 is given twice"},
    {"CsvOutsideModel", "%1 超出机型的频率范围 %2..%3 MHz",
     "%1 is outside the model's limits %2..%3 MHz"},
    {"CsvOffRaster", "%1 不在信道步进上（编辑器存为 %2）",
     "%1 is off the channel raster (the editors store %2)"},
    {"CsvBeyondList", "%1 超出编辑器的列表（0..%2）", "%1 is beyond the editor's list (0..%2)"},
    {"CsvNoPlaceColumns", "以下列在本机没有对应项，未导入：%1", "columns with no place here: %1"},
    {"CsvColumnRepeated", "此列出现了两次，只读取第一列", "is given twice; the first one is read"},
    {"CsvShortRow", "只有 %1 个单元格，标题行有 %2 个；缺少的按空值读取",
     "%1 cells where the header has %2; the missing ones are read as empty"},
    {"CsvLongRow", "有 %1 个单元格，标题行只有 %2 个；多出的未读取",
     "%1 cells where the header has %2; the cells beyond it are not read"},
    {"CsvOutsideBand", "%1 MHz 超出频段 %2，仍已导入", "%1 MHz is outside the band %2; taken"},
    {"CsvRounded", "%1 已取为 %2", "%1 is taken as %2"},
    {"CsvPowerUnread", "“%1”不是以瓦为单位的功率，按高功率导入",
     "\"%1\" is not a power in watts; taken as high"},
    {"CsvSkipUnread", "“%1”不是空、“S”或“P”，按扫描添加导入",
     "\"%1\" is not \"\", \"S\" or \"P\"; the channel is scanned"},
    {"CsvPriorityScan", "本机没有逐信道的优先扫描（P），按扫描添加导入",
     "priority scan (P) has no place per channel; the channel is scanned"},
    {"CsvByOrder", "Location 与信道 1..%1 不对应（第 %2 行：“%3”），按文件中的顺序填入信道",
     "the Locations do not fit channels 1..%1 (row %2: \"%3\"); the rows fill the channels in "
     "file order"},
    {"CsvBeyondChannels", "%1 只有 %2 个信道，以下行未导入：%3",
     "left out, the %1 holds %2 channels: rows %3"},
    {"CsvNoFrequency", "未导入：没有频率", "left out: no frequency"},
    {"CsvLeftOutNotFrequency", "未导入：“%1”不是频率", "left out: \"%1\" is not a frequency"},
    {"CsvBeyondModel", "未导入：%1 MHz 超出 %2 的所有频段（%3..%4 MHz）",
     "left out: %1 MHz is outside every band of the %2 (%3..%4 MHz)"},
    {"CsvTxBeyondModel", "未导入：发射频率 %1 MHz 超出 %2 的所有频段（%3..%4 MHz）",
     "left out: the transmit frequency %1 MHz is outside every band of the %2 (%3..%4 MHz)"},
    {"CsvLeftOutDuplex", "未导入：“%1”不是空、“+”、“-”、“split”或“off”",
     "left out: \"%1\" is not \"\", \"+\", \"-\", \"split\" or \"off\""},
    {"CsvLeftOutTone", "未导入：“%1”不是本机的 CTCSS 频率",
     "left out: \"%1\" is not a CTCSS tone of the radio"},
    {"CsvLeftOutDcs", "未导入：“%1”不是本机的 DCS 码",
     "left out: \"%1\" is not a DCS code of the radio"},
    {"CsvLeftOutPolarity", "未导入：“%1”不是 NN、NR、RN 或 RR",
     "left out: \"%1\" is not NN, NR, RN or RR"},
    {"CsvLeftOutToneMode", "未导入：本机没有信道码方式“%1”（如反向静噪）",
     "left out: the tone mode \"%1\" has no place here (reverse squelch, for one)"},
    {"CsvLeftOutCrossMode", "未导入：“%1”不是交叉信道码方式",
     "left out: \"%1\" is not a cross tone mode"},
    {"CsvLeftOutMode", "未导入：本机没有调制方式“%1”（只有 FM 或 NFM）",
     "left out: the mode \"%1\" has no place here (FM or NFM)"},
    {"CsvLeftOutQuote", "未导入：结束引号后还有文字：%1",
     "left out: text follows the closing quote: %1"},
    {"CsvAtRow", "第 %1 行：%2", "row %1: %2"},
    {"CsvAtCell", "第 %1 行，%2 列：%3", "row %1, column %2: %3"},
    // Asked by the window's export: Yes for the common layout, No for the program's own.
    {"CsvExportCommon",
     "以通用工具的 CSV 列格式导出（Location、Name、Frequency、Duplex、Offset、Tone……）？\n"
     "选“否”则按本程序自己的列导出。",
     "Export in the common tools' CSV layout (Location, Name, Frequency, Duplex, Offset, "
     "Tone...)? No exports this program's own columns."},
};

// The number of codes, counted from the last enumerator. A code added after LeftOutQuote must
// become the new term here, or the assert below fails once the table grows with it.
constexpr int kCodes = int(TCsvCode::LeftOutQuote) + 1;
// The three entries beyond the codes are CsvAtRow, CsvAtCell and CsvExportCommon. Only the count
// is checked, so an entry out of order still compiles and gives a code the text of another.
static_assert(sizeof kTexts / sizeof kTexts[0] == kCodes + 3, "one text per code");

// A linear search over the whole table, the extra keys included. The first match wins, and a key
// not in the table gives nullptr.
const TNoteText *Find(const QString &key)
{
    for (const TNoteText &t : kTexts)
        if (key == QLatin1String(t.key)) return &t;
    return nullptr;
}

} // namespace

QString CsvNoteKey(TCsvCode code)
{
    // Indexes the table by the code's value. For example, TCsvCode::NotText is 1 and gives
    // "CsvNotText".
    return QLatin1String(kTexts[int(code)].key);
}

QStringList CsvNoteKeys()
{
    // All keys in table order, so the three keys that are not codes come last.
    QStringList keys;
    for (const TNoteText &t : kTexts)
        keys << QLatin1String(t.key);
    return keys;
}

QString CsvNoteBuiltIn(const QString &key)
{
    const TNoteText *t = Find(key);
    // An unknown key gives a null QString, not the key itself.
    return t ? QString::fromUtf8(t->builtIn) : QString();
}

QString CsvNoteEnglish(const QString &key)
{
    const TNoteText *t = Find(key);
    return t ? QString::fromUtf8(t->english) : QString();
}

QString WordCsvNote(const TCsvNote &note, const std::function<QString(const QString &)> &text)
{
    // One pass over the text, so that a cell holding "%2" stays as it is.
    const QString pattern = text(CsvNoteKey(note.Code));
    QString what;
    // Only a '%' followed by one digit from 1 up to the number of Args is replaced. "%0", a number
    // past the last argument and a lone trailing '%' stay as written, and "%12" reads as argument
    // 1 followed by "2". For example, "%1 cells where the header has %2" with Args {"5", "7"}
    // gives "5 cells where the header has 7".
    for (int i = 0; i < pattern.size(); ++i) {
        const int n = i + 1 < pattern.size() && pattern.at(i) == QLatin1Char('%')
                          ? pattern.at(i + 1).digitValue()
                          : -1;
        if (n >= 1 && n <= note.Args.size()) {
            what += note.Args.at(n - 1);
            // Steps over the digit that was just consumed.
            ++i;
        } else {
            what += pattern.at(i);
        }
    }
    // A row of 0 or less is a note about the whole file, worded without a place.
    if (note.Row <= 0) return what;
    if (note.Column.isEmpty())
        return text(QStringLiteral("CsvAtRow")).arg(QString::number(note.Row), what);
    return text(QStringLiteral("CsvAtCell")).arg(QString::number(note.Row), note.Column, what);
}

QString CsvNoteInEnglish(const TCsvNote &note)
{
    // Uses the table's English texts directly, with no language file involved.
    return WordCsvNote(note, CsvNoteEnglish);
}
