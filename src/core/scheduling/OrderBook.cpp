/*
 * Lays out a meet's order book as a spreadsheet. orderBook asks the operator to confirm and loads
 * the events placed in sessions. OrderBookLayout then writes the heading rows and each event from
 * row 3 down, each writer returning the next free row to the next. The layout keeps references to
 * the caller's options and progress callbacks and owns the Sheet it returns, so orderBook uses it
 * as a temporary.
 */
#include "core/scheduling/OrderBook.h"

#include "core/Error.h"
#include "core/reference/Meet.h"
#include "core/scheduling/OrderBookEvents.h"
#include "core/session/Prompter.h"
#include "core/spreadsheet/Sheet.h"

#include <algorithm>
#include <map>

namespace velmora {

namespace {

const QString kField = QStringLiteral("田赛");
constexpr int kLastColumn = 9; // I: the heading and eight lanes
constexpr int kLanesPerRow = 8;

QString question(int count)
{
    return QStringLiteral("目前已经设置场次的比赛项目共有【%1项】，导出到秩序册的也将是这些项目，"
                          "您确定继续吗？")
        .arg(count);
}

CellRange wholeRow(int row)
{
    return rowRange(row, 1, kLastColumn);
}

class OrderBookLayout {
public:
    OrderBookLayout(const OrderBookOptions& options, const OrderBookProgress& progress)
        : options_(options), progress_(progress)
    {
    }

    Sheet write(const QString& meetName, const QList<OrderBookEvent>& events)
    {
        writeHead(meetName);
        int row = 3;
        for (int i = 0; i < events.size(); ++i) {
            row = writeEvent(events[i], row);
            if (progress_.events)
                progress_.events(i + 1, int(events.size()));
        }
        return sheet_;
    }

private:
    void writeHead(const QString& meetName)
    {
        // Row 1 holds the meet name merged across A to I; row 2 is merged and right-aligned but
        // left empty here.
        sheet_.setSheetAlignment(Horizontal::Left, Vertical::Centre);
        sheet_.setCell(1, 1, meetName);
        sheet_.setPrintSetup({QStringLiteral("秩序册"), meetName, 1});
        sheet_.setAlignment("A1", Horizontal::Centre);
        sheet_.setFont("A1", {.size = 14, .bold = true});
        sheet_.merge("A1:I1");
        sheet_.setRowHeight("A1", 25);
        sheet_.setColumnWidth(columnRange(1, 1), 6);
        sheet_.setColumnWidth(columnRange(2, kLastColumn), 13);
        sheet_.merge("A2:I2");
        sheet_.setAlignment("A2:I2", Horizontal::Right);
    }

    void frame(const CellRange& range)
    {
        // With noGrid set, no heading row or heat block gets borders.
        if (options_.noGrid)
            return;
        sheet_.drawInnerLines(range);
        sheet_.drawOutline(range);
    }

    // Returns the row of the next event's title.
    int writeEvent(const OrderBookEvent& event, int title)
    {
        const bool field = event.kind == kField;
        const bool headings = !(field && options_.fieldWithoutHeadings);
        sheet_.setFont(rowRange(title, 1, 1), {.size = 13, .bold = true, .italic = true});
        sheet_.merge(wholeRow(title));
        sheet_.setAlignment(wholeRow(title), Horizontal::Left);
        int row = title + 1;
        if (headings)
            writeHeadings(row++);
        int entrants = 0;
        for (const OrderBookHeat& heat : event.heats) {
            row = writeHeat(heat, row, headings, event.team);
            entrants += int(heat.entrants.size());
        }
        // The title row is filled last, once the entrants of all heats are counted. The row after
        // the last heat is merged as the event's closing row, and the next title follows it.
        sheet_.merge(wholeRow(row));
        sheet_.setCell(title, 1, titleText(event, entrants));
        return row + 1;
    }

    void writeHeadings(int row)
    {
        sheet_.setCell(row, 1, QStringLiteral("组\\道"));
        for (int lane = 1; lane <= kLanesPerRow; ++lane)
            sheet_.setCell(row, lane + 1, QStringLiteral("第%1道").arg(lane));
        sheet_.setAlignment(wholeRow(row), Horizontal::Centre);
        frame(wholeRow(row));
    }

