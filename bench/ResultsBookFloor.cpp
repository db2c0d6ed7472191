/*
 * Builds a meet's results book as a single xlsx worksheet straight from SQL through RawDb and
 * libxlsxwriter. The constructor prepares seven queries. write runs them in order: the meet title
 * and the events, then entries, heats, component events and their results, and team members only
 * when some event is a team event. It gathers all of this into a Book with events found by id.
 * writeBook then lays out each event as its component blocks, its per-heat blocks when asked for,
 * and its overall block, and returns the number of cells written.
 */
#include "ResultsBookFloor.h"

#include "core/marks/MarkDisplay.h"

#include <QString>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace velmora::bench {

namespace {

using Params = RawDb::ValueRow;

// Title and header rows fill all eight columns, writing blank formatted cells where they have no
// text.
constexpr int kColumns = 8; // A to H

// The events the book takes: ?1 is the meet, ?2 the age-group pattern.
const std::string kInScope = " IN (SELECT GameItemsID FROM GameItems WHERE GameID=?1 AND AgeGroup LIKE ?2)";
const std::string kSpacing = "         ";

// One entrant of an event, held as the texts the sheet prints (mark and points already formatted),
// plus the place number and flags that heatOrder and shownPlace sort and filter by.
struct Entry {
    int id = 0;
    std::string name, unit, playerNo, place, mark, heat, lane, points, remark;
    double placeNumber = 0;
    bool isTest = false, fault = false, midOut = false, abandon = false;
};

// One result within a component of an event; points stays a number and is written as a numeric
// cell.
struct ComponentResult {
    std::string name, playerNo, unit, mark, heatAndLane, remark;
    double points = 0;
};

// orderIndex is matched against each component result's own index to file that result here.
struct Component {
    int orderIndex = 0;
    std::string item;
    std::vector<ComponentResult> results;
};

// kind chooses the race layout, places holds the Config value that shownPlace compares against,
// and heats arrive in the order of the heats query.
struct Event {
    int id = 0;
    std::string kind, label;
    int orderIndex = 0;
    bool payItem = false, team = false;
    double places = 0;
    std::vector<std::string> heats;
    std::vector<Component> components;
    std::vector<Entry> entries;
};

struct Book {
    std::string title;
    std::vector<Event> events;
    std::map<int, std::vector<std::string>> members; // team members by entry
};

// Exactly two kinds count as races; only for them are heat/lane and lane columns filled.
bool isRace(std::string_view kind)
{
    return kind == "径赛" || kind == "游泳";
}

// For a race, heat "2" and lane "5" give "2/5"; for any other kind the text is empty.
std::string heatAndLane(std::string_view kind, std::string_view heat, std::string_view lane)
{
    return isRace(kind) ? std::string(heat) + '/' + std::string(lane) : std::string();
}

// The mark as the book shows it: the product's own display rule.
std::string shownMark(std::string_view record)
{
    return '@' + compactMark(QString::fromUtf8(record.data(), qsizetype(record.size()))).toStdString();
}

// Points as the book shows them: compacted like a mark, so zero shows nothing.
std::string pointsText(double points)
{
    // Zero gives empty text, which FloorSheet::text then skips; otherwise %g gives a short plain
    // form, so 8 becomes "8" and 7.5 becomes "7.5".
    if (points == 0)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%g", points);
    return text;
}

// Order indices 1 to 10 take a word from the table; any other index takes its decimal digits, so
// 12 gives "12".
std::string numeral(int orderIndex)
{
    static const char* const words[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    return orderIndex >= 1 && orderIndex <= 10 ? words[orderIndex - 1] : std::to_string(orderIndex);
}

// Reads five flag columns starting at first and returns the remark of the first one set, so when
// the record flag and the fault flag are both set the record remark wins. With no flag set the
// text is empty.
std::string entryRemark(const RawRow& r, int first)
{
    const char* const remarks[] = {"创记录", "* 测试 *", "- 中退 -", "- 弃权 -", "* 犯规 *"};
    for (int i = 0; i < 5; ++i)
        if (r.flag(first + i))
            return remarks[i];
    return {};
}

// Column first is the abandon flag and first+1 the fault flag; abandon wins when both are set.
std::string componentRemark(const RawRow& r, int first)
{
    if (r.flag(first))
        return "- 弃权 -";
    return r.flag(first + 1) ? "* 犯规 *" : "";
}

// One worksheet written row by row; every failure raises.
class FloorSheet {
public:
    // Creates one worksheet and three formats: left-aligned titles, bold centred headers and
    // centred results, all vertically centred.
    explicit FloorSheet(const std::string& path) : workbook_(workbook_new(path.c_str()))
    {
        if (!workbook_)
            throw std::runtime_error("cannot create " + path);
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
        title_ = format(LXW_ALIGN_LEFT, false);
        header_ = format(LXW_ALIGN_CENTER, true);
        result_ = format(LXW_ALIGN_CENTER, false);
    }
    // The workbook is freed here only when close() was never reached, since close takes the
    // pointer out.
    ~FloorSheet()
    {
        if (workbook_)
            lxw_workbook_free(workbook_);
    }
    FloorSheet(const FloorSheet&) = delete;
    FloorSheet& operator=(const FloorSheet&) = delete;

    // The title goes in cell A1 with the bold header format; the row below it stays empty, and
    // blocks start at row index 2.
    void head(const std::string& title)
    {
        check(worksheet_write_string(sheet_, 0, 0, title.c_str(), header_));
        ++cells_;
        row_ = 2;
    }

    // A title row and a header row, each across every column.
    void blockHead(const std::string& title, const std::vector<const char*>& header)
    {
        fullRow({title.c_str()}, title_);
        fullRow(header, header_);
    }

    // Empty text writes no cell and is not counted, so cells_ counts only the cells actually
    // written.
    void text(int column, const std::string& text)
    {
        if (text.empty())
            return;
        check(worksheet_write_string(sheet_, row_, lxw_col_t(column), text.c_str(), result_));
        ++cells_;
    }

    // Numbers are written even when zero, unlike empty texts.
    void number(int column, double number)
    {
        check(worksheet_write_number(sheet_, row_, lxw_col_t(column), number, result_));
        ++cells_;
    }

    void nextRow(int rows = 1) { row_ += rows; }

    // The pointer is exchanged for null before closing, so the destructor never frees the workbook
    // a second time.
    int close()
    {
        check(workbook_close(std::exchange(workbook_, nullptr)));
        return cells_;
    }

private:
    // Horizontal and vertical alignment are set by separate calls and combine in one format.
    lxw_format* format(uint8_t alignment, bool bold)
    {
        lxw_format* f = workbook_add_format(workbook_);
        format_set_align(f, alignment);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (bold)
            format_set_bold(f);
        return f;
    }

    // Texts fill the first columns and blank cells carry the format across the rest up to H; all
    // eight cells count, and the cursor then moves down one row.
    void fullRow(const std::vector<const char*>& texts, lxw_format* format)
    {
        for (int c = 0; c < kColumns; ++c)
            check(c < int(texts.size()) ? worksheet_write_string(sheet_, row_, lxw_col_t(c), texts[size_t(c)], format)
                                        : worksheet_write_blank(sheet_, row_, lxw_col_t(c), format));
        cells_ += kColumns;
        ++row_;
    }

    static void check(lxw_error result)
    {
        if (result != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(result));
    }

    // Null once close() has run.
    lxw_workbook* workbook_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* title_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* result_ = nullptr;
    lxw_row_t row_ = 0;
    int cells_ = 0;
};

// Two team members to a line.
std::string nameOf(const Book& book, const Event& event, const Entry& e)
{
    if (!event.team)
        return e.name;
    std::string names;
    const auto found = book.members.find(e.id);
    if (found == book.members.end())
        return names;
    for (size_t i = 0; i < found->second.size(); ++i)
        names += (i == 0 ? "" : i % 2 == 0 ? "\n" : ",") + found->second[i];
    return names;
}

// Team entries show no number.
std::string numberOf(const Event& event, const Entry& e)
{
    return event.team ? std::string() : e.playerNo;
}

// Column 0 is left empty for component results, points are always written as a number, and a blank
// row follows the block.
void writeComponent(FloorSheet& sheet, const Event& event, const Component& c)
{
    sheet.blockHead(event.label + "   之" + numeral(c.orderIndex) + "   " + c.item,
                    {"名  次", "组  道", "编  号", "姓  名", "单  位", "成  绩", "分  值", "备  注"});
    for (const ComponentResult& r : c.results) {
        sheet.text(1, r.heatAndLane);
        sheet.text(2, r.playerNo);
        sheet.text(3, r.name);
        sheet.text(4, r.unit);
        sheet.text(5, r.mark);
        sheet.number(6, r.points);
        sheet.text(7, r.remark);
        sheet.nextRow();
    }
    sheet.nextRow();
}

// A heat's entrants by their status flags, then place; the book's order stays among equals.
std::vector<const Entry*> heatOrder(const Event& event, const std::string& heat)
{
    std::vector<const Entry*> entries;
    for (const Entry& e : event.entries)
        if (e.heat == heat)
            entries.push_back(&e);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return std::tie(a->isTest, a->fault, a->midOut, a->abandon, a->placeNumber)
            < std::tie(b->isTest, b->fault, b->midOut, b->abandon, b->placeNumber);
    });
    return entries;
}

