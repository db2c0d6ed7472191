/*
 * Runs one velmora-cli call from its tokens. commandWords takes out --db and its value.
 * takeCommand matches the leading words against the table, and CliArgs parses what is left under
 * that command's flags and options. A Db is opened only when the command needs one or --db was
 * given. runCommandLine turns a UsageError into its message, the usage list and status 2, and any
 * other Error into its message, its detail and status 1. out is flushed before anything is written
 * to err, so the command's own output comes first.
 */
#include "cli/CommandLine.h"

#include "core/Error.h"
#include "core/data/Db.h"

#include <memory>

namespace velmora::cli {

namespace {

void printUsage(QTextStream& err, const std::vector<Command>& table, const QString& usageNote)
{
    err << "用法：velmora-cli --db <sqlite文件 | postgresql://user@host:port/dbname> <命令> [选项]\n"
        << "命令：\n";
    for (const Command& c : table)
        err << "  " << c.usage << "\n";
    if (!usageNote.isEmpty())
        err << "  " << usageNote << "\n";
}

// The command the first tokens name, taken off them: a command named by two
// words ("meets add") before one named by the first word alone.
const Command* takeCommand(QStringList& tokens, const std::vector<Command>& table)
{
    // With tokens ["meets", "add", "x"], "meets add" is matched if the table has it, leaving
    // ["x"]; otherwise "meets" is matched, leaving ["add", "x"].
    for (const int words : {2, 1}) {
        if (tokens.size() < words)
            continue;
        const QString name = tokens.mid(0, words).join(QLatin1Char(' '));
        for (const Command& c : table) {
            if (c.name == name) {
                tokens.remove(0, words);
                return &c;
            }
        }
    }
    return nullptr;
}

int runCommand(const QStringList& tokens, const std::vector<Command>& table, QTextStream& out,
               QTextStream& err, const QString& usageNote)
{
    const CommandWords split = commandWords(tokens);
    // A --db given as the last token is a usage error; it is not treated as if --db were absent.
    if (split.databaseLacksValue)
        throw UsageError(QStringLiteral("选项 --db 缺少取值"));
    const QString& dbArg = split.database;
    QStringList rest = split.words;
    // With no command words at all, the usage list is printed and 2 returned, with no error
    // message before it.
    if (rest.isEmpty()) {
        printUsage(err, table, usageNote);
        return 2;
    }
    const Command* command = takeCommand(rest, table);
    if (!command)
        throw UsageError(QStringLiteral("未知命令：%1").arg(rest.first()));
    const QString& name = command->name;

    const CliArgs args = CliArgs::parse(rest, command->flags);
    // Options outside the command's own list are refused here, before any database is opened.
    args.allowOnly(command->options);
    // A command named by two words takes no further words.
    if (name.contains(QLatin1Char(' ')) && !args.positional().isEmpty())
        throw UsageError(QStringLiteral("用法：") + command->usage);
    std::unique_ptr<Db> db;
    // A DbNeed::None command still gets a database when --db is given, which is how version can
    // report the file's schema.
    if (command->db != DbNeed::None || !dbArg.isEmpty()) {
        if (dbArg.isEmpty())
            throw UsageError(QStringLiteral("命令 %1 需要 --db").arg(name));
        // Only CreateIfMissing commands may create the database; every other command opens it with
        // MustExist.
        db = std::make_unique<Db>(ConnectionTarget::parse(dbArg),
                                  command->db == DbNeed::CreateIfMissing
                                      ? Db::OpenMode::CreateIfMissing
                                      : Db::OpenMode::MustExist);
    }
    return command->run(db.get(), args, out);
}

} // namespace

int runCommandLine(const QStringList& tokens, const std::vector<Command>& table, QTextStream& out,
                   QTextStream& err, const QString& usageNote)
{
    try {
        const int rc = runCommand(tokens, table, out, err, usageNote);
        out.flush();
        return rc;
    } catch (const UsageError& e) {
        out.flush();
        err << e.message() << "\n";
        printUsage(err, table, usageNote);
        return 2;
    } catch (const Error& e) {
        out.flush();
        err << e.message() << "\n";
        if (!e.detail().isEmpty())
            err << e.detail() << "\n";
        return 1;
    }
}

CommandWords commandWords(const QStringList& tokens)
{
    CommandWords split;
    // --db may stand anywhere, and its next token is always taken as its value, even one beginning
    // with "--". A later --db replaces an earlier one. For example, ["--db", "a.db", "init"] gives
    // database "a.db" and words ["init"].
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != QLatin1String("--db"))
            split.words << tokens[i];
        else if (i + 1 < tokens.size())
            split.database = tokens[++i];
        else
            split.databaseLacksValue = true;
    }
    return split;
}

} // namespace velmora::cli