    // Lanes 1 to 8 take the first pair of rows (name, unit), lanes 9 to 16
    // the next pair, and so on. Each name row is bold up to its last
    // entrant and framed with the unit row under it. Returns the first row
    // of the next heat.
    int writeHeat(const OrderBookHeat& heat, int first, bool headings, bool team)
    {
        if (headings)
            sheet_.setCell(first, 1, QStringLiteral("第%1组").arg(heat.number));
        std::map<int, int> lastColumnOfNameRow;
        for (int i = 0; i < heat.entrants.size(); ++i) {
            const OrderBookEntrant& entrant = heat.entrants[i];
            // Each block of 8 lanes takes a name row and a unit row. For lane 11, (10 / 8) = 1
            // gives name row first + 2, and 1 + (10 % 8 + 1) = 4 gives column D.
            const int nameRow = first + 2 * ((entrant.lane - 1) / kLanesPerRow);
            const int column = 1 + ((entrant.lane - 1) % kLanesPerRow + 1);
            sheet_.setCell(nameRow, column, entrant.name);
            // Team entrants leave the unit row empty.
            if (!team)
                sheet_.setCell(nameRow + 1, column, entrant.unit);
            // operator[] starts a new name row at 0, and the map keeps name rows in ascending
            // order for the bolding pass below.
            int& last = lastColumnOfNameRow[nameRow];
            last = std::max(last, column);
            if (progress_.entrants)
                progress_.entrants(i + 1, int(heat.entrants.size()));
        }
        int lastNameRow = first;
        for (const auto& [nameRow, lastColumn] : lastColumnOfNameRow) {
            sheet_.setFont(rowRange(nameRow, 1, lastColumn), {.bold = true});
            frame(CellRange(Cell{nameRow, 1}, Cell{nameRow + 1, kLastColumn}));
            lastNameRow = std::max(lastNameRow, nameRow);
        }
        // The unit row under the last name row ends the heat; a heat with no entrants still takes
        // two rows from first.
        int next = lastNameRow + 2;
        // With noBlankRows off, one merged blank row separates heats.
        if (!options_.noBlankRows)
            sheet_.merge(wholeRow(next++));
        return next;
    }

    QString titleText(const OrderBookEvent& event, int entrants) const
    {
        QString text = QString::number(event.orderIndex) + QStringLiteral(". ");
        if (options_.eventTime)
            text += event.runDate.toString(QStringLiteral("dd")) + QStringLiteral("日 ")
                + event.runDate.toString(QStringLiteral("HH:mm")) + QStringLiteral("    ");
        text += event.ageGroup + event.sex + event.playItem + QStringLiteral("     ");
        // Field events omit the heat count. A track event reads order, names, heat count, then
        // entrants, ending with 队 for teams or 人 otherwise.
        if (event.kind != kField)
            text += QString::number(event.heats.size()) + QStringLiteral(" 组 ");
        return text + QString::number(entrants)
            + (event.team ? QStringLiteral("队") : QStringLiteral("人"));
    }

    const OrderBookOptions& options_;
    const OrderBookProgress& progress_;
    Sheet sheet_;
};

} // namespace

std::optional<Sheet> orderBook(Db& db, Prompter& prompter, int meetId,
                               const OrderBookOptions& options, const OrderBookProgress& progress)
{
    // The count in the question comes from SceneItems rows and is asked before any event is
    // loaded; Cancel returns no sheet.
    if (!prompter.confirm(question(scheduledEventCount(db, meetId)), QString(),
                          Prompter::Buttons::OkCancel))
        return std::nullopt;
    const QList<OrderBookEvent> events = orderBookEvents(db, meetId);
    if (events.isEmpty())
        throw Error(QStringLiteral("您尚未设置任何场次，请先设置场次的项目，再进行操作。"),
                    QStringLiteral("提示"));
    // The meet name heads the sheet and its print setup.
    return OrderBookLayout(options, progress).write(loadMeet(db, meetId).name, events);
}

} // namespace velmora
