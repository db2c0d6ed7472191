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

// The tokens with the --db option taken out: its value, and the command's
// words and options left, which a program looks at before it chooses how
// to run.
struct CommandWords {
    QString database;
    bool databaseLacksValue = false; // --db came last
    QStringList words;
};
CommandWords commandWords(const QStringList& tokens);

} // namespace velmora::cli
