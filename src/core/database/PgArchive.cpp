#include "core/database/PgArchive.h"

#include "core/Error.h"
#include "core/data/PgPassFile.h"
#include "core/database/BackupMessages.h"
#include "core/database/PendingBackupFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>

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

// A password held only in memory reaches the tool through a password file of
// its own, readable by this user alone and removed afterwards.
class ToolRun {
public:
    explicit ToolRun(const ConnectionTarget& target)
    {
        if (target.password.isEmpty())
            return;
        passFile_ = std::make_unique<QTemporaryFile>();
        if (!passFile_->open())
            throw Error(QStringLiteral("无法写入临时密码文件。"), QStringLiteral("提示"),
                        passFile_->errorString());
        passFile_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    if (!ToolRun(ConnectionTarget()).tryRun(QStringLiteral("pg_restore"), {QStringLiteral("--list"), fileArgument(file)},
                                            contents, errors))
        refuseNotABackup(file, errors);
    // The archive's table of contents names every table it holds.
    static const QRegularExpression schemaTable(QStringLiteral("\\bTABLE \\S+ updateinfo\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (!schemaTable.match(QString::fromUtf8(contents)).hasMatch())
        refuseNotABackup(file);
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
