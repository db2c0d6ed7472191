// Exchange files for the online-entry and results web sites from a shell:
// the same files the windows produce and receive.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "core/exchange/EntryReception.h"
#include "core/exchange/ExchangeExport.h"
#include "core/exchange/ReceivedEntries.h"
#include "core/session/SessionContext.h"
#include "core/setup/PointsTable.h"

namespace velmora::cli {

namespace {

// Access (Jet) unless --format sqlite asks for a file for a site of one's own.
ExchangeFormat formatOf(const CliArgs& args)
{
    // Jet is used when --format is absent; any word other than jet or sqlite is refused.
    const QString format = args.value(QStringLiteral("format"), QStringLiteral("jet"));
    if (format == QStringLiteral("jet"))
        return ExchangeFormat::Jet;
    if (format == QStringLiteral("sqlite"))
        return ExchangeFormat::Sqlite;
    throw UsageError(QStringLiteral("--format 只能是 jet 或 sqlite：%1").arg(format));
}

// Shared by both exports; kind selects entries or results for the meet given by --meet.
int writeFile(Db* db, const CliArgs& args, QTextStream& out, ExchangeKind kind)
{
    const QString path = args.required(QStringLiteral("out"));
    writeExchangeFile(*db, args.requiredInt(QStringLiteral("meet")), path, kind, formatOf(args));
    out << QStringLiteral("已经完成数据生成：%1\n").arg(path);
    return 0;
}

int exportEntries(Db* db, const CliArgs& args, QTextStream& out)
{
    return writeFile(db, args, out, ExchangeKind::Entries);
}

int exportResults(Db* db, const CliArgs& args, QTextStream& out)
{
    return writeFile(db, args, out, ExchangeKind::Results);
}

// Without --yes it only tells what receiving would replace and bring.
int importEntries(Db* db, const CliArgs& args, QTextStream& out)
{
    // The session is filled with defaults, and the bonus for records is read from it.
    SessionContext session;
    loadDefaults(*db, session);
    const int bonus = recordPoints(session);
    // The file is read and the plan is made before --yes is checked, so a run without --yes still
    // reads the file and describes it.
    ReceivedEntries received = readReceivedEntries(args.required(QStringLiteral("file")));
    const ReceptionPlan plan = planReception(*db, received);
    if (!args.has(QStringLiteral("yes"))) {
        out << describe(plan) << "\n"
            << QStringLiteral("没有接收：加 --yes 才会替换本地数据。\n");
        return 0;
    }
    // received is moved into the reception and not used after.
    receiveEntries(*db, std::move(received), bonus);
    out << QStringLiteral("已经完成数据接收！\n");
    return 0;
}

} // namespace

std::vector<Command> exchangeCommands()
{
    // Both export commands share these options; format takes a value, so no flags are needed.
    const QSet<QString> produce{QStringLiteral("meet"), QStringLiteral("out"), QStringLiteral("format")};
    return {
        {QStringLiteral("exchange export"), QStringLiteral("exchange export --meet ID --out FILE.ddb [--format jet|sqlite]"),
         DbNeed::Existing, produce, {}, exportEntries},
        {QStringLiteral("exchange results"), QStringLiteral("exchange results --meet ID --out FILE.fdb [--format jet|sqlite]"),
         DbNeed::Existing, produce, {}, exportResults},
        {QStringLiteral("exchange import"), QStringLiteral("exchange import --file FILE [--yes]"),
         DbNeed::Existing, {QStringLiteral("file"), QStringLiteral("yes")}, {QStringLiteral("yes")},
         importEntries},
    };
}

} // namespace velmora::cli
