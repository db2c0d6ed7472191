/*
 * Writes the rows a database starts with. writeMissingSettings reads the same kSettings list, so a
 * row added there reaches an existing database whenever writeMissingSettings next runs on it.
 */
#include "core/database/InitialContent.h"

#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/data/Paths.h"
#include "core/data/Settings.h"
#include "core/reference/DictionaryImport.h"
#include "core/session/PasswordDigest.h"
#include "core/session/RightsCatalogue.h"

#include <QFileInfo>

namespace velmora {

namespace {

// One default setting: its key, the name shown beside it and its default value, all as UTF-8
// literals.
struct SettingRow {
    const char* key;
    const char* chineseName;
    const char* value;
};

const SettingRow kSettings[] = {
    {"DefaultRunWay", "默认道数（每组人数）", "6"},
    {"DefaultConfig", "默认录取名额", "8"},
    {"DefaultBreakGet", "破纪录加分", "10"},
    // The web sites' addresses, linked from the exchange windows when set.
    {"EntrySiteUrl", "网络报名网址", ""},
    {"ResultsSiteUrl", "赛果发布网址", ""},
};

const QString kStandardDictionary = QStringLiteral("StandardDictionary.csv");

} // namespace

void writeInitialContent(Db& db)
{
    // Each keyed table gets a counter row in SysParameter, with TheNumber and Distance both set to
    // 1.
    for (const RecordTarget& t : tables::all())
        db.exec(QStringLiteral("INSERT INTO SysParameter(Mark,TheNumber,Distance) VALUES(?,1,1)"),
                {QString(t.keyMark)});
    writeMissingSettings(db);
    for (const RightEntry& r : rightsCatalogue())
        db.exec(QStringLiteral("INSERT INTO SystemModel(ModelID,ParentMenu,ModelName,ButtonName) "
                               "VALUES(?,?,?,?)"),
                {r.modelId, r.parentMenu, r.modelName, r.buttonName});
    // RETURNING gives the new account's generated UserID. The last insert uses it to grant the
    // administrator every SystemModel row, so it must come after the rights catalogue is written.
    const int adminId =
        db.scalar(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                                 "VALUES('admin','系统管理员',?,0) RETURNING UserID"),
                  {passwordDigest(Settings::defaultAdminPassword())})
            .toInt();
    db.exec(QStringLiteral("INSERT INTO UserRight(ModelID,UserID) SELECT ModelID,? FROM SystemModel"),
            {adminId});
}

void writeMissingSettings(Db& db)
{
    // The key is bound twice, once as the value and once in the NOT EXISTS test, so running this
    // again inserts nothing.
    for (const SettingRow& s : kSettings)
        db.exec(QStringLiteral("INSERT INTO SystemSetting(TheKey,ChineseKeyName,TheValue) "
                               "SELECT ?,?,? WHERE NOT EXISTS (SELECT 1 FROM SystemSetting WHERE TheKey=?)"),
                {QString::fromUtf8(s.key), QString::fromUtf8(s.chineseName), QString::fromUtf8(s.value),
                 QString::fromUtf8(s.key)});
}

void writeStandardDictionary(Db& db)
{
    // Compiled into velmora_core, so the program and the command line share
    // it; an organiser's own file in the data folder takes its place.
    const QString own = dataFile(kStandardDictionary);
    // The compiled-in copy is read through Qt's resource path.
    importDictionaryFile(db, QFileInfo::exists(own) ? own : QStringLiteral(":/velmora/") + kStandardDictionary);
}

} // namespace velmora
