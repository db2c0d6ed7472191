// Printed documents from a shell, written as PDF files: the same pages the
// window's preview shows.
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/documents/CardTexts.h"
#include "core/documents/CheckInCardReport.h"
#include "core/documents/CheckInCards.h"
#include "core/reference/Meet.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "core/scheduling/NextRoundList.h"
#include "core/setup/MeetEvent.h"

#include <QDateTime>

namespace velmora::cli {

namespace {

// Usage line for `print check-in-cards`. Several event keys may be given after one --event,
// separated by commas, and each becomes a separate event for the cards.
const QString kCardsUsage = QStringLiteral(
    "print check-in-cards --event ID[,ID…] --pdf FILE [--title TEXT] [--font-size 8-20]");
const QString kBlankCardsUsage
    = QStringLiteral("print blank-cards --pdf FILE [--meet ID | --title TEXT] [--font-size 8-20]");
const QString kNextRoundUsage = QStringLiteral("print next-round-list --event ID --heat H --pdf FILE");

// Lays the report out into pages, writes them to the file named by --pdf under the given title,
// then prints one summary line with the title, the page count and the path.
void writeDocument(const report::Report& document, const CliArgs& args, const QString& title,
                   QTextStream& out)
{
    const QString path = args.required(QStringLiteral("pdf"));
    const report::LaidOutReport pages = report::layOut(document);
    report::writePdf(pages, path, title);
    // The page count comes from the same layout that was written, so the summary matches the file.
    out << QStringLiteral("%1：%2 页，已写入 %3\n").arg(title).arg(pages.pages.size()).arg(path);
}

// The card title: as given, else the meet's name broken as the window
// offers it; the font size 8 to 20 (11 unless given).
CardTitle cardTitle(Db& db, const CliArgs& args, std::optional<int> meetId)
{
    // The size read from --font-size falls back to the CardTitle default, and the range check runs
    // after that fallback. For example, 21 or 7 raise a usage error, while 8, 20 or no option at
    // all pass.
    CardTitle title;
    title.points = args.intValue(QStringLiteral("font-size"), title.points);
    if (title.points < 8 || title.points > 20)
        throw UsageError(QStringLiteral("--font-size 只能是8到20"));
    // --title takes precedence over the meet name. With neither, the text keeps CardTitle's
    // default, which is the case for blank cards without --meet.
    if (args.has(QStringLiteral("title")))
        title.text = args.value(QStringLiteral("title"));
    else if (meetId)
        title.text = checkInCardTitle(loadMeet(db, *meetId).name);
    return title;
}

int printCheckInCards(Db* db, const CliArgs& args, QTextStream& out)
{
    const QList<int> events = args.requiredKeys(QStringLiteral("event"));
    // Every listed event is checked before any document is built, so one bad key anywhere in the
    // list stops the command before the PDF is written.
    for (const int id : events) {
        loadMeetEvent(*db, id); // refuses an unknown event
        if (!isCheckInEvent(*db, id))
            throw UsageError(QStringLiteral("田赛项目没有检录卡：%1").arg(id));
    }
    // The title comes from the meet of the first listed event only. Events from other meets in the
    // same list are printed under that title.
    const CardTitle title = cardTitle(*db, args, loadMeetEvent(*db, events.first()).meetId);
    writeDocument(checkInCardReport(checkInCards(*db, events), title), args, QStringLiteral("检录卡"), out);
    return 0;
}

int printBlankCards(Db* db, const CliArgs& args, QTextStream& out)
{
    // --meet and --title are two sources for the same title text, so giving both is refused with
    // the usage line.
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
    // A heat the event does not have is refused here, rather than producing an empty list.
    if (!eventHeats(*db, event.id).contains(heat))
        throw UsageError(QStringLiteral("项目 %1 没有第 %2 组").arg(event.id).arg(heat));
    const QString title = event.title();
    // The list is stamped with the current local date and time. The summary title adds a suffix to
    // the event's title.
    writeDocument(nextRoundListReport(title, heatEntrants(*db, event.id, heat), QDateTime::currentDateTime()),
                  args, title + QStringLiteral("名单"), out);
    return 0;
}

} // namespace

// Each entry gives the command words, the usage text, the database need, the options accepted, the
// options read only as present or absent, and the handler.
std::vector<Command> printCommands()
{
    // Both card commands share these options and each adds its own key option. next-round-list
    // accepts neither --title nor --font-size.
    const QSet<QString> cardOptions{QStringLiteral("pdf"), QStringLiteral("title"),
                                    QStringLiteral("font-size")};
    return {
        {QStringLiteral("print check-in-cards"), kCardsUsage, DbNeed::Existing,
         cardOptions + QSet<QString>{QStringLiteral("event")}, {}, printCheckInCards},
        {QStringLiteral("print blank-cards"), kBlankCardsUsage, DbNeed::Existing,
         cardOptions + QSet<QString>{QStringLiteral("meet")}, {}, printBlankCards},
        {QStringLiteral("print next-round-list"), kNextRoundUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("heat"), QStringLiteral("pdf")}, {}, printNextRoundList},
    };
}

} // namespace velmora::cli
