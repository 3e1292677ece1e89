#include "filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace
{

TFileDialogHandler &Handler()
{
    static TFileDialogHandler handler;
    return handler;
}

} // namespace

void SetFileDialogHandler(TFileDialogHandler handler)
{
    Handler() = std::move(handler);
}

QString ShowOpenDialog(QWidget *parent, const QString &filter)
{
    if (Handler()) return Handler()(TFileDialogKind::Open, filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString ShowSaveDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    QString name;
    if (Handler()) {
        name = Handler()(TFileDialogKind::Save, filter);
    } else {
        QFileDialog dialog(parent, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            name = dialog.selectedFiles().first();
    }
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}
