// The photo-finish bridge from a shell: start files out to the timing
// computer, a heat's result file in.
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/timing/HeatImport.h"
#include "core/timing/StartFiles.h"

namespace velmora::cli {

namespace {

// Exactly one of --session and --event must be given; exportStartFiles enforces this.
const QString kExportUsage
    = QStringLiteral("timing export --meet ID (--session ID | --event ID[,ID…]) --dir DIR [--encoding gbk|utf-8]");
const QString kImportUsage = QStringLiteral("timing import --file X.lif [--yes] [--overwrite]");

void notice(const QString& text)
{
    // The summary goes to the prompter's information call, not to the out stream that carries the
    // tab-separated lines.
    CliPrompter(false).information(text, QStringLiteral("提示"));
}

int exportStartFiles(Db* db, const CliArgs& args, QTextStream& out)
{
    // Equal answers mean both or neither were given, and either case is the usage error.
    if (args.has(QStringLiteral("session")) == args.has(QStringLiteral("event")))
        throw UsageError(QStringLiteral("用法：") + kExportUsage);
    // Only one of sessionId and eventIds is filled, matching the option that was given.
    StartFilesChoice choice{.meetId = args.requiredInt(QStringLiteral("meet"))};
    if (args.has(QStringLiteral("session")))
        choice.sessionId = args.requiredInt(QStringLiteral("session"));
    else
        choice.eventIds = args.requiredKeys(QStringLiteral("event"));
    const std::optional<StartFileEncoding> encoding
        = startFileEncodingNamed(args.value(QStringLiteral("encoding"), QStringLiteral("gbk")));
    if (!encoding)
        throw UsageError(QStringLiteral("--encoding 只能是 gbk 或 utf-8"));
    // Prints each path writeStartFiles returns, one per line.
    for (const QString& path : writeStartFiles(*db, choice, args.required(QStringLiteral("dir")), *encoding))
        out << path << "\n";
    return 0;
}

void printLines(QTextStream& out, const QList<HeatLine>& lines, const QString& result)
{
    // Seven tab-separated cells in the order of the header line printed in importResultFile; the
    // result text is the same for every line of one call.
    for (const HeatLine& l : lines)
        out << QStringList{QString::number(l.line), l.id, l.name, l.incoming, l.stored, result, l.why}.join(u'\t')
            << "\n";
}

// Without --yes it only tells what entering would do.
int importResultFile(Db* db, const CliArgs& args, QTextStream& out)
{
    const ResultFile file = readResultFile(args.required(QStringLiteral("file")));
    const bool enter = args.has(QStringLiteral("yes"));
    const HeatImportOptions options{.overwrite = args.has(QStringLiteral("overwrite"))};
    // With --yes the heat is entered; without it the same reading is made and nothing is entered.
    HeatReading reading = enter ? enterHeat(*db, file, options) : readHeat(*db, file, options);
    // Example: a preview with --overwrite whose review holds three lines, two of them
    // ChangesStored, moves those two to clean and leaves one in review.
    if (!enter && options.overwrite) {
        // What --yes would take in besides the clean lines.
        QList<HeatLine> waiting;
        for (const HeatLine& l : std::as_const(reading.review))
            (l.reason == ReviewReason::ChangesStored ? reading.clean : waiting) << l;
        reading.review = waiting;
    }
    // The header names the seven columns printLines writes under it.
    out << "line\tnumber\tname\tmark\tstored\tresult\treason\n";
    printLines(out, reading.clean, enter ? QStringLiteral("已录入") : QStringLiteral("将录入"));
    printLines(out, reading.review, QStringLiteral("待审核"));
    QString summary = QStringLiteral("项目 %1（%2）第%3组").arg(reading.header.event).arg(reading.eventTitle).arg(reading.header.heat);
    // The wind part appears only when the file's header has a wind value, written with one
    // decimal, as "-1.5 m/s".
    if (reading.header.wind)
        summary += QStringLiteral("，风速 %1 m/s").arg(reading.header.wind.value(), 0, 'f', 1);
    // After entering the count is what enterHeat reports; in a preview it is the size of the clean
    // list.
    summary += enter ? QStringLiteral("：已录入 %1 行").arg(reading.entered)
                     : QStringLiteral("：可录入 %1 行").arg(reading.clean.size());
    summary += QStringLiteral("，%1 行与已有成绩相同，%2 行无成绩，%3 行待审核。")
                   .arg(reading.unchanged)
                   .arg(reading.noMark)
                   .arg(reading.review.size());
    if (!enter)
        summary += QStringLiteral("\n没有录入：加 --yes 才会录入。");
    notice(summary);
    // The exit status is 1 whenever any line still awaits review, even when the other lines were
    // entered.
    return reading.review.isEmpty() ? 0 : 1;
}

} // namespace

// "yes" and "overwrite" appear in both option sets because they take no value.
std::vector<Command> timingCommands()
{
    return {
        {QStringLiteral("timing export"), kExportUsage, DbNeed::Existing,
         {QStringLiteral("meet"), QStringLiteral("session"), QStringLiteral("event"), QStringLiteral("dir"),
          QStringLiteral("encoding")},
         {}, exportStartFiles},
        {QStringLiteral("timing import"), kImportUsage, DbNeed::Existing,
         {QStringLiteral("file"), QStringLiteral("yes"), QStringLiteral("overwrite")},
         {QStringLiteral("yes"), QStringLiteral("overwrite")}, importResultFile},
    };
}

} // namespace velmora::cli
