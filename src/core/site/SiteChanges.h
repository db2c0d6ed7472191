#pragma once

#include <QString>

namespace velmora {

class Db;

// A mark that moves whenever another connection commits a change, read
// without touching a table, so a reader may ask for it several times a
// second: SQLite's data_version (which moves for other connections' commits
// to the file), or PostgreSQL's next transaction id to complete (only
// transactions that write take one, so the reader's own queries leave it
// where it is). A different mark means "read again"; an equal one that
// nothing was committed since.
QString committedChangeMark(Db& db);

} // namespace velmora
