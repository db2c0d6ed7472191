// Workbooks from a shell: the same sheets the windows open, written to the
// file named by --out.
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "core/Error.h"
#include "core/data/Db.h"
#include "core/reference/Meet.h"
#include "core/scheduling/OrderBook.h"
#include "core/scheduling/ScheduleWorkbook.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/XlsxFile.h"

namespace velmora::cli {

namespace {

const QString kScheduleUsage = QStringLiteral("workbook schedule --meet ID --out FILE.xlsx");
const QString kOrderBookUsage = QStringLiteral(
    "workbook order-book --meet ID [--grid] [--blank-rows] [--field-headings] [--event-time] "
    "--out FILE.xlsx");

QString outOption(const CliArgs& args)
{
    return args.required(QStringLiteral("out"));
}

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
    requireMeet(*db, meet);
    const std::optional<Sheet> sheet = scheduleWorkbook(*db, meet);
    if (!sheet)
        throw Error(QStringLiteral("该运动会尚未设置任何场次，没有可导出的日程表。"));
    return writeOut(*sheet, path, out);
}

// The flags turn the window's default options the other way.
int runOrderBook(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString path = outOption(args);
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

} // namespace

std::vector<Command> workbookCommands()
{
    const QSet<QString> orderBookFlags{QStringLiteral("grid"), QStringLiteral("blank-rows"),
                                       QStringLiteral("field-headings"),
                                       QStringLiteral("event-time")};
    return {
        {QStringLiteral("workbook schedule"), kScheduleUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("out")}, {}, runSchedule},
        {QStringLiteral("workbook order-book"), kOrderBookUsage, DbNeed::Existing,
         orderBookFlags + QSet<QString>{QStringLiteral("meet"), QStringLiteral("out")},
         orderBookFlags, runOrderBook},
    };
}

} // namespace velmora::cli
