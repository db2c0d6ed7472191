/*
 * Lays out the records-broken report. The query that recordsBrokenSql picks for the list fills the
 * table with one row of texts per result row. Two counts of NewRecord=1 rows, passed to
 * recordCountsSentence, close it.
 */
#include "core/results/RecordReport.h"

#include "core/data/Db.h"
#include "core/report/TableReport.h"

namespace velmora {

using namespace report;

namespace {

const std::vector<TableColumn> kColumns{
    {QStringLiteral("年龄组"), 18},    {QStringLiteral("性别"), 14},     {QStringLiteral("项目名"), 32},
    {QStringLiteral("参赛体名称"), 30}, {QStringLiteral("所属单位"), 26}, {QStringLiteral("比赛成绩"), 20},
    {QStringLiteral("成绩单位"), 18},   {QStringLiteral("破记录时间"), 32}};

// table is put into the SQL as text; it is called with GameUnit to count performances and
// GameItems to count events.
int count(Db& db, const QString& table, int meetId)
{
    return db.scalar(QStringLiteral("SELECT Count(*) AS RC FROM %1 WHERE NewRecord=1 AND GameID=?").arg(table),
                     {meetId})
        .toInt();
}

QStringList rowTexts(const Row& r)
{
    // The fields follow the order of kColumns, so a column added to one must be added to the other
    // at the same place.
    QStringList texts;
    for (const char* field : {"AgeGroup", "Sex", "PlayItem", "UnitName", "ShortName", "Record", "RecordUnit"})
        texts << r.text(QString::fromLatin1(field));
    texts << r.dateTime(QStringLiteral("RunDate")).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    return texts;
}

} // namespace

QString recordCountsSentence(int performances, int events)
{
    return QStringLiteral("合计：破记录%1人次在%2个项目里.").arg(performances).arg(events);
}

Report recordReport(Db& db, int meetId, const QString& meetName, RecordsBrokenList list)
{
    TableDocument d;
    d.title = {{meetName + recordsBrokenCaption(list), Font{QStringLiteral("宋体"), 14, true}}};
    d.columns = kColumns;
    for (const Row& r : db.query(recordsBrokenSql(list), {meetId}))
        d.rows.push_back(rowTexts(r));
    // The counts are the same whichever list is chosen.
    d.summary = {recordCountsSentence(count(db, QStringLiteral("GameUnit"), meetId),
                                      count(db, QStringLiteral("GameItems"), meetId))};
    return tableReport(d);
}

} // namespace velmora
