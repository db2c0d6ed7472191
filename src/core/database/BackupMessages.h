#pragma once

#include <QString>

namespace velmora {

// The refusals of a file offered as a backup; each says that the database
// was not changed.

// Not a backup of this system at all.
[[noreturn]] void refuseNotABackup(const QString& file, const QString& detail = QString());
// A backup of this system whose content is damaged.
[[noreturn]] void refuseDamagedBackup(const QString& file, const QString& detail = QString());
// A backup of this system that lacks one of its tables.
[[noreturn]] void refuseIncompleteBackup(const QString& file, const QString& table);
// Refuses a backup that records no version, or one newer than this program's.
void checkBackupVersion(const QString& file, int version);

} // namespace velmora
