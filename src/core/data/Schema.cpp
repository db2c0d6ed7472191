/*
 * Holds the program's table layout as data and turns it into SQL. buildTables lists each table's
 * columns with their kind and text width, plus its primary key. schemaTables builds that list
 * once, and createTableSql renders one entry through the Dialect, so one list serves every
 * database kind. createSchemaObjects walks the list, then adds the indexes and the view;
 * schemaTable finds one entry by name for other code.
 */
#include "core/data/Schema.h"

#include "core/Error.h"
#include "core/data/Db.h"

namespace velmora {

namespace {

// One-letter aliases for the column kinds, used only to keep the table list readable; AutoKey is
// written out where it appears.
constexpr ColType I = ColType::Int;
constexpr ColType B = ColType::Bit;
constexpr ColType T = ColType::Text;
constexpr ColType F = ColType::Float;
constexpr ColType N = ColType::Numeric;
constexpr ColType D = ColType::DateTime;

// A third value in a column is its text width; left out, it stays 0 and the Dialect's columnType
// receives 0. The last string is the primary key, pasted verbatim into PRIMARY KEY (…), so a
// two-column key is written with a comma, and an empty one gives the table no key.
std::vector<TableDef> buildTables()
{
    // SceneItems, SystemAccount, UserRight, UpdateInfo, LCDDisplay, the Merge tables, SporterClass
    // and CS get no primary key. SystemAccount's UserID is given ColType::AutoKey for the Dialect
    // to render instead. SceneItems gets one row per ItemID only from sessionPlaceIndexSql.
    // GameSchool and HeatWind use two-column keys: one row per meet and school, and one per event
    // and heat.
    return {
        {"SetItems",
         {{"SetItemsID", I}, {"Kind", T, 50}, {"AgeGroup", T, 100}, {"PlayItem", T}, {"Sex", T, 50},
          {"IsTeam", B}, {"IsAlmightiness", B}, {"RecordUnit", T, 50}, {"NewRecord", T, 50},
          {"NRSchool", T}, {"NRKeeper", T}, {"NRTime", D}, {"OrderType", B}, {"Remark", T},
          {"MaskString", T, 50}, {"DefaultValue", T, 50}},
         "SetItemsID"},
        {"SetAlmightinessItems",
         {{"SetAlmightinessItemsID", I}, {"SetItemsID", I}, {"PlayItem", T}, {"RecordUnit", T, 50},
          {"MaskString", T, 50}, {"DefaultValue", T, 50}, {"Kind", T, 50}, {"PlayItemKey", I},
          {"OrderIndex", I}},
         "SetAlmightinessItemsID"},
        {"Game",
         {{"GameID", I}, {"GameName", T}, {"FromDate", D}, {"ToDate", D}, {"Caller", T},
          {"CallerConnect", T}, {"CallerPhone", T}, {"Actor", T}, {"ActorMaster", T}, {"Place", T},
          {"Remark", T}, {"IsLock", B}, {"GameStatus", I}, {"Limit1", I}, {"Limit2", I},
          {"Limit3", I}},
         "GameID"},
        {"School",
         {{"SchoolID", I}, {"SchoolNO", T, 50}, {"Name", T, 255}, {"ShortName", T, 50},
          {"Master", T, 255}, {"Contact", T, 255}, {"Phone", T}, {"Remark", T}, {"AccountNO", T},
          {"Password", T}},
         "SchoolID"},
        {"Player",
         {{"PlayerID", I}, {"GameID", I}, {"PlayerNO", T, 6}, {"SchoolID", I}, {"Name", T},
          {"Sex", T, 50}, {"Birth", T}, {"Height", T}, {"Weight", T}, {"IsSportMan", B},
          {"Remark", T}},
         "PlayerID"},
        {"GameItems",
         {{"GameItemsID", I}, {"GameID", I}, {"GameGroupID", I}, {"OldItemID", I},
          {"PlayItemKey", I}, {"Kind", T, 50}, {"AgeGroup", T, 100}, {"PlayItem", T},
          {"Sex", T, 50}, {"IsTeam", B}, {"IsAlmightiness", B}, {"RunDate", D}, {"RunWay", I},
          {"RecordUnit", T, 50}, {"NewRecord", B}, {"GameUnitID", I}, {"OrderType", B},
          {"Config", I}, {"Remark", T}, {"HasOrder", B}, {"IsPayItem", B}, {"IsPlayOver", B},
          {"OrderIndex", I}, {"MaskString", T, 50}, {"DefaultValue", T, 50}},
         "GameItemsID"},
        {"GameAlmightinessItems",
         {{"GameAlmightinessItemsID", I}, {"GameItemsID", I}, {"PlayItem", T},
          {"RecordUnit", T, 50}, {"MaskString", T, 50}, {"DefaultValue", T, 50}, {"Kind", T, 50},
          {"PlayItemKey", I}, {"OrderIndex", I}},
         "GameAlmightinessItemsID"},
        {"Pay", {{"PayID", I}, {"GameItemID", I}, {"StortNO", I}, {"Pay", F}}, "PayID"},
        {"GameSchool",
         {{"GameID", I}, {"SchoolID", I}, {"RunTotal", N}, {"MixTotal", F}, {"MaleTotal", F},
          {"FemaleTotal", F}, {"Breaks", I}, {"NO1", I}, {"NO2", I}, {"NO3", I}, {"NO4", I},
          {"NO5", I}, {"NO6", I}, {"NO7", I}, {"NO8", I}},
         "GameID,SchoolID"},
        {"GameUnit",
         {{"GameUnitID", I}, {"GameID", I}, {"ItemID", I}, {"SchoolID", I}, {"PlayerID", I},
          {"UnitName", T, 255}, {"PlayNO", T, 50}, {"RunGroup", T, 10}, {"RunWay", T, 10},
          {"RecordUnit", T, 50}, {"CallRecord", T, 50}, {"Record", T, 50}, {"StortNO", T, 10},
          {"NewRecord", B}, {"PlayAgain", B}, {"Abandon", B}, {"Fault", B}, {"MidOut", B},
          {"IsTest", B}, {"GetPay", F}, {"Remark", T, 255}},
         "GameUnitID"},
        {"GameUnitPlayer",
         {{"GameUnitPlayerID", I}, {"GameUnitID", I}, {"PlayerID", I}, {"PlayerName", T}},
         "GameUnitPlayerID"},
        {"GameUnitAlmightiness",
         {{"GameUnitAlmightinessID", I}, {"GameUnitID", I}, {"PlayItem", T, 255},
          {"RecordUnit", T, 50}, {"MaskString", T, 50}, {"Record", T, 50}, {"ItemID", I},
          {"Kind", T, 10}, {"PlayItemKey", I}, {"OrderIndex", I}, {"RunGroup", T, 10},
          {"RunWay", T, 10}, {"Abandon", B}, {"Fault", B}, {"GetPay", F}, {"StortNO", T, 10}},
         "GameUnitAlmightinessID"},
        {"Scene",
         {{"SceneID", I}, {"SceneName", T}, {"GameID", I}, {"RunTime", D}, {"OrderIndex", I}},
         "SceneID"},
        {"SceneItems", {{"SceneID", I}, {"ItemID", I}, {"BeginTime", D}, {"OverTime", D}}, ""},
        {"SysParameter", {{"Mark", T, 1}, {"TheNumber", I}, {"Distance", I}}, "Mark"},
        {"SystemSetting", {{"TheKey", T, 50}, {"ChineseKeyName", T}, {"TheValue", T}}, "TheKey"},
        {"SystemAccount",
         {{"UserID", ColType::AutoKey}, {"AccountNO", T, 50}, {"UserName", T}, {"Password", T, 16},
          {"Status", I}, {"LastLogin", D}},
         ""},
        {"SystemModel",
         {{"ModelID", I}, {"ParentMenu", T}, {"ModelName", T}, {"ButtonName", T, 100}},
         "ModelID"},
        {"UserRight", {{"ModelID", I}, {"UserID", I}}, ""},
        // UpdateTime: when the version was reached.
        {"UpdateInfo", {{"CopyInfo", I}, {"UpdateTime", D}}, ""},
        // Third column Displayable (written 0: the board shows a title only once
        // chosen), sixth IsNew (written 1); the texts are the creation time and
        // the publishing operator.
        {"LCDTitle",
         {{"LCDTitleID", I}, {"LCDTitle", T}, {"Displayable", B}, {"CreateTime", T, 50},
          {"OperatorName", T}, {"IsNew", B}},
         "LCDTitleID"},
        // LineNO, last: the line's place in its publication, 1 to n, so the
        // lines keep their order whatever the database does to its rows.
        {"LCDDisplay",
         {{"LCDTitleID", I}, {"Runway", T, 50}, {"UnitName", T}, {"ShortName", T}, {"Record", T, 50},
          {"StortNO", T, 10}, {"Remark", T}, {"IsTest", B}, {"MidOut", B}, {"Fault", B},
          {"Abandon", B}, {"LineNO", I}},
         ""},
        // Present for compatibility; nothing reads or writes them. Each records
        // which earlier row a merged row came from.
        {"MergeGame", {{"GameID", I}, {"SourceGameID", I}, {"MergeTime", D}}, ""},
        {"MergeGameItems", {{"GameItemsID", I}, {"SourceGameItemsID", I}}, ""},
        {"MergeGameUnit", {{"GameUnitID", I}, {"SourceGameUnitID", I}}, ""},
        // Maintained outside the program; read only.
        {"SporterClass",
         {{"Sex", T, 50}, {"PlayItem", T}, {"TimeType", T, 50}, {"IntExSporter", T, 50},
          {"ExSporter", T, 50}, {"C1", T, 50}, {"C2", T, 50}, {"C3", T, 50}, {"CY", T, 50}},
         ""},
        {"CS", {{"准考证", T, 50}, {"序号", I}}, ""},
        // From the photo-finish files. ExactTime: an entry's time in
        // ten-thousandths of a second where the file gave more decimals than
        // the mark holds; it orders marks equal in print. Wind: a heat's wind
        // in m/s, the heat being the entries' RunGroup.
        {"FinishTime", {{"GameUnitID", I}, {"ExactTime", I}}, "GameUnitID"},
        {"HeatWind", {{"ItemID", I}, {"RunGroup", T, 10}, {"Wind", F}}, "ItemID,RunGroup"},
    };
}

// Indexes for the look-ups every window makes; names are ours.
const char* const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS IX_Player_Game ON Player(GameID, SchoolID)",
    "CREATE INDEX IF NOT EXISTS IX_GameItems_Game ON GameItems(GameID)",
    "CREATE INDEX IF NOT EXISTS IX_GameAlmItems_Item ON GameAlmightinessItems(GameItemsID)",
    "CREATE INDEX IF NOT EXISTS IX_SetAlmItems_Set ON SetAlmightinessItems(SetItemsID)",
    "CREATE INDEX IF NOT EXISTS IX_Pay_Item ON Pay(GameItemID)",
    "CREATE INDEX IF NOT EXISTS IX_GameUnit_Game ON GameUnit(GameID, SchoolID)",
    "CREATE INDEX IF NOT EXISTS IX_GameUnit_Player ON GameUnit(PlayerID)",
    "CREATE INDEX IF NOT EXISTS IX_GameUnitPlayer_Unit ON GameUnitPlayer(GameUnitID)",
    "CREATE INDEX IF NOT EXISTS IX_GameUnitPlayer_Player ON GameUnitPlayer(PlayerID)",
    "CREATE INDEX IF NOT EXISTS IX_GameUnitAlm_Unit ON GameUnitAlmightiness(GameUnitID)",
    "CREATE INDEX IF NOT EXISTS IX_SceneItems ON SceneItems(SceneID, ItemID)",
    "CREATE INDEX IF NOT EXISTS IX_Scene_Game ON Scene(GameID)",
    "CREATE INDEX IF NOT EXISTS IX_UserRight ON UserRight(UserID, ModelID)",
    "CREATE INDEX IF NOT EXISTS IX_LCDDisplay ON LCDDisplay(LCDTitleID)",
};

} // namespace

