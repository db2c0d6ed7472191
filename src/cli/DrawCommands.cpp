// Heats and lanes from a shell: the draw of one event, and its entries by
// heat and lane.
#include "cli/Commands.h"
#include "core/data/Db.h"
#include "core/scheduling/DrawEntries.h"
#include "core/scheduling/DrawEvents.h"

namespace velmora::cli {

namespace {

const QString kUsage = QStringLiteral(
    "draw --event ID --method random|column|row|seed [--lanes N] [--fill first|last] "
    "[--bad-lane K] [--seed S]");

DrawMethod methodOption(const CliArgs& args)
{
    // Maps each --method word to its DrawMethod; the list is built on the first call.
    static const QList<std::pair<QString, DrawMethod>> methods{
        {QStringLiteral("random"), DrawMethod::Random},
        {QStringLiteral("column"), DrawMethod::ByMarkColumns},
        {QStringLiteral("row"), DrawMethod::ByMarkRows},
        {QStringLiteral("seed"), DrawMethod::SeedsFavoured}};
    const QString name = args.required(QStringLiteral("method"));
    for (const auto& [text, method] : methods)
        if (text == name)
            return method;
    // Any other method word is refused, and the refusal quotes what was given.
    throw UsageError(QStringLiteral("--method 只能是 random、column、row 或 seed：%1").arg(name));
}

// The options of the random draw; refused with any other method.
void randomOptions(const CliArgs& args, DrawSettings& settings)
{
    const QStringList names{QStringLiteral("fill"), QStringLiteral("bad-lane"), QStringLiteral("seed")};
    // For the other methods, fill, bad-lane and seed are refused rather than silently ignored.
    if (settings.method != DrawMethod::Random) {
        for (const QString& name : names)
            if (args.has(name))
                throw UsageError(QStringLiteral("选项 --%1 只用于 --method random").arg(name));
        return;
    }
    const QString fill = args.value(QStringLiteral("fill"), QStringLiteral("first"));
    if (fill != QLatin1String("first") && fill != QLatin1String("last"))
        throw UsageError(QStringLiteral("--fill 只能是 first 或 last：%1").arg(fill));
    // first gives FirstHeats and last gives LastHeatFull; any other word was refused just above.
    settings.fill = fill == QLatin1String("first") ? HeatFill::FirstHeats : HeatFill::LastHeatFull;
    // 0 when --bad-lane is absent. Only negatives are refused here; no upper bound is checked.
    settings.unusableLane = args.intValue(QStringLiteral("bad-lane"), 0);
    if (settings.unusableLane < 0)
        throw UsageError(QStringLiteral("--bad-lane 不能小于0"));
    if (args.has(QStringLiteral("seed"))) {
        bool ok = false;
        // toUInt fails on non-digits, negatives and values above 4294967295, and each of these is
        // refused. Without --seed, settings.seed keeps its default.
        settings.seed = args.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            throw UsageError(QStringLiteral("--seed 需要0到4294967295之间的整数"));
    }
}

int drawOne(Db& db, const CliArgs& args, QTextStream& out)
{
    DrawSettings settings;
    settings.method = methodOption(args);
    randomOptions(args, settings);
    // lanes stays nullopt unless --lanes is given.
    EventDraw event{args.requiredInt(QStringLiteral("event")), std::nullopt};
    if (args.has(QStringLiteral("lanes")))
        event.lanes = args.requiredInt(QStringLiteral("lanes"));
    // drawEvents takes a list, given here as just this one event. Every event in the report gets
    // its own summary line.
    const DrawReport report = drawEvents(db, {event}, settings);
    out << "排秩序操作成功\n";
    for (const DrawnEvent& e : report.events)
        out << QStringLiteral("项目 %1：赛道数目 %2，%3 人，%4 组\n")
                   .arg(e.eventId)
                   .arg(e.lanes)
                   .arg(e.entrants)
                   .arg(e.heats);
    // Only the random draw prints the seed the report used.
    if (settings.method == DrawMethod::Random)
        out << QStringLiteral("随机种子：%1\n").arg(report.seed);
    return 0;
}

int runDraw(Db* db, const CliArgs& args, QTextStream& out)
{
    // draw takes no positional words.
    if (args.positional().isEmpty())
        return drawOne(*db, args, out);
    throw UsageError(QStringLiteral("用法：") + kUsage);
}

} // namespace

std::vector<Command> drawCommands()
{
    return {
        {QStringLiteral("draw"), kUsage, DbNeed::Existing,
         {QStringLiteral("event"), QStringLiteral("method"), QStringLiteral("lanes"),
          QStringLiteral("fill"), QStringLiteral("bad-lane"), QStringLiteral("seed")},
         {}, runDraw},
    };
}

} // namespace velmora::cli