// Pay-item heats get eight columns, with place and heat/lane first; other events get six, with the
// lane filled only for races. c advances one column at a time so both layouts share the remaining
// columns.
void writeHeat(FloorSheet& sheet, const Book& book, const Event& event, const std::string& heat)
{
    if (event.payItem)
        sheet.blockHead(event.label + kSpacing + "第" + heat + "组",
                        {"名  次", "组  道", "比赛号", "姓  名", "单  位", "成  绩", "得  分", "备  注"});
    else
        sheet.blockHead(event.label + kSpacing + "第" + heat + "组",
                        {"道  次", "编  号", "姓  名", "单  位", "成  绩", "备  注"});
    for (const Entry* e : heatOrder(event, heat)) {
        int c = 0;
        if (event.payItem) {
            sheet.text(c++, e->place);
            sheet.text(c++, heatAndLane(event.kind, e->heat, e->lane));
        } else {
            sheet.text(c++, isRace(event.kind) ? e->lane : std::string());
        }
        sheet.text(c++, numberOf(event, *e));
        sheet.text(c++, nameOf(book, event, *e));
        sheet.text(c++, e->unit);
        sheet.text(c++, e->mark);
        if (event.payItem)
            sheet.text(c++, e->points);
        sheet.text(c, e->remark);
        sheet.nextRow();
    }
    sheet.nextRow();
}

