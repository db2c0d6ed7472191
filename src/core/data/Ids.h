#pragma once

#include "core/data/RecordTarget.h"

#include <QChar>
#include <QList>

namespace velmora {

class Db;

// The keyed table a counter's one-letter mark serves; refuses an unknown mark.
const RecordTarget& counter(QChar mark);

namespace Ids {

// Hands out the counter's next key and advances it by its Distance, in one
// statement, so several workstations never receive the same key.
int allocate(Db& db, QChar mark);
// Reserves count consecutive steps at once; returns the first key (the others
// follow at Distance apart).
int allocateBlock(Db& db, QChar mark, int count);
// The keys of such a block, in order; none for a count of 0.
QList<int> allocateKeys(Db& db, QChar mark, int count);
// Moves every counter that is not past the largest key of its table on to
// one more than that key. Never moves a counter back: a key handed out once
// may still be named by rows that outlived the row it keyed.
void resynchronise(Db& db);
// Direct setting after an import: the next key handed out will be next.
void setNext(Db& db, QChar mark, int next);
int peekNext(Db& db, QChar mark);

} // namespace Ids
} // namespace velmora
