/*
 * Reads and writes the key=value connection file. read looks up three names; write replaces the
 * file in one step and always leaves the password line empty.
 */
#include "core/data/ConnectionFile.h"

#include "core/Error.h"
#include "core/OwnerOnlyFile.h"
#include "core/data/Paths.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace velmora {

QString ConnectionFile::defaultPath()
{
    return dataFile(QStringLiteral("Velmora.mq"));
}

ConnectionFile ConnectionFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("无法读取数据库链接文件：%1").arg(path),
                    QStringLiteral("SQL Server链接失败"), file.errorString());
    ConnectionFile result;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Splits at the first '=', so a value may itself hold '='; lines without one are skipped.
        // Names match case-sensitively, and a repeated name keeps its last value.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (name == QLatin1String("DSN"))
            result.dsn = value.trimmed();
        else if (name == QLatin1String("UserName"))
            result.userName = value;
        else if (name == QLatin1String("PassWord"))
            result.password = value;
    }
    return result;
}

void ConnectionFile::write(const QString& path, const QString& dsn, const QString& userName)
{
    OwnerOnlyFile made(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Error(QStringLiteral("无法写入数据库链接文件：%1").arg(path), QStringLiteral("提示"),
                    file.errorString());
    QTextStream out(&file);
    out << "DSN=" << dsn << "\n"
        << "UserName=" << userName << "\n"
        << "PassWord=" << "\n";
    out.flush();
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place; made.keep() runs only after a successful commit.
    if (!file.commit())
        throw Error(QStringLiteral("无法写入数据库链接文件：%1").arg(path), QStringLiteral("提示"),
                    file.errorString());
    made.keep();
}

} // namespace velmora