// Places up to the event's Config are printed, but for the last of them.
std::string shownPlace(const Event& event, const Entry& e)
{
    // With places 8, places "1" to "7" print and "8" or above do not; placeNumber comes from
    // to_num, so a non-numeric place reads 0 and still prints.
    return e.place.empty() || e.placeNumber >= event.places ? std::string() : e.place;
}

// Lists every entry in the order of the entries query rather than heatOrder; place is shown only
// for pay items, through shownPlace.
void writeOverall(FloorSheet& sheet, const Book& book, const Event& event)
{
    const std::string title = std::to_string(event.orderIndex) + ". " + event.label + kSpacing + "综合成绩";
    if (event.payItem)
        sheet.blockHead(title, {"名  次", "组/道", "编  号", "姓  名", "单  位", "成  绩", "得  分", "备  注"});
    else
        sheet.blockHead(title, {"组/道", "编  号", "姓  名", "单  位", "成  绩", "备  注"});
    for (const Entry& e : event.entries) {
        int c = 0;
        if (event.payItem)
            sheet.text(c++, shownPlace(event, e));
        sheet.text(c++, heatAndLane(event.kind, e.heat, e.lane));
        sheet.text(c++, numberOf(event, e));
        sheet.text(c++, nameOf(book, event, e));
        sheet.text(c++, e.unit);
        sheet.text(c++, e.mark);
        if (event.payItem)
            sheet.text(c++, e.points);
        sheet.text(c, e.remark);
        sheet.nextRow();
    }
    sheet.nextRow();
}

