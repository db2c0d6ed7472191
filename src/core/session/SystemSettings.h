#pragma once

#include <QMap>
#include <QString>

#include <vector>

namespace velmora {

class Db;
struct SessionContext;

// One row of SystemSetting as the settings window lists it.
struct SystemSettingRow {
    QString key;
    QString chineseName;
    QString value;
};

std::vector<SystemSettingRow> systemSettings(Db& db);
// The stored value of one setting, blanks around it dropped; empty when the
// database has none.
QString systemSetting(Db& db, const QString& key);

// Stores the edited values (key → value as typed, no validation) in one
// step, then reloads the working defaults into the session.
void saveSystemSettings(Db& db, SessionContext& session, const QMap<QString, QString>& valuesByKey);

} // namespace velmora
