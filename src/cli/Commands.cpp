/*
 * Builds the full command table once, by joining every group's commands in a fixed order. That
 * order is the order the usage lists them and the order takeCommand searches them.
 */
#include "cli/Commands.h"

namespace velmora::cli {

const std::vector<Command>& commands()
{
    static const std::vector<Command> all = [] {
        std::vector<Command> list;
        // Each group() returns a fresh vector, so its commands can be moved out.
        for (auto group :
             {databaseCommands, setupCommands, meetCommands, referenceCommands, entryCommands,
              sessionCommands, drawCommands, nextRoundCommands, resultCommands, workbookCommands,
              gradeCommands, displayCommands, exchangeCommands, teamListCommands, timingCommands,
              siteCommands})
            for (Command& c : group())
                list.push_back(std::move(c));
        return list;
    }();
    return all;
}

} // namespace velmora::cli