// Per-heat blocks are written only when byHeat is set, the kind is not the one excluded by name,
// and the event has more than one heat.
int writeBook(const Book& book, bool byHeat, const std::string& path)
{
    FloorSheet sheet(path);
    sheet.head(book.title);
    for (const Event& event : book.events) {
        for (const Component& c : event.components)
            writeComponent(sheet, event, c);
        if (byHeat && event.kind != "田赛" && event.heats.size() > 1)
            for (const std::string& heat : event.heats)
                writeHeat(sheet, book, event, heat);
        writeOverall(sheet, book, event);
    }
    return sheet.close();
}

} // namespace

// Every query but meet_ takes ?1 as the meet and ?2 as the age-group pattern. entries_ sorts by
// event, then by the flags, the numeric place, and the mark with spaces read as zeros, so the
// overall order comes from SQL. members_ reads members of team events only.
ResultsBookFloor::ResultsBookFloor(const ConnectionTarget& target)
    : raw_(target)
    , meet_(raw_.prepare("SELECT GameName FROM Game WHERE GameID=?1"))
    , events_(raw_.prepare("SELECT GameItemsID, Kind, AgeGroup, Sex, PlayItem, OrderIndex, IsPayItem, IsTeam, Config "
                            "FROM GameItems WHERE GameID=?1 AND AgeGroup LIKE ?2 ORDER BY OrderIndex, Kind, GameItemsID"))
    , entries_(raw_.prepare(
          "SELECT a.GameUnitID, a.ItemID, a.UnitName, a.Record, a.StortNO, to_num(a.StortNO), a.RunGroup, a.RunWay, "
          "a.GetPay, a.NewRecord, a.IsTest, a.MidOut, a.Abandon, a.Fault, b.ShortName, p.PlayerNO "
          "FROM GameUnit a INNER JOIN School b ON a.SchoolID = b.SchoolID "
          "LEFT JOIN Player p ON p.PlayerID = a.PlayerID AND p.GameID=?1 WHERE a.ItemID"
          + kInScope
          + " ORDER BY a.ItemID, a.Abandon, a.Fault, a.MidOut, a.IsTest, to_num(a.StortNO), "
            "replace(a.Record,' ','0'), a.GameUnitID"))
    , heats_(raw_.prepare("SELECT DISTINCT ItemID, RunGroup, to_num(RunGroup) FROM GameUnit WHERE ItemID" + kInScope
                           + " ORDER BY ItemID, to_num(RunGroup), RunGroup"))
    , components_(raw_.prepare("SELECT DISTINCT GameItemsID, PlayItem, OrderIndex FROM GameAlmightinessItems "
                                "WHERE GameItemsID"
                                + kInScope + " ORDER BY GameItemsID, OrderIndex, PlayItem"))
    , componentResults_(raw_.prepare(
          "SELECT ua.ItemID, ua.OrderIndex, pl.Name, pl.PlayerNO, ua.Record, ua.RunGroup, ua.RunWay, ua.GetPay, "
          "ua.Kind, ua.Abandon, ua.Fault, s.ShortName FROM GameUnitAlmightiness ua "
          "INNER JOIN GameUnit u ON ua.GameUnitID = u.GameUnitID INNER JOIN Player pl ON u.PlayerID = pl.PlayerID "
          "INNER JOIN School s ON u.SchoolID = s.SchoolID WHERE ua.ItemID"
          + kInScope
          + " ORDER BY ua.ItemID, ua.OrderIndex, ua.Abandon, ua.Fault, replace(ua.Record,' ','0'), "
            "ua.GameUnitAlmightinessID"))
    , members_(raw_.prepare("SELECT m.GameUnitID, m.PlayerName FROM GameUnitPlayer m "
                             "INNER JOIN GameUnit u ON m.GameUnitID = u.GameUnitID WHERE u.ItemID IN "
                             "(SELECT GameItemsID FROM GameItems WHERE GameID=?1 AND AgeGroup LIKE ?2 AND IsTeam<>0) "
                             "ORDER BY m.GameUnitID, m.GameUnitPlayerID"))
{
}

