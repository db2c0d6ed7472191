/*
 * Builds a spreadsheet of check-in sheets for chosen non-field events, one titled group of lane
 * blocks per heat. checkInSheets reads the events with sheetEvents, fills their heats with
 * readHeats, optionally fetches relay members and looks up the meet's name. It then hands
 * everything to CheckInSheetsLayout, which writes rows top to bottom, threading the next free row
 * through writeHeat. The progress callbacks, when set, are called after each event and after each
 * entrant.
 */
#include "core/documents/CheckInSheets.h"

#include "core/Error.h"
#include "core/data/BindMarks.h"
#include "core/data/Db.h"
#include "core/documents/TeamNames.h"
#include "core/spreadsheet/Sheet.h"

#include <algorithm>
#include <map>
#include <utility>

namespace velmora {

namespace {

// Only track events spread lanes past eight into further blocks; other non-field kinds put every
// lane in the first block.
const QString kTrack = QStringLiteral("径赛");
const QString kField = QStringLiteral("田赛");
constexpr int kLastColumn = 9; // I: the labels and eight lanes
constexpr int kLanesPerBlock = 8;
// writeHeat steps kBlockRows rows per block, so any change to the rows writeBlock writes must
// change this too.
constexpr int kBlockRows = 6; // lane heading, four labelled rows, spacer

struct SheetEntrant {
    // The entry's GameUnitID, the key relay members are looked up by.
    int entry = 0;
    int lane = 0;
    QString name; // UnitName
    QString unit; // the unit's short name
};

struct SheetHeat {
    QString number; // as stored
    QList<SheetEntrant> entrants;
};

struct SheetEvent {
    int id = 0;
    QString kind;
    bool team = false;
    QString label; // age group, sex and event
    QList<SheetHeat> heats;
};

// The excluded kind goes first to match the Kind<>? that precedes the IN list in both queries
// here.
Params keyParams(const QList<int>& ids)
{
    Params params{kField};
    for (const int id : ids)
        params << id;
    return params;
}

QList<SheetEvent> sheetEvents(Db& db, const QList<int>& eventIds)
{
    QList<SheetEvent> events;
    // Ids that are unknown or of the field kind drop out, so the result can be shorter than
    // eventIds; it is sorted by run date, not by the order given.
    const Rows rows = db.query(
        QStringLiteral("SELECT GameItemsID, Kind, IsTeam, AgeGroup, Sex, PlayItem FROM GameItems "
                       "WHERE Kind<>? AND GameItemsID IN (%1) ORDER BY RunDate, GameItemsID")
            .arg(bindMarks(eventIds.size())),
        keyParams(eventIds));
    for (const Row& r : rows)
        events.append({r.toInt(QStringLiteral("GameItemsID")), r.text(QStringLiteral("Kind")),
                       r.toBool(QStringLiteral("IsTeam")),
                       r.text(QStringLiteral("AgeGroup")) + r.text(QStringLiteral("Sex"))
                           + r.text(QStringLiteral("PlayItem"))});
    return events;
}

// Every heat of the events by number; a heat lists its entrants whose unit
// exists and who hold a lane, by lane.
void readHeats(Db& db, const QList<int>& eventIds, QList<SheetEvent>& events)
{
    // Heats are gathered per event id first because the query orders by ItemID, not by the events'
    // date order.
    std::map<int, QList<SheetHeat>> byEvent;
    // The left join to School, with SchoolID AS UnitFound, lets an entry of a missing unit still
    // open its heat while being left off it. Ordering by to_num(RunGroup) and then the text keeps
    // the rows of one heat text together even when two texts have the same numeric value.
    const Rows rows = db.query(
        QStringLiteral("SELECT u.GameUnitID, u.ItemID, u.RunGroup, to_num(u.RunWay) AS Lane, "
                       "u.UnitName, s.ShortName, s.SchoolID AS UnitFound FROM GameUnit u "
                       "LEFT JOIN School s ON u.SchoolID = s.SchoolID "
                       "INNER JOIN GameItems i ON u.ItemID = i.GameItemsID "
                       "WHERE i.Kind<>? AND u.ItemID IN (%1) "
                       "ORDER BY u.ItemID, to_num(u.RunGroup), u.RunGroup, to_num(u.RunWay), "
                       "u.GameUnitID")
            .arg(bindMarks(eventIds.size())),
        keyParams(eventIds));
    for (const Row& r : rows) {
        QList<SheetHeat>& heats = byEvent[r.toInt(QStringLiteral("ItemID"))];
        const QString heat = r.text(QStringLiteral("RunGroup"));
        // A new heat starts whenever the stored text changes: heats stored as "1" and "01" both
        // have the value 1, sit next to each other, and still form two separate heats.
        if (heats.isEmpty() || heats.last().number != heat)
            heats.append({heat, {}});
        // The numeric lane is truncated to int; a value below 1 leaves the entrant off, though its
        // heat still appears.
        const int lane = static_cast<int>(r.toDouble(QStringLiteral("Lane")));
        // Without a lane an entrant has no column to go to.
        if (lane >= 1 && !r.value(QStringLiteral("UnitFound")).isNull())
            heats.last().entrants.append({r.toInt(QStringLiteral("GameUnitID")), lane,
                                          r.text(QStringLiteral("UnitName")),
                                          r.text(QStringLiteral("ShortName"))});
    }
    for (SheetEvent& event : events)
        event.heats = byEvent[event.id];
}

CellRange wholeRow(int row)
{
    return rowRange(row, 1, kLastColumn);
}

class CheckInSheetsLayout {
public:
    // progress is kept by reference and must outlive write(); checkInSheets meets this by using
    // the layout as a temporary.
    CheckInSheetsLayout(bool relayOrder, std::map<int, QStringList> members,
                        const CheckInSheetsProgress& progress)
        : relayOrder_(relayOrder), members_(std::move(members)), progress_(progress)
    {
    }

