#include "core/database/PgArchive.h"

#include "core/Error.h"
#include "core/data/PgPassFile.h"
#include "core/data/PrivateTempFiles.h"
#include "core/data/Schema.h"
#include "core/database/BackupMessages.h"
#include "core/database/PendingBackupFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace velmora::PgArchive {

namespace {

QString clientTool(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw Error(QStringLiteral("没有找到 PostgreSQL 客户端程序 %1，无法备份或恢复服务器上的数据库。"
                                   "请先安装 PostgreSQL 客户端工具（postgresql-client）。")
                        .arg(name));
    return path;
}

// The database, server and login as options, so no name is ever read as
// another option; the password comes from the password file, never from the
// command line.
QStringList serverArguments(const ConnectionTarget& target)
{
    QStringList arguments{QStringLiteral("--dbname"), target.database, QStringLiteral("--host"), target.host,
                          QStringLiteral("--port"), QString::number(target.port), QStringLiteral("--no-password")};
    if (!target.user.isEmpty())
        arguments << QStringLiteral("--username") << target.user;
    return arguments;
}

// A file name as an argument that cannot start with a dash.
QString fileArgument(const QString& file)
{
    return QFileInfo(file).absoluteFilePath();
}

// The tool ends when this program does: a restore left running by a killed
// program would go on changing the database no one watches.
void endWithParent(QProcess& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) // the parent died before the line above
            ::_exit(1);
    });
}

// A password held only in memory reaches the tool through a password file of
// its own in the private temporary folder, removed afterwards (or, should
// this program be killed, at the next start).
class ToolRun {
public:
    explicit ToolRun(const ConnectionTarget& target)
    {
        endWithParent(process_);
        if (target.password.isEmpty())
            return;
        passFile_ = privateTempFile(QStringLiteral("pgpass"));
        passFile_->write(PgPassFile::entry(target.host, target.port, target.database, target.user,
                                           target.password)
                                 .toUtf8()
                             + '\n');
        passFile_->flush();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSFILE"), passFile_->fileName());
        process_.setProcessEnvironment(environment);
    }

    // Whether the tool ran and ended well; its output and its own text on
    // failure go to output and errors.
    bool tryRun(const QString& tool, const QStringList& arguments, QByteArray& output, QString& errors)
    {
        process_.start(clientTool(tool), arguments);
        if (!process_.waitForStarted()) {
            errors = process_.errorString();
            return false;
        }
        process_.waitForFinished(-1);
        output = process_.readAllStandardOutput();
        errors = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    void run(const QString& tool, const QStringList& arguments, const QString& failure)
    {
        QByteArray output;
        QString errors;
        if (!tryRun(tool, arguments, output, errors))
            throw Error(failure, QStringLiteral("提示"), errors);
    }

private:
    std::unique_ptr<QTemporaryFile> passFile_;
    QProcess process_;
};

// Whether the archive's table of contents lists the table and its data.
bool holdsTable(const QString& toc, const QString& table)
{
    const QRegularExpression definition(QStringLiteral("^\\d+; \\d+ \\d+ TABLE \\S+ %1 ").arg(table),
                                        QRegularExpression::MultilineOption);
    const QRegularExpression data(QStringLiteral("^\\d+; \\d+ \\d+ TABLE DATA \\S+ %1 ").arg(table),
                                  QRegularExpression::MultilineOption);
    return definition.match(toc).hasMatch() && data.match(toc).hasMatch();
}

// The highest version among the rows of UpdateInfo that pg_restore writes as
// a COPY block: "COPY public.updateinfo … FROM stdin;", rows, "\.".
int versionInDump(const QByteArray& script)
{
    int version = 0;
    bool inRows = false;
    for (const QByteArray& line : script.split('\n')) {
        if (inRows && line == "\\.")
            break;
        if (inRows)
            version = std::max(version, line.left(line.indexOf('\t')).toInt());
        else if (line.startsWith("COPY ") && line.endsWith("FROM stdin;"))
            inRows = true;
    }
    return version;
}

} // namespace

void save(const ConnectionTarget& target, const QString& file)
{
    const QString failure = QStringLiteral("无法备份服务器上的数据库 %1 到文件 %2。")
                                .arg(target.database, QDir::toNativeSeparators(file));
    PendingBackupFile part(file, failure);
    ToolRun(target).run(QStringLiteral("pg_dump"),
                        QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file"), part.path()}
                            + serverArguments(target),
                        failure);
    part.complete();
}

void checkIsBackup(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("备份文件不存在：%1").arg(QDir::toNativeSeparators(file)));
    QByteArray contents;
    QString errors;
    ToolRun reader{ConnectionTarget()};
    if (!reader.tryRun(QStringLiteral("pg_restore"), {QStringLiteral("--list"), fileArgument(file)}, contents,
                       errors))
        refuseNotABackup(file, errors);
    // The archive's table of contents names every table and every table's
    // data it holds; a restore of only some tables would leave the others as
    // they were beside them.
    const QString toc = QString::fromUtf8(contents);
    if (!holdsTable(toc, QStringLiteral("updateinfo")))
        refuseNotABackup(file);
    for (const TableDef& table : schemaTables())
        if (!holdsTable(toc, table.name.toLower()))
            refuseIncompleteBackup(file, table.name);
    QByteArray versionRows;
    if (!reader.tryRun(QStringLiteral("pg_restore"),
                       {QStringLiteral("--data-only"), QStringLiteral("--table=updateinfo"), QStringLiteral("--file=-"),
                        fileArgument(file)},
                       versionRows, errors))
        refuseDamagedBackup(file, errors);
    checkBackupVersion(file, versionInDump(versionRows));
}

void restore(const QString& file, const ConnectionTarget& target)
{
    ToolRun(target).run(QStringLiteral("pg_restore"),
                        QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                                    QStringLiteral("--no-owner"), QStringLiteral("--single-transaction")}
                            + serverArguments(target) + QStringList{fileArgument(file)},
                        QStringLiteral("无法把备份文件 %1 恢复到服务器上的数据库 %2，数据库没有任何改动。")
                            .arg(QDir::toNativeSeparators(file), target.database));
}

} // namespace velmora::PgArchive
