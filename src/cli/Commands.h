#pragma once

#include "cli/CliArgs.h"

#include <QTextStream>

#include <memory>
#include <vector>

namespace velmora {
class Db;
}

namespace velmora::cli {

// How a command wants its database.
enum class DbNeed { None, Existing, CreateIfMissing };

struct Command {
    QString name; // one word, or two ("meets add") taking that verb from a one-word command
    QString usage;
    DbNeed db;
    QSet<QString> options; // accepted option names
    QSet<QString> flags;   // the accepted options that take no value
    // db is null when the command needs none and --db was not given.
    int (*run)(Db* db, const CliArgs& args, QTextStream& out);
};

const std::vector<Command>& commands();

// Each group of commands, defined beside its handlers.
std::vector<Command> databaseCommands();
std::vector<Command> meetCommands();
std::vector<Command> referenceCommands();
std::vector<Command> setupCommands();
std::vector<Command> entryCommands();
std::vector<Command> sessionCommands();
std::vector<Command> drawCommands();
std::vector<Command> nextRoundCommands();
std::vector<Command> resultCommands();
std::vector<Command> workbookCommands();
std::vector<Command> gradeCommands();
std::vector<Command> displayCommands();
std::vector<Command> exchangeCommands();
std::vector<Command> teamListCommands();
std::vector<Command> siteCommands();
std::vector<Command> timingCommands();

} // namespace velmora::cli
