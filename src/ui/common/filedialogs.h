#pragma once

#include <QString>

#include <functional>
#include <utility>

class QFileDialog;
class QWidget;

// Open: an existing file. Save: a file to write whole, replacing one only when the user says
// so. Append: a file that is added to, where an existing one is the usual choice, so choosing
// it asks nothing.
enum class TFileDialogKind { Open, Save, Append };

// The file dialogs of the program; empty when the user cancels. The filter is Qt's form,
// "数据文件(*.dat)". `start` is the folder the dialog opens in, or a file in it to offer;
// empty leaves it to the dialog. A save or append name without a suffix gets `defaultSuffix`.
QString ShowOpenDialog(QWidget *parent, const QString &filter, const QString &start = QString());
QString ShowSaveDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                       const QString &start = QString());
QString ShowAppendDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                         const QString &start = QString());

// The real dialog of a kind, before it is shown.
void SetUpFileDialog(QFileDialog &dialog, TFileDialogKind kind, const QString &defaultSuffix);

// Replaces the dialogs, for tests: the handler answers with a file name or "" (cancel).
// An empty handler restores the real dialogs.
using TFileDialogHandler =
    std::function<QString(TFileDialogKind kind, const QString &filter, const QString &start)>;
void SetFileDialogHandler(TFileDialogHandler handler);

// A handler that does not look where the dialog starts.
template <class F>
auto SetFileDialogHandler(F handler) -> decltype(handler(TFileDialogKind::Open, QString()), void())
{
    SetFileDialogHandler(
        TFileDialogHandler([h = std::move(handler)](TFileDialogKind kind, const QString &filter,
                                                    const QString &) { return h(kind, filter); }));
}
