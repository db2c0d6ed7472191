#pragma once

#include "cli/CliArgs.h"

#include <QList>

namespace velmora {
class Db;
}

namespace velmora::cli {

// --event ID[,ID…] or --session ID, exactly one of them: the events in the
// order given, or the session's in running order. usage names the command
// when neither or both are given.
QList<int> chosenEvents(Db& db, const CliArgs& args, const QString& usage);

} // namespace velmora::cli
