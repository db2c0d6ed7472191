/*
 * Finds athletes whose marks reach a grade standard and lists them for the grade certificates.
 * gradeRows walks a session's finished events. For each event, standardOf looks up the grade's
 * standard by the event's sex, standardised name and timing. meetsStandard then compares each
 * eligible entrant's mark with it in the event's direction. grades supplies the fixed table whose
 * column names standardOf puts into its query, and gradeByName maps a chosen name back to its
 * entry.
 */
#include "core/awards/GradeList.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/MarkDisplay.h"
#include "core/marks/MarkValue.h"
#include "core/marks/RecordUnits.h"

namespace velmora {

namespace {

// The standard of the grade for the event, or empty text when none is filed.
QString standardOf(Db& db, const Row& event, const Grade& grade, Timing timing)
{
    // Used as LIKE patterns, so TimeType only needs to contain 手计 or 电计.
    const QString timingWord = timing == Timing::Hand ? QStringLiteral("%手计%") : QStringLiteral("%电计%");
    // The column name comes from the fixed grade table, never from input.
    const Row row = db.first(QStringLiteral("SELECT %1 FROM SporterClass WHERE Sex=? AND PlayItem=? "
                                            "AND TimeType LIKE ?")
                                 .arg(grade.column),
                             {event.text(QStringLiteral("Sex")),
                              standardEventName(event.text(QStringLiteral("PlayItem"))), timingWord});
    // No standard is filed for this sex, event and timing, so the caller skips the event.
    if (row.count() == 0)
        return {};
    QString standard = row.text(grade.column).trimmed();
    // Sprint standards are filed as minutes; the event's marks are seconds.
    if (event.text(QStringLiteral("RecordUnit")) == unit::Seconds)
        standard.remove(QStringLiteral("00:"));
    return standard;
}

} // namespace

const std::vector<Grade>& grades()
{
    // Built once, on first call; this order is the order the window offers.
    static const std::vector<Grade> list{
        {QStringLiteral("国际健将"), QStringLiteral("IntExSporter")},
        {QStringLiteral("运动健将"), QStringLiteral("ExSporter")},
        {QStringLiteral("一级"), QStringLiteral("C1")},
        {QStringLiteral("二级"), QStringLiteral("C2")},
        {QStringLiteral("三级"), QStringLiteral("C3")},
        {QStringLiteral("少年级"), QStringLiteral("CY")},
    };
    return list;
}

Grade gradeByName(const QString& name)
{
    for (const Grade& g : grades())
        if (g.name == name)
            return g;
    QStringList names;
    for (const Grade& g : grades())
        names << g.name;
    // The message lists every valid grade joined by "、" and quotes the rejected name.
    throw Error(QStringLiteral("等级只能是%1，不能是“%2”").arg(names.join(QStringLiteral("、")), name));
}

std::vector<SessionChoice> allSessions(Db& db)
{
    std::vector<SessionChoice> list;
    // The query has no meet filter, so sessions of every meet are returned.
    for (const Row& r : db.query(QStringLiteral("SELECT SceneID, SceneName FROM Scene ORDER BY OrderIndex, SceneID")))
        list.push_back({r.toInt(QStringLiteral("SceneID")), r.text(QStringLiteral("SceneName"))});
    return list;
}

bool meetsStandard(const QString& record, const QString& standard, Direction direction)
{
    // Checked first, so an unset mark or standard never counts as met.
    if (isEmptyMark(record) || isEmptyMark(standard))
        return false;
    // Standards are typed by hand ("1.75", "01:00.00") while marks carry the
    // mask's padding (" 1.80", "58.30"), so they meet as numbers, in
    // thousandths to keep binary noise out of a tie.
    const qint64 mark = qRound64(markValue(record) * 1000.0);
    const qint64 needed = qRound64(markValue(standard) * 1000.0);
    // A high-jump mark of " 1.80" against "1.75" gives 1800 ≥ 1750 and qualifies. For a
    // smaller-is-better event the mark must be at or under the standard, so an equal mark also
    // counts.
    return direction == Direction::LargerIsBetter ? mark >= needed : mark <= needed;
}

QString standardEventName(const QString& playItem)
{
    // Removes every occurrence; for example, "100米决赛" becomes "100米".
    return QString(playItem).remove(QStringLiteral("决赛"));
}

std::vector<GradeRow> gradeRows(Db& db, int sceneId, const Grade& grade, Timing timing)
{
    std::vector<GradeRow> rows;
    // Only events flagged finished and linked to the session through SceneItems are read, in
    // schedule order.
    const Rows events = db.query(
        QStringLiteral("SELECT g.* FROM GameItems g WHERE g.IsPlayOver=1 AND g.GameItemsID IN "
                       "(SELECT ItemID FROM SceneItems WHERE SceneID=?) ORDER BY g.OrderIndex, g.GameItemsID"),
        {sceneId});
    for (const Row& event : events) {
        const QString standard = standardOf(db, event, grade, timing);
        if (standard.isEmpty())
            continue;
        // The direction is taken from each event's OrderType, so one session can mix timed and
        // measured events.
        const Direction direction = directionFromOrderType(event.toBool(QStringLiteral("OrderType")));
        const QString playItem = event.text(QStringLiteral("PlayItem"));
        const QString sex = event.text(QStringLiteral("Sex"));
        // Non-starters, fouls, retirements and entries without a mark are dropped here, so
        // meetsStandard only sees filed marks. The remaining entries are ordered by place.
        const Rows entrants = db.query(
            QStringLiteral("SELECT a.*, b.ShortName AS ShortName FROM GameUnit a, School b "
                           "WHERE a.SchoolID=b.SchoolID AND a.ItemID=? AND a.Abandon=0 AND a.Fault=0 "
                           "AND a.MidOut=0 AND a.Record<>'' AND a.Record IS NOT NULL "
                           "ORDER BY to_num(a.StortNO), a.GameUnitID"),
            {event.toInt(QStringLiteral("GameItemsID"))});
        for (const Row& e : entrants) {
            const QString record = e.text(QStringLiteral("Record"));
            if (!meetsStandard(record, standard, direction))
                continue;
            // The fields follow GradeRow's order: kind, name without 决赛, sex, and date in
            // yyyy年MM月dd日 form. Next comes the full label of age group, sex and unstripped event
            // name. Then the entrant's name, school short name, printed mark, place, heat, lane
            // and the standard met.
            rows.push_back({event.toBool(QStringLiteral("IsAlmightiness")) ? QStringLiteral("全能")
                                                                            : event.text(QStringLiteral("Kind")),
                            standardEventName(playItem), sex,
                            event.dateTime(QStringLiteral("RunDate")).toString(QStringLiteral("yyyy年MM月dd日")),
                            event.text(QStringLiteral("AgeGroup")) + sex + playItem,
                            e.text(QStringLiteral("UnitName")), e.text(QStringLiteral("ShortName")),
                            strippedMark(record), e.text(QStringLiteral("StortNO")),
                            e.text(QStringLiteral("RunGroup")), e.text(QStringLiteral("RunWay")), standard});
        }
    }
    return rows;
}

} // namespace velmora
