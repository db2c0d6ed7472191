/*
 * Builds the award certificate print list from a meet's database. The events and entries queries
 * feed the certificate window, and certificateRows turns an event's placed entries into one
 * CertificateRow per certificate. Each placed entry is read once with its school. listedMark puts
 * its mark in printed form and placeNumeral puts its place in Chinese words. holderNames then
 * decides how many copies that row yields and which name each copy carries. Only team events read
 * GameUnitPlayer, and only when the style needs member names.
 */
#include "core/awards/CertificateList.h"

#include "core/awards/ChineseNumerals.h"
#include "core/data/Db.h"
#include "core/marks/MarkDisplay.h"
#include "core/setup/MeetEvent.h"

#include <QLocale>

namespace velmora {

namespace {

// A fixed count of unnamed certificates per team for the BlankNames style, whatever the team's
// size.
constexpr int kBlankCertificatesPerTeam = 4;

// Members come back in GameUnitPlayerID order, so certificates follow the order players were
// filed. Names are trimmed, and a team with no players gives an empty list.
QStringList memberNames(Db& db, int gameUnitId)
{
    QStringList names;
    for (const Row& r : db.query(QStringLiteral("SELECT PlayerName FROM GameUnitPlayer WHERE GameUnitID=? "
                                                "ORDER BY GameUnitPlayerID"),
                                 {gameUnitId}))
        names << r.text(QStringLiteral("PlayerName")).trimmed();
    return names;
}

// The holders' names one entry yields, one per certificate.
QStringList holderNames(Db& db, const MeetEvent& event, const Row& entry, TeamStyle style)
{
    const QString entryName = entry.text(QStringLiteral("UnitName")).trimmed();
    // An individual entry yields exactly one certificate, whatever the style.
    if (!event.isTeam)
        return {entryName};
    // Checked before the member query, so BlankNames never reads GameUnitPlayer.
    if (style == TeamStyle::BlankNames)
        return QStringList(kBlankCertificatesPerTeam, QString());
    // For the remaining styles the member count sets the certificate count: a team of 4 gives 4,
    // and a team with no players filed gives none.
    const QStringList members = memberNames(db, entry.toInt(QStringLiteral("GameUnitID")));
    switch (style) {
    case TeamStyle::Member:
        return members;
    case TeamStyle::Team:
        return QStringList(members.size(), entryName);
    case TeamStyle::Members:
        // Every copy carries the same line; for example, members "甲" and "乙" give "甲 乙：" on both
        // certificates.
        return QStringList(members.size(), members.join(u' ') + QStringLiteral("："));
    case TeamStyle::BlankNames:
        break;
    }
    // Reached only for a style the switch does not list, and then the entry yields no
    // certificates.
    return {};
}

} // namespace

QString teamStyleCaption(TeamStyle style)
{
    switch (style) {
    case TeamStyle::Members:
        return QStringLiteral("团体四成员");
    case TeamStyle::Team:
        return QStringLiteral("团体证书");
    case TeamStyle::Member:
        return QStringLiteral("团体单个成员");
    case TeamStyle::BlankNames:
        return QStringLiteral("四张空白奖状");
    }
    return {};
}

ListQuery certificateEventsQuery(int meetId)
{
    return {QStringLiteral("SELECT * FROM GameItems WHERE GameID=? ORDER BY OrderIndex, RunDate"), {meetId}};
}

ListQuery certificateEntriesQuery(int eventId)
{
    return {QStringLiteral("SELECT u.GameUnitID, u.GameID, u.ItemID, u.SchoolID, u.PlayerID, u.UnitName, u.PlayNO, "
                           "u.RunGroup, u.RunWay, u.CallRecord, u.Record, u.StortNO, u.NewRecord, u.PlayAgain, "
                           "u.Abandon, u.Fault, u.GetPay, u.Remark, g.RecordUnit, s.ShortName "
                           "FROM GameUnit u INNER JOIN GameItems g ON u.ItemID=g.GameItemsID "
                           "INNER JOIN School s ON u.SchoolID=s.SchoolID WHERE u.ItemID=? "
                           "ORDER BY u.Abandon, u.Fault, to_num(u.StortNO), to_num(u.RunGroup), to_num(u.RunWay), "
                           "u.GameUnitID"),
            {eventId}};
}

QString listedMark(const QString& record, bool combined)
{
    if (!combined)
        return strippedMark(record);
    // For a combined event the stored record is a points total: " 6012.50" reads as 6012.5 and
    // prints "6012.5", while text that is no number is kept, trimmed.
    bool ok = false;
    const double total = record.trimmed().toDouble(&ok);
    return ok ? QString::number(total, 'g', QLocale::FloatingPointShortest) : record.trimmed();
}

std::vector<CertificateRow> certificateRows(Db& db, int eventId, const QString& printedName, int top,
                                            TeamStyle style)
{
    const MeetEvent event = loadMeetEvent(db, eventId);
    // The place is compared as a number through to_num, so "0", empty places and places past top
    // are dropped. Tied places all pass, and GameUnitID keeps their order stable.
    const Rows entries = db.query(
        QStringLiteral("SELECT u.GameUnitID, u.UnitName, u.Record, u.StortNO, s.SchoolNO, s.ShortName "
                       "FROM GameUnit u INNER JOIN School s ON u.SchoolID=s.SchoolID "
                       "WHERE u.ItemID=? AND u.StortNO IS NOT NULL AND to_num(u.StortNO)<>0 "
                       "AND to_num(u.StortNO)<=? AND u.Abandon=0 AND u.Fault=0 "
                       "ORDER BY to_num(u.StortNO), u.GameUnitID"),
        {eventId, top});
    std::vector<CertificateRow> rows;
    for (const Row& entry : entries) {
        const QString place = entry.text(QStringLiteral("StortNO"));
        // Built once per entry with unitName left empty. The loop below copies it for each holder
        // name and replaces only the name, so every copy shares the id, school, mark and place.
        CertificateRow row{printedName,
                           entry.toInt(QStringLiteral("GameUnitID")),
                           {},
                           entry.text(QStringLiteral("SchoolNO")),
                           entry.text(QStringLiteral("ShortName")),
                           event.recordUnit,
                           listedMark(entry.text(QStringLiteral("Record")), event.isCombined),
                           place,
                           placeNumeral(place)};
        for (const QString& name : holderNames(db, event, entry, style)) {
            row.unitName = name;
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace velmora
