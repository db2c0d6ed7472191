// Workbooks from a shell: the same sheets the windows open, written to the
// file named by --out.
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "cli/EventChoiceOptions.h"
#include "cli/StandingsOptions.h"
#include "core/Error.h"
#include "core/awards/ResultsBook.h"
#include "core/data/Db.h"
#include "core/documents/CheckInCards.h"
#include "core/documents/CheckInSheets.h"
#include "core/documents/ListingSheet.h"
#include "core/documents/StartList.h"
#include "core/reference/Meet.h"
#include "core/results/MedalTable.h"
#include "core/results/PointsByEventWorkbook.h"
#include "core/results/RankingListsWorkbook.h"
#include "core/results/SessionResultsWorkbook.h"
#include "core/scheduling/OrderBook.h"
#include "core/scheduling/ScheduleWorkbook.h"
#include "core/setup/MeetEvent.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/XlsxFile.h"

namespace velmora::cli {

namespace {

const QString kScheduleUsage = QStringLiteral("workbook schedule --meet ID --out FILE.xlsx");
const QString kOrderBookUsage = QStringLiteral(
    "workbook order-book --meet ID [--grid] [--blank-rows] [--field-headings] [--event-time] "
    "--out FILE.xlsx");
const QString kCheckInSheetsUsage = QStringLiteral(
    "workbook check-in-sheets --event ID[,ID…] [--relay-order] --out FILE.xlsx");
const QString kResultsBookUsage = QStringLiteral(
    "workbook results-book --meet ID (--age-group G | --all | --unit ID) [--by-heat] [--show-time] "
    "[--one-fewer] --out FILE.xlsx");
const QString kRankingListsUsage = QStringLiteral(
    "workbook ranking-lists --meet ID [--places N] [--order kind,age,sex,index,time] --out FILE.xlsx");
const QString kPointsByEventUsage = QStringLiteral(
    "workbook points-by-event --meet ID [--order kind,age,sex,index,time] --out FILE.xlsx");
const QString kSessionResultsUsage
    = QStringLiteral("workbook session-results --session ID --out FILE.xlsx");
const QString kStartListUsage
    = QStringLiteral("workbook start-list (--event ID[,ID…] | --session ID) --out FILE.xlsx");
const QString kMedalsUsage = QStringLiteral(
    "workbook medals --meet ID [--age-group G]… [--sex total|male|female|mixed] --out FILE.xlsx");

// Every handler calls this first, so a missing --out is reported before any meet or event is
// checked.
QString outOption(const CliArgs& args)
{
    return args.required(QStringLiteral("out"));
}

// Any failure in writeXlsx leaves this function before the confirmation line; on return the status
// is 0.
int writeOut(const Sheet& sheet, const QString& path, QTextStream& out)
{
    writeXlsx(sheet, path);
    out << QStringLiteral("已写出工作簿：%1\n").arg(path);
    return 0;
}

int runSchedule(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    const int meet = args.requiredInt(QStringLiteral("meet"));
    // The meet is checked before the sheet is built.
    requireMeet(*db, meet);
    const std::optional<Sheet> sheet = scheduleWorkbook(*db, meet);
    // An empty result is reported as an error instead of writing a workbook with nothing in it.
    if (!sheet)
        throw Error(QStringLiteral("该运动会尚未设置任何场次，没有可导出的日程表。"));
    return writeOut(*sheet, path, out);
}

// The flags turn the window's default options the other way.
int runOrderBook(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    // Three flags switch a default off: without --grid noGrid is true, with it false; --event-time
    // alone turns an option on.
    const OrderBookOptions options{
        .noGrid = !args.has(QStringLiteral("grid")),
        .noBlankRows = !args.has(QStringLiteral("blank-rows")),
        .fieldWithoutHeadings = !args.has(QStringLiteral("field-headings")),
        .eventTime = args.has(QStringLiteral("event-time"))};
    const int meet = args.requiredInt(QStringLiteral("meet"));
    requireMeet(*db, meet);
    // Naming the file answers the window's "continue?": it never cancels.
    CliPrompter prompter(true);
    const std::optional<Sheet> sheet = orderBook(*db, prompter, meet, options);
    return writeOut(*sheet, path, out);
}

int runCheckInSheets(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    const QList<int> events = args.requiredKeys(QStringLiteral("event"));
    for (const int id : events) {
        loadMeetEvent(*db, id); // refuses an unknown event
        // Every event is checked before any sheet is made, so one field event among several stops
        // the whole command with its ID.
        if (!isCheckInEvent(*db, id))
            throw UsageError(QStringLiteral("田赛项目没有检录纸：%1").arg(id));
    }
    // --relay-order is passed as a plain switch.
    return writeOut(checkInSheets(*db, events, args.has(QStringLiteral("relay-order"))), path, out);
}

// One of the two books; the age-group book's check boxes as flags.
int runResultsBook(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    const int meet = args.requiredInt(QStringLiteral("meet"));
    // Counts the forms given: "--all --unit 3" gives 2 and no form gives 0, both refused.
    const int forms = int(args.has(QStringLiteral("age-group"))) + int(args.has(QStringLiteral("all")))
        + int(args.has(QStringLiteral("unit")));
    if (forms != 1)
        throw UsageError(QStringLiteral("请在 --age-group、--all 和 --unit 中选择一项。"));
    // The meet is checked only after the form is known to be valid.
    requireMeet(*db, meet);
    // The unit book takes none of the by-heat, show-time or one-fewer switches; they are read only
    // for the age-group book.
    if (args.has(QStringLiteral("unit")))
        return writeOut(unitResultsBook(*db, meet, args.requiredInt(QStringLiteral("unit"))), path, out);
    const ResultsBookOptions options{.byHeat = args.has(QStringLiteral("by-heat")),
                                     .showTime = args.has(QStringLiteral("show-time")),
                                     .oneFewer = args.has(QStringLiteral("one-fewer"))};
    // --all reaches this call too, with no --age-group given; the group text passed is whatever
    // args.value returns for an absent option.
    return writeOut(ageGroupResultsBook(*db, meet, args.value(QStringLiteral("age-group")), options),
                    path, out);
}

// The order of the windows' grid titles as words, each field at most once.
EventOrder eventOrderOption(const CliArgs& args)
{
    // Without --order the fields follow defaultEventOrder.
    if (!args.has(QStringLiteral("order")))
        return defaultEventOrder();
    const QMap<QString, EventSortField> words{
        {QStringLiteral("kind"), EventSortField::Kind},
        {QStringLiteral("age"), EventSortField::AgeGroup},
        {QStringLiteral("sex"), EventSortField::Sex},
        {QStringLiteral("index"), EventSortField::OrderIndex},
        {QStringLiteral("time"), EventSortField::RunDate}};
    EventOrder order;
    // Words are split on commas and trimmed, so "age, sex" works; "age,age" repeats a field and a
    // trailing comma leaves an empty word that matches nothing, and both are usage errors.
    for (const QString& word : args.value(QStringLiteral("order")).split(QLatin1Char(','))) {
        const auto found = words.constFind(word.trimmed());
        if (found == words.cend() || order.contains(*found))
            throw UsageError(QStringLiteral("--order 只能由 kind、age、sex、index、time 组成，"
                                            "每项至多一次。"));
        // The fields keep the order the words were written in, so "time,kind" sorts by run date
        // first.
        order << *found;
    }
    return order;
}

int runRankingLists(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    const int meet = args.requiredInt(QStringLiteral("meet"));
    // kDefaultRankingPlaces applies when --places is absent.
    const int places = args.intValue(QStringLiteral("places"), kDefaultRankingPlaces);
    // The order is parsed before the meet is checked, so a bad --order is reported first.
    const EventOrder order = eventOrderOption(args);
    requireMeet(*db, meet);
    return writeOut(rankingListsWorkbook(*db, meet, places, order), path, out);
}

int runPointsByEvent(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    const int meet = args.requiredInt(QStringLiteral("meet"));
    const EventOrder order = eventOrderOption(args);
    requireMeet(*db, meet);
    return writeOut(pointsByEventWorkbook(*db, meet, order), path, out);
}

int runSessionResults(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    // No meet check here: the session number goes straight to sessionResultsWorkbook.
    return writeOut(sessionResultsWorkbook(*db, args.requiredInt(QStringLiteral("session"))), path,
                    out);
}

int runStartList(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    // chosenEvents turns --event or --session into the events of the list, using this command's
    // usage text for its errors.
    return writeOut(listingSheet(startList(*db, chosenEvents(*db, args, kStartListUsage))), path, out);
}

int runMedals(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
    // Age groups come from ageGroupOptions (all groups when none is given) and sex from sexOption
    // (total by default).
    return writeOut(listingSheet(medalListing(*db, args.requiredInt(QStringLiteral("meet")),
                                              ageGroupOptions(args), sexOption(args))),
                    path, out);
}

} // namespace

std::vector<Command> workbookCommands()
{
    // These sets are used twice in each entry below: once among the accepted options and once as
    // the options taking no value.
    const QSet<QString> orderBookFlags{QStringLiteral("grid"), QStringLiteral("blank-rows"),
                                       QStringLiteral("field-headings"),
                                       QStringLiteral("event-time")};
    const QSet<QString> bookFlags{QStringLiteral("all"), QStringLiteral("by-heat"),
                                  QStringLiteral("show-time"), QStringLiteral("one-fewer")};
    // In results-book --age-group and --unit take values while --all and the three display
    // switches are bare flags.
    return {
        {QStringLiteral("workbook schedule"), kScheduleUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("out")}, {}, runSchedule},
        {QStringLiteral("workbook order-book"), kOrderBookUsage, DbNeed::Existing,
         orderBookFlags + QSet<QString>{QStringLiteral("meet"), QStringLiteral("out")},
         orderBookFlags, runOrderBook},
        {QStringLiteral("workbook check-in-sheets"), kCheckInSheetsUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("relay-order"), QStringLiteral("out")},
         {QStringLiteral("relay-order")}, runCheckInSheets},
        {QStringLiteral("workbook results-book"), kResultsBookUsage, DbNeed::Existing,
         bookFlags + QSet<QString>{QStringLiteral("meet"), QStringLiteral("age-group"),
                                   QStringLiteral("unit"), QStringLiteral("out")},
         bookFlags, runResultsBook},
        {QStringLiteral("workbook ranking-lists"), kRankingListsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("places"), QStringLiteral("order"),
          QStringLiteral("out")},
         {}, runRankingLists},
        {QStringLiteral("workbook points-by-event"), kPointsByEventUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("order"), QStringLiteral("out")}, {},
         runPointsByEvent},
        {QStringLiteral("workbook session-results"), kSessionResultsUsage, DbNeed::Existing,
         {QStringLiteral("session"), QStringLiteral("out")}, {}, runSessionResults},
        {QStringLiteral("workbook start-list"), kStartListUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("session"), QStringLiteral("out")}, {}, runStartList},
        {QStringLiteral("workbook medals"), kMedalsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("age-group"), QStringLiteral("sex"), QStringLiteral("out")}, {},
         runMedals},
    };
}

} // namespace velmora::cli
