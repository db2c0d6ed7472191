/*
 * Turns listed result rows into the compact printouts of an event's entries or of a combined
 * event's components. Rows arrive through a ListedRows accessor and are read by column name via
 * RowFields. resultLine fills the shared columns, using PrintedPlaces to blank places that should
 * not print. The entry and component builders then add name, unit and remark. entriesPrintout and
 * componentsPrintout lay out the header lines and pass a TableDocument to tableReport.
 */
#include "core/results/ResultsPrintout.h"

#include "core/data/Db.h"
#include "core/documents/TeamNames.h"
#include "core/report/TableReport.h"
#include "core/setup/Entry.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

using namespace report;

namespace {

// A team entry prints at most its first four members.
constexpr int kPrintedMembers = 4;

const Font kPrintTime{QStringLiteral("宋体"), 9, false};
const Font kTitle{QStringLiteral("黑体"), 16, true};
const Font kSubtitle{QStringLiteral("宋体"), 10.5, false};

// Seven fixed-width columns, where only the points caption differs between the two printouts.
// rowTexts must emit values in this same order.
std::vector<TableColumn> columns(const QString& pointsCaption)
{
    return {{QStringLiteral("名次"), 14}, {QStringLiteral("组/道"), 18}, {QStringLiteral("姓名"), 46},
            {QStringLiteral("单位"), 40}, {QStringLiteral("成绩"), 24},   {pointsCaption, 14},
            {QStringLiteral("备注"), 34}};
}

QString printTime(const QDateTime& printed)
{
    return QStringLiteral("打印时间:") + printed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// One listed row's values by column name.
struct RowFields {
    // Holds a reference, so a RowFields must not outlive the ListedRows it reads.
    const ListedRows& rows;
    int row;

    QString text(const char* column) const { return value(column).toString(); }
    bool flag(const char* column) const { return value(column).toBool(); }
    QVariant value(const char* column) const { return rows.value(row, QString::fromLatin1(column)); }
};

// The common part of both lines: place, heat/lane, mark and points.
PrintedResult resultLine(const RowFields& f, const PrintedPlaces& places)
{
    PrintedResult line;
    line.place = places.shown(f.text("StortNO"));
    line.heatLane = f.text("RunGroup") + QLatin1Char('/') + f.text("RunWay");
    line.mark = f.text("Record");
    // Points go through double before printing, so 7.0 prints as "7" and an empty value as "0".
    line.points = QString::number(f.value("GetPay").toDouble());
    return line;
}

// The first flag that applies, then "(破纪录)" for a broken record.
QString entryRemark(const RowFields& f)
{
    // Status flags are checked in priority order and only the first one set is named. PlayAgain
    // shows only when no status flag is set. A record break is appended after any of them, so an
    // abandoned entry with NewRecord prints "弃权(破纪录)".
    QString remark;
    if (f.flag("Abandon"))
        remark = QStringLiteral("弃权");
    else if (f.flag("Fault"))
        remark = QStringLiteral("犯规");
    else if (f.flag("MidOut"))
        remark = QStringLiteral("中退");
    else if (f.flag("IsTest"))
        remark = QStringLiteral("测验");
    else if (f.flag("PlayAgain"))
        remark = QStringLiteral("进入决赛");
    if (f.flag("NewRecord"))
        remark += QStringLiteral("(破纪录)");
    return remark;
}

PrintedPlaces printedPlaces(Db& db, const MeetEvent& event, bool oneFewer)
{
    // The entry count is queried again each time a printout is built.
    return {event.places, entryCount(db, event.id), oneFewer};
}

std::vector<QStringList> rowTexts(const std::vector<PrintedResult>& lines)
{
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    for (const PrintedResult& l : lines)
        rows.push_back({l.place, l.heatLane, l.name, l.unit, l.mark, l.points, l.remark});
    return rows;
}

} // namespace

QString PrintedPlaces::shown(const QString& place) const
{
    bool number = false;
    const int value = place.trimmed().toInt(&number);
    // A blank place prints blank. A numeric place above Config is blanked, and with oneFewer so is
    // the place equal to the entry count. Example: with Config 8, 6 entries and oneFewer, "6" is
    // blanked and "5" prints. Non-numeric text is returned untrimmed, as it stands.
    if (place.trimmed().isEmpty() || (number && value > places) || (oneFewer && number && value == entries))
        return {};
    return place;
}

ListedRows listedRows(const Rows& rows)
{
    return {int(rows.size()), [&rows](int row, const QString& column) { return rows[size_t(row)].value(column); }};
}

std::vector<PrintedResult> entryResultLines(Db& db, const MeetEvent& event, bool oneFewer, const ListedRows& rows)
{
    const PrintedPlaces places = printedPlaces(db, event, oneFewer);
    // Team members are fetched once for the event and looked up by GameUnitID on each row. An
    // individual event skips that query.
    const std::map<int, QStringList> members
        = event.isTeam ? teamMembersOfEvents(db, {event.id}) : std::map<int, QStringList>{};
    std::vector<PrintedResult> lines;
    for (int row = 0; row < rows.count; ++row) {
        const RowFields f{rows, row};
        PrintedResult line = resultLine(f, places);
        if (event.isTeam) {
            const auto found = members.find(f.value("GameUnitID").toInt());
            // A team with no member list keeps an empty name but still shows its own name under
            // the unit.
            if (found != members.end())
                line.name = teamNamesText(found->second.mid(0, kPrintedMembers));
            line.unit = f.text("UnitName");
        } else {
            line.name = f.text("UnitName");
            line.unit = f.text("ShortName");
        }
        line.remark = entryRemark(f);
        lines.push_back(line);
    }
    return lines;
}

std::vector<PrintedResult> componentResultLines(Db& db, const MeetEvent& event, bool oneFewer,
                                                const ListedRows& rows)
{
    const PrintedPlaces places = printedPlaces(db, event, oneFewer);
    std::vector<PrintedResult> lines;
    for (int row = 0; row < rows.count; ++row) {
        const RowFields f{rows, row};
        PrintedResult line = resultLine(f, places);
        line.name = f.text("UnitName");
        line.unit = f.text("ShortName");
        // Components note only abandon or foul. Other flags and record breaks print no remark.
        if (f.flag("Abandon"))
            line.remark = QStringLiteral("弃权");
        else if (f.flag("Fault"))
            line.remark = QStringLiteral("犯规");
        lines.push_back(line);
    }
    return lines;
}

Report entriesPrintout(const ResultsPrintoutHead& head, const std::vector<PrintedResult>& lines)
{
    TableDocument d;
    // The title is built from three lines: the print time on the left, the title padded with four
    // spaces, and the unit in parentheses on the right. The wind line becomes a fourth line only
    // when it is non-empty.
    d.title = {{printTime(head.printed), kPrintTime, Qt::AlignLeft | Qt::AlignVCenter},
               {QStringLiteral("    ") + head.title, kTitle},
               {QLatin1Char('(') + head.unit + QLatin1Char(')'), kSubtitle, Qt::AlignRight | Qt::AlignVCenter}};
    if (!head.winds.isEmpty())
        d.title.push_back({head.winds, kSubtitle, Qt::AlignLeft | Qt::AlignVCenter});
    d.columns = columns(QStringLiteral("得分"));
    d.rows = rowTexts(lines);
    // The meet name goes in the summary below the table, whereas the component printout puts it in
    // the title.
    d.summary = {head.meetName};
    d.signedBy = QStringLiteral("裁判长：");
    return tableReport(d);
}

Report componentsPrintout(const ResultsPrintoutHead& head, const std::vector<PrintedResult>& lines)
{
    TableDocument d;
    // Here the meet name is a subtitle and the print time sits on the right. There is no unit
    // line, wind line or summary.
    d.title = {{head.title, kTitle},
               {head.meetName, kSubtitle},
               {printTime(head.printed), kPrintTime, Qt::AlignRight | Qt::AlignVCenter}};
    d.columns = columns(QStringLiteral("分值"));
    d.rows = rowTexts(lines);
    d.signedBy = QStringLiteral("总裁判：");
    return tableReport(d);
}

QString componentPrintoutTitle(const QString& eventTitle, const QString& orderIndex, const QString& component)
{
    // For example, "男子十项全能", "1" and "100米" give "男子十项全能 之1 100米".
    return eventTitle + QStringLiteral(" 之") + orderIndex + QLatin1Char(' ') + component;
}

} // namespace velmora
