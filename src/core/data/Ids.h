#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace velmora {

class Db;

// A key counter: its one-letter mark and the table and key column it serves.
struct CounterDef {
    QChar mark;
    QString table;
    QString keyColumn;
};

const std::vector<CounterDef>& counters();
const CounterDef& counter(QChar mark);

namespace Ids {

// Hands out the counter's next key and advances it by its Distance, in one
// statement, so several workstations never receive the same key.
int allocate(Db& db, QChar mark);
// Reserves count consecutive steps at once; returns the first key (the others
// follow at Distance apart).
int allocateBlock(Db& db, QChar mark, int count);
// Sets every counter to one more than the largest key of its table (1 for an
// empty table), in mark order.
void resynchronise(Db& db);
// Direct setting after an import: the next key handed out will be next.
void setNext(Db& db, QChar mark, int next);
int peekNext(Db& db, QChar mark);

} // namespace Ids
} // namespace velmora
