/*
 * Writes lines to libpq's password file in the form host:port:database:user:password, with
 * backslashes and colons escaped. store keeps every other line, replaces the one for the same
 * host, port, database and user, and swaps in the whole file atomically through QSaveFile.
 */
#include "core/data/PgPassFile.h"

#include "core/Error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace velmora::PgPassFile {

namespace {

QString escaped(QString field)
{
    // Backslashes are doubled before colons are escaped, so the backslash added for a colon is not
    // doubled itself: a:b\c becomes a\:b\\c.
    field.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    field.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return field;
}

} // namespace

QString entry(const QString& host, int port, const QString& database, const QString& user,
              const QString& password)
{
    return QStringList{escaped(host), QString::number(port), escaped(database), escaped(user),
                       escaped(password)}
        .join(QLatin1Char(':'));
}

QString path()
{
    const QString fromEnv = qEnvironmentVariable("PGPASSFILE");
    return fromEnv.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : fromEnv;
}

void store(const QString& host, int port, const QString& database, const QString& user,
           const QString& password)
{
    const QString ownLine = entry(host, port, database, user, password);
    // The key is the line up to and including the colon before the password, for example
    // h:5432:db:u: for entry h, 5432, db, u, pw. A line that starts with it is the old entry for
    // those four fields.
    const QString key = ownLine.left(ownLine.size() - escaped(password).size());
    QStringList lines;
    QFile existing(path());
    // A file that is missing or cannot be read counts as empty, and the new line becomes the only
    // one.
    if (existing.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&existing);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.startsWith(key))
                lines << line;
        }
    }
    lines << ownLine;

    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Error(QStringLiteral("无法保存数据库密码文件：%1").arg(path()), QStringLiteral("提示"),
                    file.errorString());
    // The permissions are set before the text is written, and again on the final path after
    // commit.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream out(&file);
    for (const QString& l : lines)
        out << l << "\n";
    out.flush();
    if (!file.commit())
        throw Error(QStringLiteral("无法保存数据库密码文件：%1").arg(path()), QStringLiteral("提示"),
                    file.errorString());
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace velmora::PgPassFile