// Exposed as a function so code elsewhere can issue the same statement again, as after an import
// replaces SporterClass; IF NOT EXISTS makes a repeat harmless.
QString gradeStandardsIndexSql()
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS IX_SporterClass ON SporterClass(Sex, PlayItem, TimeType)");
}

// UNIQUE, so creating it fails on a SceneItems that already holds an ItemID twice. Once it exists,
// the database refuses an insert placing an event in a second session.
QString sessionPlaceIndexSql()
{
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_SceneItems_Item ON SceneItems(ItemID)");
}

// A function-local static: built on the first call, with initialisation made thread-safe by the
// language. The returned reference stays valid for the rest of the run.
const std::vector<TableDef>& schemaTables()
{
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

// Linear scan in list order with the name compared without regard to case, so "gameunit" finds
// GameUnit. An unknown name throws Error carrying the name rather than returning a sentinel.
const TableDef& schemaTable(const QString& name)
{
    for (const TableDef& t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw Error(QStringLiteral("未知的数据表：%1").arg(name));
}

// Columns are joined in list order, each as its name, a space and the Dialect's type for its kind
// and width. A non-empty key adds a last clause. For Pay this gives CREATE TABLE Pay (PayID <int>,
// GameItemID <int>, StortNO <int>, Pay <float>, PRIMARY KEY (PayID)), with the types as the
// Dialect writes them. Names go in unquoted.
QString createTableSql(const Dialect& dialect, const TableDef& table)
{
    QStringList parts;
    for (const ColumnDef& c : table.columns)
        parts << c.name + QLatin1Char(' ') + dialect.columnType(c.type, c.width);
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
}

// ItemID comes first, so a look-up by event alone can use this index too.
QString eventEntriesIndexSql()
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS IX_GameUnit_Item ON GameUnit(ItemID, GameID)");
}

// Tables come first because the indexes and the view name them. CREATE TABLE and CREATE VIEW carry
// no IF NOT EXISTS, unlike the indexes, so the database must not already hold these objects.
void createSchemaObjects(Db& db)
{
    for (const TableDef& t : schemaTables())
        db.exec(createTableSql(db.dialect(), t));
    for (const char* sql : kIndexes)
        db.exec(QString::fromLatin1(sql));
    db.exec(eventEntriesIndexSql());
    db.exec(sessionPlaceIndexSql());
    db.exec(gradeStandardsIndexSql());
    // The rows and columns of GameItems under the same names.
    db.exec(QStringLiteral("CREATE VIEW VGameItems AS SELECT * FROM GameItems"));
    // Only a database that is not SQLite gets installToNum, and only after its tables exist.
    if (!db.dialect().isSqlite())
        db.dialect().installToNum(db);
}

} // namespace velmora
