/*
 * Runs a private PostgreSQL server for tests inside a temporary folder. The constructor finds the
 * newest installed server programs, creates a cluster with initdb for user velmora with trust
 * authentication, and starts it on a Unix socket in that folder only. When a step fails, why_
 * holds the reason and no server runs; pgCtl also overwrites why_ whenever a later start, restart
 * or stop fails. The destructor stops the server in immediate mode when the data folder exists.
 * freeze and thaw send SIGSTOP and SIGCONT to the postmaster and its direct children, found
 * through postmaster.pid and /proc.
 */
#include "support/OwnPgServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace velmora::test {

namespace {

// The newest installed server's programs, or empty.
QString serverBinaries()
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Version folders sort as numbers, so 9 comes before 16. A name that is not a number counts as
    // 0.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // Walks from the highest version down and takes the first folder that has pg_ctl, so a newer
    // folder without the server programs is skipped.
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// The server refuses to run as root; the postgres account runs it then.
bool runAsServerUser(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    if (geteuid() == 0)
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                        QStringLiteral("--"), program}
                                               + args);
    else
        p.start(program, args);
    // Success needs the program to finish within 60 s, exit normally and return 0. The output gets
    // stdout followed by stderr whether or not it succeeded.
    const bool ran = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return ran;
}

} // namespace

OwnPgServer::OwnPgServer() : folder_(QDir::tempPath() + QStringLiteral("/velmora-own-pg.XXXXXX"))
{
    bin_ = serverBinaries();
    if (bin_.isEmpty()) {
        why_ = QStringLiteral("PostgreSQL server programs are not installed");
        return;
    }
    if (!folder_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    // As root, the folder is first handed to the postgres account, because initdb and the server
    // run under that account and write the data folder and socket there.
    if (geteuid() == 0) {
        const passwd* pg = getpwnam("postgres");
        if (!pg || chown(folder_.path().toLocal8Bit().constData(), pg->pw_uid, pg->pw_gid) != 0) {
            why_ = QStringLiteral("no postgres account to run the server as");
            return;
        }
    }
    QString output;
    // Trust authentication lets local connections in without a password, which fits target()
    // giving only a user name.
    if (!runAsServerUser(bin_ + QStringLiteral("/initdb"),
                         {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                          QStringLiteral("velmora"), QStringLiteral("-A"), QStringLiteral("trust"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
                         &output)) {
        why_ = QStringLiteral("initdb failed: ") + output;
        return;
    }
    // Start comes last; if it fails, pgCtl leaves the reason in why_.
    start();
}

OwnPgServer::~OwnPgServer()
{
    // Immediate mode stops without waiting for clients. The stop is skipped when initdb never
    // created the data folder.
    if (!bin_.isEmpty() && QDir(folder_.filePath(QStringLiteral("data"))).exists())
        pgCtl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
}

ConnectionTarget OwnPgServer::target() const
{
    ConnectionTarget t;
    t.backend = Backend::Postgres;
    t.host = folder_.path(); // a folder: libpq takes the socket there
    // Connects to the postgres database that initdb creates in every new cluster.
    t.database = QStringLiteral("postgres");
    t.user = QStringLiteral("velmora");
    return t;
}

bool OwnPgServer::pgCtl(const QStringList& args)
{
    QString output;
    // -w makes pg_ctl wait until the operation completes, and the server's log goes to server.log
    // in the folder.
    const bool ok = runAsServerUser(bin_ + QStringLiteral("/pg_ctl"),
                                    QStringList{QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")),
                                                QStringLiteral("-l"), folder_.filePath(QStringLiteral("server.log")),
                                                QStringLiteral("-w")}
                                        + args,
                                    &output);
    if (!ok)
        why_ = QStringLiteral("pg_ctl %1 failed: %2").arg(args.join(QLatin1Char(' ')), output);
    return ok;
}

void OwnPgServer::start()
{
    // No TCP port: nothing to collide with other servers on this machine.
    pgCtl({QStringLiteral("-o"),
           QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(folder_.path()),
           QStringLiteral("start")});
}

void OwnPgServer::restart()
{
    // Repeats start()'s options, so the restarted server again listens only on the folder's socket
    // with fsync off. Fast mode ends open sessions instead of waiting for them.
    pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-o"),
           QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off").arg(folder_.path()),
           QStringLiteral("restart")});
}

void OwnPgServer::stop()
{
    pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
}

QList<pid_t> OwnPgServer::processes() const
{
    QFile pidFile(folder_.filePath(QStringLiteral("data/postmaster.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return {};
    // The first line of postmaster.pid is the postmaster's process id. Without the file no server
    // runs, and the list is empty.
    const pid_t postmaster = pid_t(pidFile.readLine().trimmed().toInt());
    QList<pid_t> all{postmaster};
    // Its children: "pid (name) state ppid …" in /proc/PID/stat.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // Reading after the last ')' copes with a process name that contains spaces or
        // parentheses. After skipping ") ", field 0 is the state and field 1 the parent pid, so
        // only direct children of the postmaster match.
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1].toInt() == postmaster)
            all << pid_t(entry.toInt());
    }
    return all;
}

void OwnPgServer::freeze()
{
    // The process list is read again on each call, so thaw() also reaches children that appeared
    // after freeze().
    for (const pid_t pid : processes())
        ::kill(pid, SIGSTOP);
}

void OwnPgServer::thaw()
{
    for (const pid_t pid : processes())
        ::kill(pid, SIGCONT);
}

} // namespace velmora::test
