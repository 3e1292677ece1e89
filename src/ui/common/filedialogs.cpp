/*
 * Routes every open, save and append request through Ask. Ask either calls the test handler set by
 * SetFileDialogHandler or runs a real QFileDialog prepared by SetUpFileDialog. It then adds the
 * default suffix to a save or append name that has none.
 */
#include "filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace
{

TFileDialogHandler &Handler()
{
    // The handler is a function-local static, so it exists before first use; an empty
    // std::function tests false and selects the real dialog.
    static TFileDialogHandler handler;
    return handler;
}

QString Ask(QWidget *parent, TFileDialogKind kind, const QString &filter,
            const QString &defaultSuffix, const QString &start)
{
    QString name;
    if (Handler()) {
        name = Handler()(kind, filter, start);
    } else {
        QFileDialog dialog(parent, QString(), start, filter);
        SetUpFileDialog(dialog, kind, defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().first();
    }
    // The suffix is added here as well, because a handler bypasses setDefaultSuffix. For example,
    // a handler answering "out" to a save with suffix "dat" gives "out.dat". An Open name or a
    // cancel is left as it is.
    if (kind != TFileDialogKind::Open && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}

} // namespace

void SetFileDialogHandler(TFileDialogHandler handler)
{
    Handler() = std::move(handler);
}

void SetUpFileDialog(QFileDialog &dialog, TFileDialogKind kind, const QString &defaultSuffix)
{
    switch (kind) {
    case TFileDialogKind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case TFileDialogKind::Save:
    case TFileDialogKind::Append:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // Lines are added to the end of the file chosen: nothing in it is replaced.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, kind == TFileDialogKind::Append);
        break;
    }
}

QString ShowOpenDialog(QWidget *parent, const QString &filter, const QString &start)
{
    return Ask(parent, TFileDialogKind::Open, filter, QString(), start);
}

QString ShowSaveDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                       const QString &start)
{
    return Ask(parent, TFileDialogKind::Save, filter, defaultSuffix, start);
}

QString ShowAppendDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                         const QString &start)
{
    return Ask(parent, TFileDialogKind::Append, filter, defaultSuffix, start);
}
