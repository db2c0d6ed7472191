// Results and scoring from a shell: ranking, the points award, combined-event
// scoring, records into the dictionary, unit standings.
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "cli/RowPrinting.h"
#include "cli/StandingsOptions.h"
#include "core/data/Db.h"
#include "core/results/CombinedTotals.h"
#include "core/results/ComponentGeneration.h"
#include "core/results/ComponentRanking.h"
#include "core/results/ComponentResultEntry.h"
#include "core/results/ComponentResults.h"
#include "core/results/ComponentScoring.h"
#include "core/results/EntryNumbers.h"
#include "core/results/EventRanking.h"
#include "core/results/MarksImport.h"
#include "core/results/MedalTable.h"
#include "core/results/PointsAward.h"
#include "core/results/RecordsUpdate.h"
#include "core/results/ResultEntry.h"
#include "core/results/ResultList.h"
#include "core/results/ResultStatus.h"
#include "core/results/Standings.h"
#include "core/results/StandingsRanking.h"
#include "core/setup/EntriesList.h"
#include "core/setup/MeetEvent.h"

namespace velmora::cli {

namespace {

void notice(const QString& text)
{
    // Built with false, the value the commands here pass when --yes is absent. The message is
    // shown with a fixed caption.
    CliPrompter(false).information(text, QStringLiteral("提示"));
}

void printEntries(Db& db, int eventId, const QStringList& fields, QTextStream& out)
{
    // Only the printed columns are read.
    const int meetId = loadMeetEvent(db, eventId).meetId;
    // The same field list feeds both the query and the header. printQuery prints result columns by
    // position, so the query must return them in the order of fields.
    printQuery(out, fields, db, entriesQuery(meetId, eventId, EntryOrder::ByPlace, fields));
}

// Exactly one of --event and --meet.
bool meetWide(const CliArgs& args, const QString& usage)
{
    // The two presence flags are equal when both options or neither are given, and either case is
    // refused. For example, `rank --event 5` gives true and false, so it ranks a single event.
    if (args.has(QStringLiteral("event")) == args.has(QStringLiteral("meet")))
        throw UsageError(QStringLiteral("用法：") + usage);
    return args.has(QStringLiteral("meet"));
}

const QString kRankUsage = QStringLiteral("rank (--event ID | --meet ID)");
const QString kAwardUsage = QStringLiteral("award (--event ID | --meet ID) [--one-fewer] [--yes]");

// One status text per event for the meet-wide listing. No entrants comes first; otherwise the text
// reports how many marks did not fit the format and were left unranked.
QString rankOutcome(const RankResult& r)
{
    if (!r.ranked)
        return QStringLiteral("没有参赛者");
    if (!r.misfits.isEmpty())
        return QStringLiteral("已排名次，%1 个成绩格式不符未排名次").arg(r.misfits.size());
    return QStringLiteral("已排名次");
}

QString awardOutcome(const MeetAward& a)
{
    // A missing points table is reported before the award outcome is looked at.
    if (a.noPointsTable)
        return QStringLiteral("没有派分表");
    switch (a.result.outcome) {
    case AwardOutcome::NoEntries:
        return QStringLiteral("没有参赛者");
    case AwardOutcome::Cancelled:
        return QStringLiteral("已派过分，未重新派分");
    case AwardOutcome::Awarded:
        // The awarded case breaks out of the switch to the shared text below it.
        break;
    }
    return QStringLiteral("已派分");
}

// Every event of the meet in one transaction; a line per event.
int rankWholeMeet(Db& db, const CliArgs& args, QTextStream& out)
{
    out << "GameItemsID\t结果\n";
    for (const MeetRanking& r : rankMeet(db, args.requiredInt(QStringLiteral("meet"))))
        out << r.eventId << '\t' << rankOutcome(r.result) << '\n';
    return 0;
}

int awardWholeMeet(Db& db, const CliArgs& args, QTextStream& out)
{
    // With --yes the prompter answers confirmations itself. --one-fewer is passed through
    // unchanged to every event's award.
    CliPrompter prompter(args.has(QStringLiteral("yes")));
    out << "GameItemsID\t结果\n";
    for (const MeetAward& a : awardMeet(db, prompter, args.requiredInt(QStringLiteral("meet")),
                                        args.has(QStringLiteral("one-fewer"))))
        out << a.eventId << '\t' << awardOutcome(a) << '\n';
    return 0;
}

int runRank(Db* db, const CliArgs& args, QTextStream& out)
{
    // A meet-wide request prints one line per event. A single event is ranked, any notice is
    // shown, and then its entries are listed by place.
    if (meetWide(args, kRankUsage))
        return rankWholeMeet(*db, args, out);
    const int eventId = args.requiredInt(QStringLiteral("event"));
    const RankResult result = rankEvent(*db, eventId);
    // No entrants and misfit marks each produce a notice, but the entries are listed in both
    // cases.
    if (!result.ranked)
        notice(QStringLiteral("该项目还没有参赛者，没有排名。"));
    else if (!result.misfits.isEmpty())
        notice(result.notice());
    printEntries(*db, eventId,
                 {QStringLiteral("GameUnitID"), QStringLiteral("UnitName"), QStringLiteral("Record"),
                  QStringLiteral("StortNO")},
                 out);
    return 0;
}

int runAward(Db* db, const CliArgs& args, QTextStream& out)
{
    if (meetWide(args, kAwardUsage))
        return awardWholeMeet(*db, args, out);
    const int eventId = args.requiredInt(QStringLiteral("event"));
    CliPrompter prompter(args.has(QStringLiteral("yes")));
    // Only NoEntries produces a notice. A cancelled re-award still lists the entries, with the
    // points already stored.
    const AwardResult result =
        awardPoints(*db, prompter, eventId, args.has(QStringLiteral("one-fewer")));
    if (result.outcome == AwardOutcome::NoEntries)
        notice(QStringLiteral("该项目还没有参赛者，没有派分。"));
    printEntries(*db, eventId,
                 {QStringLiteral("GameUnitID"), QStringLiteral("UnitName"), QStringLiteral("Record"),
                  QStringLiteral("StortNO"), QStringLiteral("GetPay"), QStringLiteral("NewRecord")},
                 out);
    return 0;
}

const QString kCombinedUsage = QStringLiteral(
    "combined generate|score|total --event ID | combined rank --event ID --component NAME");

int runCombined(Db* db, const CliArgs& args, QTextStream& out)
{
    // Exactly one verb word must follow `combined`. Anything else is refused with the usage line.
    if (args.positional().size() != 1)
        throw UsageError(QStringLiteral("用法：") + kCombinedUsage);
    const QString verb = args.positional().first();
    const int eventId = args.requiredInt(QStringLiteral("event"));
    const QString component = args.value(QStringLiteral("component"));
    // --component is allowed only with rank and score. score passes it through as given, even when
    // empty, while rank refuses an empty one.
    const bool takesComponent = verb == QLatin1String("rank") || verb == QLatin1String("score");
    if (!takesComponent && args.has(QStringLiteral("component")))
        throw UsageError(QStringLiteral("此处不能使用选项 --component"));
    const QStringList componentFields{QStringLiteral("GameUnitAlmightinessID"), QStringLiteral("UnitName"),
                                      QStringLiteral("PlayItem"), QStringLiteral("Record")};

    if (verb == QLatin1String("generate")) {
        // Prints each key that generation returns, one per line.
        for (const int key : generateComponents(*db, eventId))
            out << key << "\n";
    } else if (verb == QLatin1String("score")) {
        scoreComponents(*db, eventId, component);
        printRows(out, componentFields + QStringList{QStringLiteral("GetPay")},
                  componentResults(*db, eventId, component));
    } else if (verb == QLatin1String("total")) {
        // After totalling, the event's entries are listed by place with their Record.
        totalCombined(*db, eventId);
        printEntries(*db, eventId,
                     {QStringLiteral("GameUnitID"), QStringLiteral("UnitName"), QStringLiteral("Record")},
                     out);
    } else if (verb == QLatin1String("rank")) {
        if (component.isEmpty())
            throw UsageError(QStringLiteral("缺少选项 --component"));
        rankComponent(*db, eventId, component);
        printRows(out, componentFields + QStringList{QStringLiteral("StortNO")},
                  componentResults(*db, eventId, component));
    } else {
        throw UsageError(QStringLiteral("用法：") + kCombinedUsage);
    }
    return 0;
}

const QString kResultsUsage = QStringLiteral(
    "results set --event ID (--entry ID | --number NO) [--component NAME] [--mark TEXT] "
    "[--abandon|--foul|--dropped-out|--trial|--clear-flags] | "
    "results import --event ID --file FILE.csv | results list --event ID");

// Maps each status switch to its status. statusOption walks this table to find which switch was
// given.
const std::pair<const char*, ResultStatus> kStatusOptions[] = {
    {"abandon", ResultStatus::Abandon}, {"foul", ResultStatus::Foul}, {"dropped-out", ResultStatus::DroppedOut},
    {"trial", ResultStatus::Trial},     {"clear-flags", ResultStatus::Clear}};

// The status the options give; at most one of them.
std::optional<ResultStatus> statusOption(const CliArgs& args)
{
    std::optional<ResultStatus> status;
    for (const auto& [name, value] : kStatusOptions) {
        if (!args.has(QString::fromLatin1(name)))
            continue;
        // A second switch found in the table is refused. For example, `--foul --trial` stops when
        // it reaches trial.
        if (status)
            throw UsageError(QStringLiteral("状态选项只能给出一个：") + kResultsUsage);
        status = value;
    }
    return status;
}

// Each line carries the result fields in header order, with flags joined by commas. With onlyEntry
// set, only that entry's line is printed.
void printResultLines(QTextStream& out, const std::vector<ResultLine>& lines, std::optional<int> onlyEntry = {})
{
    out << "heat\tlane\tnumber\tname\tunit\tmark\tflags\tplace\tpoints\n";
    for (const ResultLine& l : lines)
        if (!onlyEntry || l.entryId == *onlyEntry)
            out << QStringList{l.heat, l.lane, l.number, l.name, l.unit, l.mark, l.flags.join(u','), l.place,
                               QString::number(l.points)}
                       .join(u'\t')
                << "\n";
}

// One entry's result in a component of its combined event, which knows
// "弃权" and "犯规" alone; the component's line as listed afterwards.
void setComponentResult(Db& db, int eventId, int entryId, const QString& component,
                        const std::optional<QString>& mark, std::optional<ResultStatus> status, QTextStream& out)
{
    // Only abandon, foul and clear apply to a component. Clear sets both abandon and fault to
    // false, because it equals neither status. With no status given, both keep the draft's
    // defaults.
    if (status == ResultStatus::DroppedOut || status == ResultStatus::Trial)
        throw UsageError(QStringLiteral("分项成绩只能使用 --abandon、--foul 或 --clear-flags"));
    // The component row is found from the entry and the component name as given.
    ComponentResultDraft draft{.componentId = componentResultOf(db, entryId, component), .mark = mark};
    if (status) {
        draft.abandon = *status == ResultStatus::Abandon;
        draft.fault = *status == ResultStatus::Foul;
    }
    saveComponentResults(db, eventId, {draft});
    Rows lines;
    // After saving, the component's results are read back with the name trimmed, and only the
    // saved row is kept for printing.
    for (const Row& r : componentResults(db, eventId, component.trimmed()))
        if (r.toInt(QStringLiteral("GameUnitAlmightinessID")) == draft.componentId)
            lines.push_back(r);
    printRows(out,
              {QStringLiteral("GameUnitAlmightinessID"), QStringLiteral("UnitName"), QStringLiteral("PlayItem"),
               QStringLiteral("Record"), QStringLiteral("Abandon"), QStringLiteral("Fault")},
              lines);
}

// One entry's mark or status (or a component's, with --component); the
// entry's line as listed afterwards.
int setResult(Db& db, const CliArgs& args, QTextStream& out)
{
    // The entry is identified either by key or by number, never both and never neither. A number
    // is resolved within the event by entryByNumber.
    if (args.has(QStringLiteral("entry")) == args.has(QStringLiteral("number")))
        throw UsageError(QStringLiteral("请给出 --entry 或 --number 之一"));
    const int eventId = args.requiredInt(QStringLiteral("event"));
    const int entryId = args.has(QStringLiteral("entry"))
                            ? args.requiredInt(QStringLiteral("entry"))
                            : entryByNumber(db, eventId, args.required(QStringLiteral("number")));
    std::optional<QString> mark;
    if (args.has(QStringLiteral("mark")))
        mark = args.value(QStringLiteral("mark"));
    const std::optional<ResultStatus> status = statusOption(args);
    // At least a mark or a status must be given, otherwise there is nothing to save.
    if (!mark && !status)
        throw UsageError(QStringLiteral("请给出 --mark 或一个状态选项"));
    // With --component, the result goes to the component row instead of the entry's own result.
    if (args.has(QStringLiteral("component"))) {
        setComponentResult(db, eventId, entryId, args.required(QStringLiteral("component")), mark, status, out);
        return 0;
    }
    // The status is applied to the draft before saving. Then only this entry's line is printed
    // from the full result list.
    ResultDraft draft{.entryId = entryId, .mark = mark};
    if (status)
        setStatus(draft, *status);
    saveResults(db, eventId, {draft});
    printResultLines(out, resultLines(db, eventId), draft.entryId);
    return 0;
}

int runResults(Db* db, const CliArgs& args, QTextStream& out)
{
    // Anything other than exactly one positional word leaves the verb empty, which ends at the
    // usage error.
    const QString verb = args.positional().size() == 1 ? args.positional().first() : QString();
    const QSet<QString> setOptions{QStringLiteral("event"),   QStringLiteral("entry"),       QStringLiteral("number"),
                                   QStringLiteral("component"), QStringLiteral("mark"),    QStringLiteral("abandon"),     QStringLiteral("foul"),
                                   QStringLiteral("dropped-out"), QStringLiteral("trial"), QStringLiteral("clear-flags")};
    if (verb == QLatin1String("set")) {
        // The command is registered with the options of every verb combined, so each verb narrows
        // them here to its own.
        args.allowOnly(setOptions);
        return setResult(*db, args, out);
    }
    if (verb == QLatin1String("import")) {
        args.allowOnly({QStringLiteral("event"), QStringLiteral("file")});
        const int eventId = args.requiredInt(QStringLiteral("event"));
        // Any notice from the import is shown first, then the count of entrants entered, then the
        // event's full result list.
        const FileImport imported = importMarksFile(*db, eventId, args.required(QStringLiteral("file")));
        if (!imported.notice.isEmpty())
            notice(imported.notice);
        notice(QStringLiteral("已录入 %1 个参赛者的成绩。").arg(imported.count));
        printResultLines(out, resultLines(*db, eventId));
        return 0;
    }
    if (verb == QLatin1String("list")) {
        args.allowOnly({QStringLiteral("event")});
        printResultLines(out, resultLines(*db, args.requiredInt(QStringLiteral("event"))));
        return 0;
    }
    throw UsageError(QStringLiteral("用法：") + kResultsUsage);
}

int runRecords(Db* db, const CliArgs& args, QTextStream& out)
{
    // Exactly the single word `update` is accepted.
    if (args.positional() != QStringList{QStringLiteral("update")})
        throw UsageError(QStringLiteral("用法：records update --meet ID"));
    // Prints the key of each dictionary row the update returns, then shows the update's message.
    const RecordsUpdateResult result = updateRecords(*db, args.requiredInt(QStringLiteral("meet")));
    for (const int id : result.dictionaryIds)
        out << id << "\n";
    CliPrompter(false).information(result.message, QStringLiteral("成功"));
    return 0;
}

// "奖牌榜": reads the stored places and writes nothing.
void printMedals(Db& db, int meetId, const CliArgs& args, QTextStream& out)
{
    out << "rank\tName\tGold\tSilver\tBronze\tTotal\n";
    // Filtered by the same age-group and sex options as the standings.
    for (const MedalLine& line : medalTable(db, meetId, ageGroupOptions(args), sexOption(args)))
        printCells(out, {QString::number(line.rank), line.name, QString::number(line.gold),
                         QString::number(line.silver), QString::number(line.bronze), QString::number(line.total())});
}

int runStandings(Db* db, const CliArgs& args, QTextStream& out)
{
    const int meetId = args.requiredInt(QStringLiteral("meet"));
    if (args.has(QStringLiteral("medals"))) {
        printMedals(*db, meetId, args, out);
        return 0;
    }
    // standingsRanking takes no filters, so the age-group and sex choices reach the output only
    // through computeStandings, which must run first.
    computeStandings(*db, meetId, ageGroupOptions(args), sexOption(args));

    out << "rank\tName\tRunTotal\tBreaks\tNO1\tNO2\tNO3\tNO4\tNO5\tNO6\tNO7\tNO8\n";
    for (const StandingLine& line : standingsRanking(*db, meetId)) {
        QStringList cells{QString::number(line.rank), line.name, QString::number(line.runTotal),
                          QString::number(line.breaks)};
        // One cell per entry in line.places is appended after the fixed columns.
        for (const int n : line.places)
            cells << QString::number(n);
        printCells(out, cells);
    }
    return 0;
}

} // namespace

std::vector<Command> resultCommands()
{
    const QString event = QStringLiteral("event");
    // `results` accepts every option any of its verbs uses, and runResults narrows them per verb.
    // The status options, --one-fewer, --yes and --medals are declared as switches.
    return {
        {QStringLiteral("rank"), kRankUsage, DbNeed::Existing, {event, QStringLiteral("meet")}, {}, runRank},
        {QStringLiteral("award"), kAwardUsage, DbNeed::Existing,
         {event, QStringLiteral("meet"), QStringLiteral("one-fewer"), QStringLiteral("yes")},
         {QStringLiteral("one-fewer"), QStringLiteral("yes")}, runAward},
        {QStringLiteral("combined"), kCombinedUsage, DbNeed::Existing,
         {event, QStringLiteral("component")}, {}, runCombined},
        {QStringLiteral("results"), kResultsUsage, DbNeed::Existing,
         {event, QStringLiteral("entry"), QStringLiteral("number"), QStringLiteral("component"), QStringLiteral("mark"),
          QStringLiteral("file"),
          QStringLiteral("abandon"), QStringLiteral("foul"), QStringLiteral("dropped-out"), QStringLiteral("trial"),
          QStringLiteral("clear-flags")},
         {QStringLiteral("abandon"), QStringLiteral("foul"), QStringLiteral("dropped-out"), QStringLiteral("trial"),
          QStringLiteral("clear-flags")},
         runResults},
        {QStringLiteral("records"), QStringLiteral("records update --meet ID"), DbNeed::Existing,
         {QStringLiteral("meet")}, {}, runRecords},
        {QStringLiteral("standings"),
         QStringLiteral("standings --meet ID [--age-group G]… [--sex total|male|female|mixed] [--medals]"),
         DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("age-group"), QStringLiteral("sex"), QStringLiteral("medals")},
         {QStringLiteral("medals")}, runStandings},
    };
}

} // namespace velmora::cli
