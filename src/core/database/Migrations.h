#pragma once

namespace velmora {

class Db;

// Schema version recorded in UpdateInfo.CopyInfo.
constexpr int kSchemaVersion = 5;

enum class InitOutcome { Created, Upgraded, UpToDate };

// Largest CopyInfo; 0 for no row or a NULL.
int schemaVersion(Db& db);
bool hasSchema(Db& db);

// Creates an empty database at the current version with its initial content
// (one transaction), or runs the pending upgrade steps of an older one (each
// step in its own transaction). Running it again changes nothing.
InitOutcome initializeDatabase(Db& db);
// Pending upgrade steps only; returns whether any ran.
bool upgradeDatabase(Db& db);

} // namespace velmora
