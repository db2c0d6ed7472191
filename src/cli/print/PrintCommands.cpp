// Printed documents from a shell, written as PDF files: the same pages the
// window's preview shows.
#include "cli/EventChoiceOptions.h"
#include "cli/StandingsOptions.h"
#include "cli/print/PrintCommands.h"
#include "core/data/Db.h"
#include "core/documents/CardTexts.h"
#include "core/documents/CheckInCardReport.h"
#include "core/documents/CheckInCards.h"
#include "core/documents/ListingReport.h"
#include "core/documents/PostingSheet.h"
#include "core/documents/RecordSheetReport.h"
#include "core/documents/StartList.h"
#include "core/reference/Meet.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "core/results/ComponentResults.h"
#include "core/results/FullResults.h"
#include "core/results/HeatWinds.h"
#include "core/results/MedalTable.h"
#include "core/results/RecordReport.h"
#include "core/results/ResultsPrintout.h"
#include "core/results/StandingsRanking.h"
#include "core/results/StandingsReport.h"
#include "core/scheduling/NextRoundList.h"
#include "core/session/SessionContext.h"
#include "core/setup/EntriesList.h"
#include "core/setup/MeetEvent.h"

#include <QDateTime>

namespace velmora::cli {

namespace {

// Several of these usage lines also serve as error text: kBlankCardsUsage and kPostingSheetUsage
// when options clash, and the start-list and full-results lines passed to chosenEvents.
const QString kCardsUsage = QStringLiteral(
    "print check-in-cards --event ID[,ID…] --pdf FILE [--title TEXT] [--font-size 8-20]");
const QString kBlankCardsUsage
    = QStringLiteral("print blank-cards --pdf FILE [--meet ID | --title TEXT] [--font-size 8-20]");
const QString kNextRoundUsage = QStringLiteral("print next-round-list --event ID --heat H --pdf FILE");
const QString kRecordSheetUsage
    = QStringLiteral("print record-sheet --event ID --kind height|distance [--row-height 25-40] --pdf FILE");
const QString kFunCardUsage = QStringLiteral("print fun-card --event ID [--row-height 25-40] --pdf FILE");
const QString kRecordReportUsage = QStringLiteral("print record-report --meet ID [--events] --pdf FILE");
const QString kStandingsUsage = QStringLiteral(
    "print standings --meet ID [--age-group G]… [--sex total|male|female|mixed] --pdf FILE");
const QString kResultsUsage = QStringLiteral("print results --event ID [--one-fewer] --pdf FILE");
const QString kComponentResultsUsage
    = QStringLiteral("print component-results --event ID [--component NAME] [--one-fewer] --pdf FILE");
const QString kPostingSheetUsage
    = QStringLiteral("print posting-sheet --event ID (--top N | --heat H) --pdf FILE");
const QString kStartListUsage = QStringLiteral("print start-list (--event ID[,ID…] | --session ID) --pdf FILE");
const QString kFullResultsUsage
    = QStringLiteral("print full-results (--event ID[,ID…] | --session ID) --pdf FILE");
const QString kMedalsUsage
    = QStringLiteral("print medals --meet ID [--age-group G]… [--sex total|male|female|mixed] --pdf FILE");

// The card title: as given, else the meet's name broken as the window
// offers it; the font size 8 to 20 (11 unless given).
CardTitle cardTitle(Db& db, const CliArgs& args, std::optional<int> meetId)
{
    // The default-constructed CardTitle supplies the default font size. A given --font-size
    // replaces it and is then range-checked, so 7 or 21 is refused.
    CardTitle title;
    title.points = args.intValue(QStringLiteral("font-size"), title.points);
    if (title.points < 8 || title.points > 20)
        throw UsageError(QStringLiteral("--font-size 只能是8到20"));
    // --title wins. Otherwise the meet's name is broken into a card title. With neither a title
    // nor a meet, the text keeps CardTitle's default, which is what blank cards without --meet
    // get.
    if (args.has(QStringLiteral("title")))
        title.text = args.value(QStringLiteral("title"));
    else if (meetId)
        title.text = checkInCardTitle(loadMeet(db, *meetId).name);
    return title;
}

int printCheckInCards(Db* db, const CliArgs& args, QTextStream& out)
{
    const QList<int> events = args.requiredKeys(QStringLiteral("event"));
    for (const int id : events) {
        loadMeetEvent(*db, id); // refuses an unknown event
        // Every event is checked before anything is written, so one field event in --event 3,4,5
        // stops the command with no PDF produced.
        if (!isCheckInEvent(*db, id))
            throw UsageError(QStringLiteral("田赛项目没有检录卡：%1").arg(id));
    }
    // The card title comes from the meet of the first event listed; that event is loaded again
    // here only for its meetId.
    const CardTitle title = cardTitle(*db, args, loadMeetEvent(*db, events.first()).meetId);
    writeDocument(checkInCardReport(checkInCards(*db, events), title), args, QStringLiteral("检录卡"), out);
    return 0;
}

int printBlankCards(Db* db, const CliArgs& args, QTextStream& out)
{
    // --meet and --title exclude each other, so giving both prints the whole usage line.
    if (args.has(QStringLiteral("meet")) && args.has(QStringLiteral("title")))
        throw UsageError(QStringLiteral("用法：") + kBlankCardsUsage);
    std::optional<int> meet;
    if (args.has(QStringLiteral("meet")))
        meet = args.requiredInt(QStringLiteral("meet"));
    writeDocument(blankCardReport(cardTitle(*db, args, meet)), args, QStringLiteral("空白检录卡"), out);
    return 0;
}

int printNextRoundList(Db* db, const CliArgs& args, QTextStream& out)
{
    const MeetEvent event = loadMeetEvent(*db, args.requiredInt(QStringLiteral("event")));
    const QString heat = args.required(QStringLiteral("heat"));
    // The heat must be one the event actually has. It is checked before the heading or entrants
    // are built, so a wrong heat writes nothing.
    if (!eventHeats(*db, event.id).contains(heat))
        throw UsageError(QStringLiteral("项目 %1 没有第 %2 组").arg(event.id).arg(heat));
    // The heading is stamped with the current date and time. The file title is the event title
    // followed by "名单".
    const NextRoundHeading heading{loadMeet(*db, event.meetId).name, event.title(), heat,
                                   QDateTime::currentDateTime()};
    writeDocument(nextRoundListReport(heading, heatEntrants(*db, event.id, heat)), args,
                  heading.eventTitle + QStringLiteral("名单"), out);
    return 0;
}

// The sheet of the event, its meet named in the header, its rows at the
// height given (32 unless given, 25 to 40).
int printSheet(Db& db, const CliArgs& args, RecordSheetKind kind, QTextStream& out)
{
    // When --row-height is absent, kDefaultRowHeight is used. Either way the value must lie within
    // kMinRowHeight..kMaxRowHeight inclusive.
    const int rowHeight = args.intValue(QStringLiteral("row-height"), kDefaultRowHeight);
    if (rowHeight < kMinRowHeight || rowHeight > kMaxRowHeight)
        throw UsageError(QStringLiteral("--row-height 只能是25到40"));
    const MeetEvent event = loadMeetEvent(db, args.requiredInt(QStringLiteral("event")));
    // The meet's name goes into the sheet header. The PDF title comes from recordSheetTitle(kind),
    // so height, distance and fun sheets are named by kind.
    const RecordSheet sheet = recordSheet(db, event.id, kind, loadMeet(db, event.meetId).name);
    writeDocument(recordSheetReport(sheet, kind, rowHeight, siteTag()), args, recordSheetTitle(kind), out);
    return 0;
}

int printRecordSheet(Db* db, const CliArgs& args, QTextStream& out)
{
    // --kind is required here and takes only two words. The fun card has no --kind and always uses
    // RecordSheetKind::Fun.
    const QString kind = args.required(QStringLiteral("kind"));
    if (kind == QStringLiteral("height"))
        return printSheet(*db, args, RecordSheetKind::Height, out);
    if (kind == QStringLiteral("distance"))
        return printSheet(*db, args, RecordSheetKind::Distance, out);
    throw UsageError(QStringLiteral("--kind 只能是 height 或 distance"));
}

int printFunCard(Db* db, const CliArgs& args, QTextStream& out)
{
    return printSheet(*db, args, RecordSheetKind::Fun, out);
}

// The event's first N places, or one heat lane by lane.
int printPostingSheet(Db* db, const CliArgs& args, QTextStream& out)
{
    // Exactly one of --top and --heat must be given. Both (--top 8 --heat 2) or neither make
    // has(top) equal has(heat), and the full usage is shown.
    if (args.has(QStringLiteral("top")) == args.has(QStringLiteral("heat")))
        throw UsageError(QStringLiteral("用法：") + kPostingSheetUsage);
    const MeetEvent event = loadMeetEvent(*db, args.requiredInt(QStringLiteral("event")));
    // Only the meet name and record unit are fixed here. The title and wind line are filled in by
    // whichever branch runs below.
    PostingSheetHead head{loadMeet(*db, event.meetId).name, {}, event.recordUnit};
    std::vector<PostingCell> cells;
    if (args.has(QStringLiteral("top"))) {
        const int places = args.requiredInt(QStringLiteral("top"));
        if (places < 1)
            throw UsageError(QStringLiteral("--top 至少是1"));
        head.title = placesTitle(event.title());
        // With --top the wind line covers the whole event; in the heat branch it covers only that
        // heat.
        head.winds = windsLine(*db, event.id);
        cells = placeCells(*db, event.id, places);
    } else {
        const QString heat = args.required(QStringLiteral("heat"));
        if (!eventHeats(*db, event.id).contains(heat))
            throw UsageError(QStringLiteral("项目 %1 没有第 %2 组").arg(event.id).arg(heat));
        head.title = heatTitle(event.title(), heat);
        head.winds = windsLine(*db, event.id, heat);
        cells = heatCells(*db, event.id, heat);
    }
    writeDocument(postingSheetReport(head, cells, QDateTime::currentDateTime()), args, head.title, out);
    return 0;
}

// "精简打印" of the results window: the event's entries as it lists them.
int printResults(Db* db, const CliArgs& args, QTextStream& out)
{
    const MeetEvent event = loadMeetEvent(*db, args.requiredInt(QStringLiteral("event")));
    // Entries are listed by place, as the results window lists them, and listedRows passes them on
    // to build the printed lines.
    const Rows rows = listEntries(*db, event.meetId, event.id, EntryOrder::ByPlace);
    const ResultsPrintoutHead head{event.title(), event.recordUnit, loadMeet(*db, event.meetId).name,
                                   QDateTime::currentDateTime(), windsLine(*db, event.id)};
    // The presence of --one-fewer alone turns the flag on; it takes no value.
    const bool oneFewer = args.has(QStringLiteral("one-fewer"));
    writeDocument(entriesPrintout(head, entryResultLines(*db, event, oneFewer, listedRows(rows))), args,
                  event.title(), out);
    return 0;
}

// "精简打印" of the components tab: one component, or every one, titled by
// the first row listed.
int printComponentResults(Db* db, const CliArgs& args, QTextStream& out)
{
    const MeetEvent event = loadMeetEvent(*db, args.requiredInt(QStringLiteral("event")));
    // Only combined events have component results. Any other event is refused before results are
    // read.
    if (!event.isCombined)
        throw UsageError(QStringLiteral("项目 %1 不是全能项目").arg(event.id));
    // When --component is absent, value() yields an empty name, and componentResults gets that
    // empty name. If the result is empty, the command stops before a title is built from
    // rows.front().
    const Rows rows = componentResults(*db, event.id, args.value(QStringLiteral("component")));
    if (rows.empty())
        throw UsageError(QStringLiteral("项目 %1 没有全能分项成绩").arg(event.id));
    // The title is taken from the first row's OrderIndex and PlayItem columns, so it depends on
    // the order in which componentResults returns rows.
    const QString title = componentPrintoutTitle(event.title(), rows.front().text(QStringLiteral("OrderIndex")),
                                                 rows.front().text(QStringLiteral("PlayItem")));
    // Component printouts carry no record unit and no wind line, unlike the event printout in
    // printResults.
    const ResultsPrintoutHead head{title, {}, loadMeet(*db, event.meetId).name, QDateTime::currentDateTime()};
    const bool oneFewer = args.has(QStringLiteral("one-fewer"));
    writeDocument(componentsPrintout(head, componentResultLines(*db, event, oneFewer, listedRows(rows))), args,
                  title, out);
    return 0;
}

// Performances, or with --events the events with a new record.
int printRecordReport(Db* db, const CliArgs& args, QTextStream& out)
{
    const Meet meet = loadMeet(*db, args.requiredInt(QStringLiteral("meet")));
    // The presence of --events alone switches from the list of performances to the list of events
    // with a new record.
    const RecordsBrokenList list
        = args.has(QStringLiteral("events")) ? RecordsBrokenList::Events : RecordsBrokenList::Performances;
    writeDocument(recordReport(*db, meet.id, meet.name, list), args, QStringLiteral("记录报告"), out);
    return 0;
}

// Computes the standings for the age groups and sex given, as "统计" does,
// and prints them under the matching subtitle.
int printStandings(Db* db, const CliArgs& args, QTextStream& out)
{
    const Meet meet = loadMeet(*db, args.requiredInt(QStringLiteral("meet")));
    const QStringList groups = ageGroupOptions(args);
    const StandingsSex sex = sexOption(args);
    // standingsRanking takes neither age groups nor sex, so the ranking printed rests on this
    // computation. The two calls must stay in this order.
    computeStandings(*db, meet.id, groups, sex);
    // The subtitle heads the report and also names the PDF.
    const QString subtitle = standingsSubtitle(groups, sex);
    writeDocument(standingsReport(meet.name, subtitle, standingsRanking(*db, meet.id), siteTag(),
                                  QDateTime::currentDateTime()),
                  args, subtitle, out);
    return 0;
}

// Shared by the start list, full results and medal table. Each becomes a listing report titled by
// the listing's own name.
int printListing(const Listing& listing, const CliArgs& args, QTextStream& out)
{
    writeDocument(listingReport(listing), args, listing.name, out);
    return 0;
}

int printStartList(Db* db, const CliArgs& args, QTextStream& out)
{
    // chosenEvents receives the usage line to show if --event and --session are given wrongly.
    return printListing(startList(*db, chosenEvents(*db, args, kStartListUsage)), args, out);
}

int printFullResults(Db* db, const CliArgs& args, QTextStream& out)
{
    return printListing(fullResults(*db, chosenEvents(*db, args, kFullResultsUsage)), args, out);
}

int printMedals(Db* db, const CliArgs& args, QTextStream& out)
{
    // The medal table uses the same age-group and sex options as the standings, but reads them
    // through medalListing without a separate compute step.
    return printListing(
        medalListing(*db, args.requiredInt(QStringLiteral("meet")), ageGroupOptions(args), sexOption(args)), args,
        out);
}

} // namespace

// --pdf is read before layout, so a missing path fails without laying out pages; by then the
// caller has already done its database work. On success it prints, for example, "证书：12 页，已写入
// out.pdf".
void writeDocument(const report::Report& document, const CliArgs& args, const QString& title,
                   QTextStream& out)
{
    const QString path = args.required(QStringLiteral("pdf"));
    // The page count reported is the number of laid-out pages, not the number of body entries in
    // the document.
    const report::LaidOutReport pages = report::layOut(document);
    report::writePdf(pages, path, title);
    out << QStringLiteral("%1：%2 页，已写入 %3\n").arg(title).arg(pages.pages.size()).arg(path);
}

// cardOptions is shared by the two card commands. Each adds its own source option: --event for
// check-in cards, --meet for blank cards.
std::vector<Command> printCommands()
{
    const QSet<QString> cardOptions{QStringLiteral("pdf"), QStringLiteral("title"),
                                    QStringLiteral("font-size")};
    // Every command here, blank cards included, needs an existing database, because blank cards
    // can read a meet's name.
    return {
        {QStringLiteral("print check-in-cards"), kCardsUsage, DbNeed::Existing,
         cardOptions + QSet<QString>{QStringLiteral("event")}, {}, printCheckInCards},
        {QStringLiteral("print blank-cards"), kBlankCardsUsage, DbNeed::Existing,
         cardOptions + QSet<QString>{QStringLiteral("meet")}, {}, printBlankCards},
        {QStringLiteral("print next-round-list"), kNextRoundUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("heat"), QStringLiteral("pdf")}, {}, printNextRoundList},
        {QStringLiteral("print record-sheet"), kRecordSheetUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("kind"), QStringLiteral("row-height"), QStringLiteral("pdf")},
         {}, printRecordSheet},
        {QStringLiteral("print fun-card"), kFunCardUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("row-height"), QStringLiteral("pdf")}, {}, printFunCard},
        {QStringLiteral("print posting-sheet"), kPostingSheetUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("top"), QStringLiteral("heat"), QStringLiteral("pdf")}, {},
         printPostingSheet},
        {QStringLiteral("print results"), kResultsUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("one-fewer"), QStringLiteral("pdf")}, {QStringLiteral("one-fewer")},
         printResults},
        {QStringLiteral("print component-results"), kComponentResultsUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("component"), QStringLiteral("one-fewer"), QStringLiteral("pdf")},
         {QStringLiteral("one-fewer")}, printComponentResults},
        {QStringLiteral("print record-report"), kRecordReportUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("events"), QStringLiteral("pdf")}, {QStringLiteral("events")},
         printRecordReport},
        {QStringLiteral("print standings"), kStandingsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("age-group"), QStringLiteral("sex"), QStringLiteral("pdf")}, {},
         printStandings},
        {QStringLiteral("print start-list"), kStartListUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("session"), QStringLiteral("pdf")}, {}, printStartList},
        {QStringLiteral("print full-results"), kFullResultsUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("session"), QStringLiteral("pdf")}, {}, printFullResults},
        {QStringLiteral("print medals"), kMedalsUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("age-group"), QStringLiteral("sex"), QStringLiteral("pdf")}, {},
         printMedals},
    };
}

} // namespace velmora::cli