    Sheet write(const QString& meetName, const QList<SheetEvent>& events)
    {
        sheet_.setPrintSetup({QStringLiteral("检录纸"), meetName, 0});
        sheet_.setSheetAlignment(Horizontal::Centre, Vertical::Centre);
        sheet_.setColumnWidth(columnRange(1, 1), 7);
        sheet_.setColumnWidth(columnRange(2, kLastColumn), 10);
        int row = 1;
        // Progress counts every event, including those without heats.
        for (int i = 0; i < events.size(); ++i) {
            for (const SheetHeat& heat : events[i].heats)
                row = writeHeat(events[i], heat, row);
            if (progress_.events)
                progress_.events(i + 1, int(events.size()));
        }
        return sheet_;
    }

private:
    // Returns the title row of the next heat.
    int writeHeat(const SheetEvent& event, const SheetHeat& heat, int title)
    {
        sheet_.setCell(title, 1, event.label + QStringLiteral("     第") + heat.number
                                     + QStringLiteral("组"));
        sheet_.setFont(rowRange(title, 1, 1), {.size = 13, .bold = true});
        sheet_.merge(wholeRow(title));
        sheet_.setAlignment(wholeRow(title), Horizontal::Left);

        const bool wraps = event.kind == kTrack;
        // blocks starts at 1, so a heat without entrants still gets its lane heading and labelled
        // rows.
        int blocks = 1;
        if (wraps)
            for (const SheetEntrant& e : heat.entrants)
                blocks = std::max(blocks, (e.lane - 1) / kLanesPerBlock + 1);
        for (int b = 0; b < blocks; ++b)
            writeBlock(title + 1 + kBlockRows * b, b, b > 0);

        std::map<int, int> lastColumnOfNameRow;
        for (int i = 0; i < heat.entrants.size(); ++i) {
            const SheetEntrant& e = heat.entrants[i];
            const int block = wraps ? (e.lane - 1) / kLanesPerBlock : 0;
            // Track lane 10: block 1, column (10 - 1) % 8 + 2 = 3, under the heading for lane 10
            // in the second block. Other kinds always use the first block, with lane n in column n
            // + 1.
            const int column = wraps ? (e.lane - 1) % kLanesPerBlock + 2 : e.lane + 1;
            // title + 1 is the block's lane heading, so the name row is the one under it, and the
            // unit goes in the row after.
            const int nameRow = title + 2 + kBlockRows * block;
            sheet_.setCell(nameRow, column, nameText(event, e));
            // A team entry shows its UnitName in brackets, an individual entry its unit's short
            // name.
            sheet_.setCell(nameRow + 1, column,
                           QLatin1Char('[') + (event.team ? e.name : e.unit) + QLatin1Char(']'));
            // Bolding waits until every entrant is placed, so each name row is bolded once, from
            // column 1 to its rightmost filled lane.
            int& last = lastColumnOfNameRow[nameRow];
            last = std::max(last, column);
            if (progress_.entrants)
                progress_.entrants(i + 1, int(heat.entrants.size()));
        }
        for (const auto& [nameRow, lastColumn] : lastColumnOfNameRow)
            sheet_.setFont(rowRange(nameRow, 1, lastColumn), {.bold = true});
        // The next heat's title goes right after the last block's spacer row.
        return title + 1 + kBlockRows * blocks;
    }

