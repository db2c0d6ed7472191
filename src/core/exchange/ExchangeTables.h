#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// The two files produced for the web sites: entries for online entry
// (".ddb"), results for publishing (".fdb"). Same tables, two differences:
// the results file carries every unit of the database, and not the units'
// online-entry account and password, which only the entry site needs.
enum class ExchangeKind { Entries, Results };

// One table of a produced file and the rows of the meet it takes. The
// condition binds the meet's GameID once when it has a "?". Withheld columns
// keep their place in the file but are written empty (NULL).
struct ExchangeTable {
    QString name;
    QString condition;
    QStringList withheld = {};
};

// The nine tables in the order they are copied (the step counter runs from
// 9 down to 1 along it).
std::vector<ExchangeTable> exchangeTables(ExchangeKind kind);

} // namespace velmora
