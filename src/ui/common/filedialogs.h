#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class TFileDialogKind { Open, Save };

// The open and save dialogs of the program; empty when the user cancels. The filter is
// Qt's form, "数据文件(*.dat)". A save name without a suffix gets `defaultSuffix`.
QString ShowOpenDialog(QWidget *parent, const QString &filter);
QString ShowSaveDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix);

// Replaces both dialogs, for tests: the handler answers with a file name or "" (cancel).
// An empty handler restores the real dialogs.
using TFileDialogHandler = std::function<QString(TFileDialogKind kind, const QString &filter)>;
void SetFileDialogHandler(TFileDialogHandler handler);
