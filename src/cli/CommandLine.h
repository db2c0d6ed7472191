#pragma once

#include "cli/Commands.h"

#include <QStringList>
#include <QTextStream>

#include <vector>

namespace velmora::cli {

// Runs the command the tokens name from the table, on the database --db
// names; prints the operator's message and the usage when it refuses.
// Returns the exit status: 0 done, 1 refused, 2 not understood.
// usageNote, when given, ends the usage list.
int runCommandLine(const QStringList& tokens, const std::vector<Command>& table, QTextStream& out,
                   QTextStream& err, const QString& usageNote = {});

// The command's words, the --db option and its value left out: what a
// program looks at before it chooses how to run.
QStringList commandWords(const QStringList& tokens);

} // namespace velmora::cli