    // The lane heading of lanes 8b + 1 to 8b + 8, the labelled rows and the
    // spacer under them; a further block narrows the spacer above it.
    void writeBlock(int heading, int b, bool further)
    {
        // The previous block's spacer is the row just above, heading - 1; a further block lowers
        // it from 18 to 10.
        if (further)
            sheet_.setRowHeight(wholeRow(heading - 1), 10);
        sheet_.setCell(heading, 1, QStringLiteral("道 次"));
        for (int lane = 1; lane <= kLanesPerBlock; ++lane)
            sheet_.setCell(heading, lane + 1,
                           QStringLiteral("第%1道").arg(kLanesPerBlock * b + lane));
        sheet_.setAlignment(wholeRow(heading), Horizontal::Centre);
        const QStringList labels{QStringLiteral("姓 名"), QStringLiteral("单 位"),
                                 QStringLiteral("成 绩"), QStringLiteral("备 注")};
        const QList<double> heights{18, 18, 25, 25};
        for (int i = 0; i < labels.size(); ++i) {
            const int row = heading + 1 + i;
            sheet_.setCell(row, 1, labels[i]);
            sheet_.setFont(rowRange(row, 1, 1), {.bold = true});
            sheet_.setRowHeight(wholeRow(row), heights[i]);
        }
        // Lines cover the heading and the four labelled rows, not the spacer.
        const CellRange ruled(Cell{heading, 1}, Cell{heading + 4, kLastColumn});
        sheet_.drawInnerLines(ruled);
        sheet_.drawOutline(ruled);
        const int spacer = heading + 5;
        sheet_.merge(wholeRow(spacer));
        sheet_.setRowHeight(wholeRow(spacer), 18);
    }

    QString nameText(const SheetEvent& event, const SheetEntrant& entrant) const
    {
        if (!event.team)
            return entrant.name;
        // Without relayOrder a team's name cell stays empty, and members_ is empty as well.
        if (!relayOrder_)
            return {};
        const auto found = members_.find(entrant.entry);
        return found == members_.end() ? QString() : teamNamesText(found->second);
    }

    bool relayOrder_;
    std::map<int, QStringList> members_;
    const CheckInSheetsProgress& progress_;
    Sheet sheet_;
};

} // namespace

Sheet checkInSheets(Db& db, const QList<int>& eventIds, bool relayOrder,
                    const CheckInSheetsProgress& progress)
{
    if (eventIds.isEmpty())
        throw Error(QStringLiteral("请在第一列打勾，至少选择一个项目进行导出。"));
    QList<SheetEvent> events = sheetEvents(db, eventIds);
    readHeats(db, eventIds, events);
    std::map<int, QStringList> members;
    if (relayOrder)
        members = teamMembersOfEvents(db, eventIds);
    // The meet's name is read through the first given event only.
    const QString meetName = db.scalar(QStringLiteral("SELECT g.GameName FROM Game g INNER JOIN GameItems i "
                                                      "ON i.GameID=g.GameID WHERE i.GameItemsID=?"),
                                       {eventIds.first()})
                                 .toString();
    // The layout is a temporary, so its reference to progress is used only during this call.
    return CheckInSheetsLayout(relayOrder, std::move(members), progress).write(meetName, events);
}

} // namespace velmora
