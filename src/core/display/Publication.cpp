/*
 * Publishes an event's entrants to the display board. publishToDisplay validates the request,
 * takes the next LCDTitle key under a table lock and writes one title row. It then writes one
 * LCDDisplay line per entrant that chosenEntrants returns, numbered from 1 in query order.
 * publicationTitle builds the stored title text, and remarkOf with lineOf turn an entrant's status
 * flags into its remark and flag columns. Everything from loading the event to the last line runs
 * in one transaction.
 */
#include "core/display/Publication.h"

#include "core/Error.h"
#include "core/data/ColumnWrites.h"
#include "core/data/DateText.h"
#include "core/data/Db.h"
#include "core/data/TableLock.h"
#include "core/display/DisplayTables.h"
#include "core/setup/MeetEvent.h"

#include <QDateTime>

namespace velmora {

namespace {

// Each query appends its conditions and order to this base. The inner join drops any entrant whose
// SchoolID matches no School row.
const QString kEntrants = QStringLiteral(
    "SELECT g.RunGroup, g.RunWay, g.UnitName, s.ShortName, g.Record, g.StortNO, g.NewRecord, "
    "g.IsTest, g.MidOut, g.Abandon, g.Fault FROM GameUnit g INNER JOIN School s "
    "ON g.SchoolID=s.SchoolID WHERE g.ItemID=?");

// Places and heats are typed text: to_num reads a blank or a stray letter as
// 0 instead of failing the whole publication half-way.
Rows chosenEntrants(Db& db, const PublicationRequest& r)
{
    // TopPlaces ignores the heat and the list kind and always orders by place. Place 0, which
    // includes blanks, is excluded. With topPlaces 3, places 1, 2, 2, 3 all appear, and ties
    // follow GameUnitID.
    if (r.scope == DisplayScope::TopPlaces)
        return db.query(kEntrants
                            + QStringLiteral(" AND to_num(g.StortNO)<>0 AND to_num(g.StortNO)<=? "
                                             "ORDER BY to_num(g.StortNO), g.GameUnitID"),
                        {r.eventId, r.topPlaces});
    const QString heat = r.scope == DisplayScope::OneHeat ? QStringLiteral(" AND g.RunGroup=?") : QString();
    const QString order = r.list == DisplayList::Results
        ? QStringLiteral(" ORDER BY to_num(g.StortNO), g.GameUnitID")
        : QStringLiteral(" ORDER BY to_num(g.RunGroup), to_num(g.RunWay), g.GameUnitID");
    // The parameters follow the placeholders: the event id first, then the heat only when the
    // OneHeat condition added its "?".
    Params params{r.eventId};
    if (!heat.isEmpty())
        params << r.heat;
    return db.query(kEntrants + heat + order, params);
}

struct Remark {
    QString text;
    const char* flag = nullptr; // the one flag it sets, if any
};

// The first that applies; a broken record outranks everything and sets no flag.
Remark remarkOf(const Row& entrant)
{
    // Because of this order, an entrant marked both IsTest and Fault gets "测验" and only the IsTest
    // flag.
    if (entrant.toBool(QStringLiteral("NewRecord")))
        return {QStringLiteral("破纪录")};
    if (entrant.toBool(QStringLiteral("IsTest")))
        return {QStringLiteral("测验"), "IsTest"};
    if (entrant.toBool(QStringLiteral("MidOut")))
        return {QStringLiteral("中退"), "MidOut"};
    if (entrant.toBool(QStringLiteral("Abandon")))
        return {QStringLiteral("弃权"), "Abandon"};
    if (entrant.toBool(QStringLiteral("Fault")))
        return {QStringLiteral("犯规"), "Fault"};
    return {};
}

ColumnValues lineOf(const Row& entrant, bool team, bool withRemark)
{
    const Remark remark = withRemark ? remarkOf(entrant) : Remark{};
    ColumnValues line{
        {QStringLiteral("Runway"), entrant.text(QStringLiteral("RunGroup")) + QLatin1Char('/')
                                       + entrant.text(QStringLiteral("RunWay"))},
        {QStringLiteral("UnitName"), team ? emptyText() : QVariant(entrant.text(QStringLiteral("UnitName")))},
        {QStringLiteral("ShortName"), entrant.text(QStringLiteral("ShortName"))},
        {QStringLiteral("Record"), entrant.text(QStringLiteral("Record"))},
        {QStringLiteral("StortNO"), entrant.text(QStringLiteral("StortNO"))},
        {QStringLiteral("Remark"), remark.text.isNull() ? emptyText() : QVariant(remark.text)}};
    // Every line carries all four flag columns: the remark's flag is 1 and the others are 0. A
    // broken record or no remark leaves all four at 0.
    for (const char* flag : {"IsTest", "MidOut", "Fault", "Abandon"})
        line.append({QString::fromLatin1(flag), remark.flag && qstrcmp(remark.flag, flag) == 0 ? 1 : 0});
    return line;
}

void requireValid(const PublicationRequest& r)
{
    // Only the fields the chosen scope uses are checked, so a leftover heat passes under
    // TopPlaces.
    if (r.scope == DisplayScope::TopPlaces && r.topPlaces < 1)
        throw Error(QStringLiteral("名次数必须是不小于1的整数。"));
    if (r.scope == DisplayScope::OneHeat && r.heat.trimmed().isEmpty())
        throw Error(QStringLiteral("请选择要显示的组。"));
    if (r.eventTitle.trimmed().isEmpty())
        throw Error(QStringLiteral("项目名称不能为空。"));
}

} // namespace

QString publicationTitle(const PublicationRequest& r)
{
    QString title = r.eventTitle;
    if (r.scope == DisplayScope::TopPlaces)
        title += QStringLiteral("前%1名").arg(r.topPlaces);
    else if (r.scope == DisplayScope::OneHeat)
        title += QStringLiteral("第%1组").arg(r.heat);
    // For example, "男子100米" with TopPlaces 8 and Results gives "男子100米前8名成绩". AllHeats adds
    // nothing before the suffix.
    return title + (r.list == DisplayList::Results ? QStringLiteral("成绩") : QStringLiteral("名单"));
}

int publishToDisplay(Db& db, const PublicationRequest& request, const QString& operatorName)
{
    requireValid(request);
    Transaction tx(db);
    const bool team = loadMeetEvent(db, request.eventId).isTeam;
    // Two workstations publishing at once must not both take the same key.
    lockTableAgainstWriters(db, displayTitles.table);
    // Read after the lock. COALESCE turns the null maximum of an empty table into 0, so the first
    // key is 1.
    const int id = db.scalar(QStringLiteral("SELECT COALESCE(MAX(LCDTitleID),0)+1 FROM LCDTitle")).toInt();
    insertRow(db, displayTitles, id,
              {{QStringLiteral("LCDTitle"), publicationTitle(request)},
               {QStringLiteral("Displayable"), 0},
               {QStringLiteral("CreateTime"), toDateText(QDateTime::currentDateTime())},
               {QStringLiteral("OperatorName"), operatorName.isNull() ? emptyText() : QVariant(operatorName)},
               {QStringLiteral("IsNew"), 1}});
    // The board shows no remark on a top-places list.
    const bool withRemark = request.scope != DisplayScope::TopPlaces;
    // LineNO counts the inserted lines from 1, so it follows the query's order, not the place or
    // lane values.
    int lineNo = 0;
    for (const Row& entrant : chosenEntrants(db, request))
        insertRow(db, displayLines, id,
                  lineOf(entrant, team, withRemark) + ColumnValues{{QStringLiteral("LineNO"), ++lineNo}});
    tx.commit();
    return id;
}

} // namespace velmora
