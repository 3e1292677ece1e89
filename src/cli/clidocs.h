#pragma once

#include "cliparser.h"

#include <QString>
#include <QStringList>

// The manual page's command list and the shell completions, made from the declarations the
// parser reads (CliCommands), so that they cannot fall behind the program.
namespace CliDocs
{

// The roff text of the COMMANDS section: each command's synopsis, summary and options.
QString ManCommands();
// The manual page: `page` with the line ".\" (the commands, made by the build)" replaced
// by ManCommands().
QString ManPage(const QString &page);
// Scripts for bash (bash-completion's completions folder) and zsh (a site-functions
// folder). `models` are the model codes --model takes.
QString BashCompletion(const QStringList &models);
QString ZshCompletion(const QStringList &models);

} // namespace CliDocs
