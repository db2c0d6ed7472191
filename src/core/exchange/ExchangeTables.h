#pragma once

#include <QString>

#include <vector>

namespace velmora {

// The two files produced for the web sites: entries for online entry
// (".ddb"), results for publishing (".fdb"). Same tables, one difference:
// the results file carries every unit of the database.
enum class ExchangeKind { Entries, Results };

// One table of a produced file and the rows of the meet it takes. The
// condition binds the meet's GameID once when it has a "?".
struct ExchangeTable {
    QString name;
    QString condition;
};

// The nine tables in the order they are copied (the step counter runs from
// 9 down to 1 along it).
std::vector<ExchangeTable> exchangeTables(ExchangeKind kind);

} // namespace velmora
