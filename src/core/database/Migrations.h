#pragma once

namespace velmora {

class Db;

// Schema version recorded in UpdateInfo.CopyInfo.
constexpr int kSchemaVersion = 9;

enum class InitOutcome { Created, Upgraded, UpToDate };

// What the event dictionary of a new database holds.
enum class InitialDictionary { Standard, Empty };

// Largest CopyInfo; 0 for no row or a NULL.
int schemaVersion(Db& db);
bool hasSchema(Db& db);

// Creates an empty database at the current version with its initial content
// and, unless asked for an empty one, the standard event dictionary (one
// transaction), or runs the pending upgrade steps of an older one (each
// step in its own transaction). Running it again changes nothing.
InitOutcome initializeDatabase(Db& db,
                               InitialDictionary dictionary = InitialDictionary::Standard);
// Pending upgrade steps only; returns whether any ran.
bool upgradeDatabase(Db& db);

} // namespace velmora
