#pragma once

namespace velmora {

class Db;

// Rows every new database starts with: key counters 'A' to 'L', the
// settings, the rights catalogue and the administrator with every right.
void writeInitialContent(Db& db);

// The settings a database lacks, with their default values; those present
// keep theirs.
void writeMissingSettings(Db& db);

// The events a new database's dictionary starts with: the common school
// athletics events, combined events with their components and the fun
// events, from the compiled-in StandardDictionary.csv, or from a file of that
// name in the data folder when there is one.
void writeStandardDictionary(Db& db);

} // namespace velmora
