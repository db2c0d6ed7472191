/*
 * Commands for the database as a whole: create or upgrade the schema, run the after-login repairs
 * under an account, hand out keys, report versions, and back up or restore. Each handler receives
 * the Db that runCommandLine opened for its DbNeed; only version can receive null. Refusals are
 * thrown as Error or UsageError, and results are printed to out.
 */
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/database/Backup.h"
#include "core/database/Migrations.h"
#include "core/database/StartupRepairs.h"
#include "core/session/SessionContext.h"

#include <QCoreApplication>

namespace velmora::cli {

namespace {

// One alloc run hands out at most this many keys.
constexpr int kMostKeysAtOnce = 10000;

// A new database gets the standard event dictionary unless --empty-dictionary.
int runInit(Db* db, const CliArgs& args, QTextStream& out)
{
    // empty-dictionary is registered as a flag, so its presence alone chooses the empty
    // dictionary.
    const InitialDictionary dictionary = args.has(QStringLiteral("empty-dictionary"))
                                             ? InitialDictionary::Empty
                                             : InitialDictionary::Standard;
    switch (initializeDatabase(*db, dictionary)) {
    case InitOutcome::Created:
        out << "数据库已创建，版本 " << kSchemaVersion << "\n";
        break;
    case InitOutcome::Upgraded:
        out << "数据库已升级到版本 " << kSchemaVersion << "\n";
        break;
    case InitOutcome::UpToDate:
        // The up-to-date case prints the version read back from the database, not the program's
        // constant.
        out << "数据库已是版本 " << schemaVersion(*db) << "，无需改动\n";
        break;
    }
    return 0;
}

// The repairs the program runs right after the operator logs in.
int runStartup(Db* db, const CliArgs& args, QTextStream& out)
{
    // Without --account the "admin" account is used; it must match an AccountNO in SystemAccount.
    const QString account = args.value(QStringLiteral("account"), QStringLiteral("admin"));
    const Row user = db->first(QStringLiteral("SELECT UserID, UserName FROM SystemAccount "
                                              "WHERE AccountNO=?"),
                               {account});
    // A row with no columns means no account matched.
    if (user.count() == 0)
        throw Error(QStringLiteral("帐号“%1”不存在。").arg(account));
    // The session carries only the user's id, name and account number into the repairs.
    SessionContext session;
    session.CurrentUserID = user.text(QStringLiteral("UserID"));
    session.OperatorName = user.text(QStringLiteral("UserName"));
    session.AccountNO = account;
    runStartupRepairs(*db, session);
    out << "启动检查完成\n";
    return 0;
}

int runAlloc(Db* db, const CliArgs& args, QTextStream& out)
{
    // Exactly one positional word, and it must be one character. For example, "alloc P --count 3"
    // prints three keys for mark P, one per line.
    if (args.positional().size() != 1 || args.positional().first().size() != 1)
        throw UsageError(QStringLiteral("用法：alloc MARK [--count N]"));
    const QChar mark = args.positional().first().at(0);
    const int count = args.intValue(QStringLiteral("count"), 1);
    // --count must lie from 1 to 10000, so 0 and 10001 are both refused before any key is taken.
    if (count < 1 || count > kMostKeysAtOnce)
        throw Error(QStringLiteral("--count 必须在1到%1之间：%2").arg(kMostKeysAtOnce).arg(count));
    counter(mark); // an unknown mark is refused before anything is allocated
    for (int i = 0; i < count; ++i)
        out << Ids::allocate(*db, mark) << "\n";
    return 0;
}

int runVersion(Db* db, const CliArgs&, QTextStream& out)
{
    out << "velmora-cli " << QCoreApplication::applicationVersion() << "\n";
    out << "schema " << kSchemaVersion << "\n";
    // db is null when --db was not given; then only the program's own versions are printed.
    if (db)
        out << "database " << schemaVersion(*db) << "\n";
    return 0;
}

int runBackup(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString file = args.required(QStringLiteral("out"));
    backupDatabase(*db, file);
    out << "数据库已备份到 " << file << "\n";
    return 0;
}

int runRestore(Db* db, const CliArgs& args, QTextStream& out)
{
    const QString file = args.required(QStringLiteral("file"));
    // The --yes flag goes to the prompter that restoreDatabase is given.
    CliPrompter prompter(args.has(QStringLiteral("yes")));
    restoreDatabase(*db, prompter, file);
    out << "数据库已从 " << file << " 恢复\n";
    return 0;
}

} // namespace

// Each entry holds the name, the usage, the database need, the accepted options, those of them
// that take no value, and the handler. A flag such as yes appears in both sets, because allowOnly
// checks the options set.
std::vector<Command> databaseCommands()
{
    return {
        {QStringLiteral("init"), QStringLiteral("init [--empty-dictionary]"), DbNeed::CreateIfMissing,
         {QStringLiteral("empty-dictionary")}, {QStringLiteral("empty-dictionary")}, runInit},
        {QStringLiteral("startup"), QStringLiteral("startup [--account ACCOUNT]"), DbNeed::Existing,
         {QStringLiteral("account")}, {}, runStartup},
        {QStringLiteral("alloc"), QStringLiteral("alloc MARK [--count N]"), DbNeed::Existing,
         {QStringLiteral("count")}, {}, runAlloc},
        {QStringLiteral("version"), QStringLiteral("version"), DbNeed::None, {}, {}, runVersion},
        {QStringLiteral("backup"), QStringLiteral("backup --out FILE"), DbNeed::Existing,
         {QStringLiteral("out")}, {}, runBackup},
        {QStringLiteral("restore"), QStringLiteral("restore --file FILE --yes"), DbNeed::Existing,
         {QStringLiteral("file"), QStringLiteral("yes")}, {QStringLiteral("yes")}, runRestore},
    };
}

} // namespace velmora::cli
