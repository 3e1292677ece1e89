/*
 * Maps message keys to TLanguage's text fields through a table of member pointers, with the CSV
 * note texts kept in a hash beside them. Text and SetText look a key up in the table first and
 * fall back to the notes. Keys lists both, table keys first.
 */
#include "tlanguage.h"

#include "channelcsvnotes.h"

#include <utility>

namespace
{

using Member = QString TLanguage::*;

// Spells the key from the member's own name, so a key and its field cannot differ.
#define NQ_KEY(k)                                                                                  \
    std::pair<const char *, Member>                                                                \
    {                                                                                              \
#k, &TLanguage::k                                                                          \
    }
// The order here is the order Keys returns.
const std::pair<const char *, Member> kTable[] = {
    NQ_KEY(Confirmation), NQ_KEY(ExitProgram), NQ_KEY(SaveProgram),  NQ_KEY(Channel),
    NQ_KEY(Info),         NQ_KEY(OutRange),    NQ_KEY(Caution),      NQ_KEY(FChBigT),
    NQ_KEY(Close),        NQ_KEY(Open),        NQ_KEY(ComError),     NQ_KEY(ModError),
    NQ_KEY(ClearData),    NQ_KEY(Modforce),    NQ_KEY(All),          NQ_KEY(ErrRange),
    NQ_KEY(ModelType),    NQ_KEY(Frequency),   NQ_KEY(ReadOk),       NQ_KEY(WriteOk),
    NQ_KEY(LPortError),   NQ_KEY(TestError),   NQ_KEY(FileError),    NQ_KEY(SaveError),
    NQ_KEY(VerifyError),  NQ_KEY(PortMissing), NQ_KEY(PortDenied),   NQ_KEY(PortBusy),
    NQ_KEY(OtherProgram), NQ_KEY(PortGone),    NQ_KEY(PortNoAccess), NQ_KEY(PortInUse),
    NQ_KEY(NoAnswer),     NQ_KEY(ImportNotes), NQ_KEY(VerifyAt),     NQ_KEY(ImportRefused),
    NQ_KEY(PasteRefused), NQ_KEY(PasteNoCh),   NQ_KEY(PasteNoCol),   NQ_KEY(PasteNoValue),
    NQ_KEY(PasteNoRx),    NQ_KEY(PasteLimits), NQ_KEY(PasteOutBand), NQ_KEY(PasteCleared),
    NQ_KEY(PasteSkipped), NQ_KEY(FileMissing), NQ_KEY(ShopKept),     NQ_KEY(ShopLost),
};
#undef NQ_KEY

} // namespace

QStringList TLanguage::Keys()
{
    QStringList keys;
    for (const auto &e : kTable)
        keys << QLatin1String(e.first);
    // Note keys follow the table keys.
    return keys + CsvNoteKeys();
}

QHash<QString, QString> TLanguage::BuiltInNotes()
{
    QHash<QString, QString> notes;
    for (const QString &key : CsvNoteKeys())
        notes.insert(key, CsvNoteBuiltIn(key));
    return notes;
}

// Linear search; any key outside the table, a note key included, gives nullptr.
QString TLanguage::*TLanguage::Member(const QString &key)
{
    for (const auto &e : kTable)
        if (key == QLatin1String(e.first)) return e.second;
    return nullptr;
}

QString TLanguage::Text(const QString &key) const
{
    const auto m = Member(key);
    // An unknown key gives an empty text, since QHash::value returns a default-built QString.
    return m ? this->*m : m_notes.value(key);
}

bool TLanguage::SetText(const QString &key, const QString &text)
{
    if (const auto m = Member(key)) {
        this->*m = text;
        return true;
    }
    // The notes hash is seeded with every note key from BuiltInNotes, so an unknown key is refused
    // here rather than added.
    if (!m_notes.contains(key)) return false;
    m_notes[key] = text;
    return true;
}