int ResultsBookFloor::write(int meetId, bool byHeat, const std::string& path)
{
    // The LIKE pattern "%%" matches any non-null age group, so every event of the meet is in
    // scope.
    const Params scope{(long long)meetId, std::string("%%")};
    Book book;
    // Without a matching meet row the title stays empty.
    raw_.visit(meet_, {(long long)meetId}, [&](const RawRow& r) { book.title = std::string(r.text(0)) + "总成绩册"; });

    std::map<int, Event*> byId;
    bool anyTeam = false;
    raw_.visit(events_, scope, [&](const RawRow& r) {
        Event& e = book.events.emplace_back();
        e.id = r.integer(0);
        e.kind = r.text(1);
        e.label = std::string(r.text(2)) + std::string(r.text(3)) + std::string(r.text(4));
        e.orderIndex = r.integer(5);
        e.payItem = r.flag(6);
        e.team = r.flag(7);
        e.places = r.number(8);
        anyTeam = anyTeam || e.team;
    });
    // byId is filled only after every event has been added, because emplace_back may reallocate
    // book.events and move the events added earlier.
    for (Event& e : book.events)
        byId[e.id] = &e;

    raw_.visit(entries_, scope, [&](const RawRow& r) {
        // byId.at throws std::out_of_range if a row names an event that is not in the book.
        Entry& e = byId.at(r.integer(1))->entries.emplace_back();
        e.id = r.integer(0);
        e.name = r.text(2);
        e.mark = shownMark(r.text(3));
        e.place = r.text(4);
        e.placeNumber = r.number(5);
        e.heat = r.text(6);
        e.lane = r.text(7);
        e.points = pointsText(r.number(8));
        e.remark = entryRemark(r, 9);
        e.isTest = r.flag(10);
        e.midOut = r.flag(11);
        e.abandon = r.flag(12);
        e.fault = r.flag(13);
        e.unit = r.text(14);
        e.playerNo = r.text(15);
    });
    // Heats are appended in the query's order, numeric heat number first.
    raw_.visit(heats_, scope, [&](const RawRow& r) { byId.at(r.integer(0))->heats.emplace_back(r.text(1)); });

    raw_.visit(components_, scope, [&](const RawRow& r) {
        byId.at(r.integer(0))->components.push_back({r.integer(2), std::string(r.text(1)), {}});
    });
    // A result is filed under every component of its event with the same order index; its
    // heat/lane text is decided by the result's own kind column.
    raw_.visit(componentResults_, scope, [&](const RawRow& r) {
        for (Component& c : byId.at(r.integer(0))->components)
            if (c.orderIndex == r.integer(1))
                c.results.push_back({std::string(r.text(2)), std::string(r.text(3)), std::string(r.text(11)),
                                     shownMark(r.text(4)), heatAndLane(r.text(8), r.text(5), r.text(6)),
                                     componentRemark(r, 9), r.number(7)});
    });

    // The members query runs only when some event is a team event; otherwise members stays empty
    // and nameOf shows no names.
    if (anyTeam)
        raw_.visit(members_, scope,
                   [&](const RawRow& r) { book.members[r.integer(0)].emplace_back(r.text(1)); });
    // Returns the count of cells written, as FloorSheet::close reports it.
    return writeBook(book, byHeat, path);
}

} // namespace velmora::bench
