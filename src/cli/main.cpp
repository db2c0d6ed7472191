// velmora-cli: the core commands of the program from a shell.
#include "cli/Commands.h"
#include "core/Error.h"
#include "core/data/Db.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace velmora;
using namespace velmora::cli;

namespace {

void printUsage(QTextStream& err)
{
    err << "用法：velmora-cli --db <sqlite文件 | postgresql://user@host:port/dbname> <命令> [选项]\n"
        << "命令：\n";
    for (const Command& c : commands())
        err << "  " << c.usage << "\n";
}

// The command the first tokens name, taken off them: a command named by two
// words ("meets add") before one named by the first word alone.
const Command* takeCommand(QStringList& tokens)
{
    for (const int words : {2, 1}) {
        if (tokens.size() < words)
            continue;
        const QString name = tokens.mid(0, words).join(QLatin1Char(' '));
        for (const Command& c : commands()) {
            if (c.name == name) {
                tokens.remove(0, words);
                return &c;
            }
        }
    }
    return nullptr;
}

int runCommand(const QStringList& tokens, QTextStream& out, QTextStream& err)
{
    QString dbArg;
    QStringList rest;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == QLatin1String("--db")) {
            if (i + 1 >= tokens.size())
                throw UsageError(QStringLiteral("选项 --db 缺少取值"));
            dbArg = tokens[++i];
        } else {
            rest << tokens[i];
        }
    }
    if (rest.isEmpty()) {
        printUsage(err);
        return 2;
    }
    const Command* command = takeCommand(rest);
    if (!command)
        throw UsageError(QStringLiteral("未知命令：%1").arg(rest.first()));
    const QString& name = command->name;

    const CliArgs args = CliArgs::parse(rest, command->flags);
    args.allowOnly(command->options);
    // A command named by two words takes no further words.
    if (name.contains(QLatin1Char(' ')) && !args.positional().isEmpty())
        throw UsageError(QStringLiteral("用法：") + command->usage);
    std::unique_ptr<Db> db;
    if (command->db != DbNeed::None || !dbArg.isEmpty()) {
        if (dbArg.isEmpty())
            throw UsageError(QStringLiteral("命令 %1 需要 --db").arg(name));
        db = std::make_unique<Db>(ConnectionTarget::parse(dbArg),
                                  command->db == DbNeed::CreateIfMissing
                                      ? Db::OpenMode::CreateIfMissing
                                      : Db::OpenMode::MustExist);
    }
    return command->run(db.get(), args, out);
}

// Printing measures and draws text, which takes a QGuiApplication; it needs
// no display, so it runs on the offscreen platform.
std::unique_ptr<QCoreApplication> application(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--db") {
            ++i;
            continue;
        }
        if (arg != "print")
            break;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before the application starts: QGuiApplication takes options it
    // knows itself (such as --session) out of the command line.
    QStringList tokens;
    for (int i = 1; i < argc; ++i)
        tokens << QString::fromLocal8Bit(argv[i]);
    const std::unique_ptr<QCoreApplication> app = application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const int rc = runCommand(tokens, out, err);
        out.flush();
        return rc;
    } catch (const UsageError& e) {
        out.flush();
        err << e.message() << "\n";
        printUsage(err);
        return 2;
    } catch (const Error& e) {
        out.flush();
        err << e.message() << "\n";
        if (!e.detail().isEmpty())
            err << e.detail() << "\n";
        return 1;
    }
}
