/*
 * Helpers for the radio dialog tests: text by key, memory images split into 16-byte records and
 * back, a message handler that records each message and answers it, and the fixture's per-test
 * setup.
 */
#include "linkdialogtest.h"

#include "tmaclist.h"

QString Text(const char *key)
{
    return App().Lang.Text(QLatin1String(key));
}

QVector<TRecord> Records(const QByteArray &memory)
{
    // Integer division drops a trailing partial record: a 40-byte image gives two records, and
    // bytes 32 to 39 are ignored.
    QVector<TRecord> records(memory.size() / 16);
    for (int k = 0; k < records.size(); ++k)
        std::copy_n(memory.constData() + 16 * k, 16, reinterpret_cast<char *>(records[k].data()));
    return records;
}

QByteArray Bytes(const QVector<TRecord> &records)
{
    QByteArray out;
    for (const TRecord &r : records)
        out.append(reinterpret_cast<const char *>(r.data()), 16);
    return out;
}

void TMessages::Install()
{
    SetShowMsgHandler([this](const QString &, const QString &text, int kind) {
        // Headline and cause are split at the first blank line; with no blank line, left(-1) keeps
        // the whole text and the cause is empty.
        const int gap = text.indexOf(QStringLiteral("\n\n"));
        texts << text.left(gap);
        causes << (gap < 0 ? QString() : text.mid(gap + 2));
        kinds << kind;
        if (onMessage) onMessage();
        // Info boxes get OK without taking a queued answer, so the queue only serves real
        // questions.
        if (kind == MsgInfo) return int(MsgOk);
        if (!answers.isEmpty()) return answers.takeFirst();
        return kind == MsgYesNo ? int(MsgNo) : int(MsgCancel);
    });
}

void TLinkDialogFixture::Init()
{
    state = std::make_unique<QTemporaryDir>();
    backups = std::make_unique<QTemporaryDir>();
    qputenv("NQ_BACKUP_DIR", backups->path().toLocal8Bit());
    TVirtualPorts::Instance().SetStateDir(state->path());
    TVirtualPorts::Instance().SetPaced(false);
    TDialogLink::SetTiming(TTiming::Instant());
    TDialogLink::SetTransportSource({});
    doc =
        NewDocument(*MacList().FindByCode(QStringLiteral("4680")), QStringLiteral("450 - 490MHz"));
    settings = TAppSettings();
    settings.ComPort = U480;
    messages = TMessages();
    messages.Install();
}
