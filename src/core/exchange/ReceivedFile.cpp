#include "core/exchange/ReceivedFile.h"

#include "core/Error.h"
#include "core/exchange/JetFile.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

namespace {

QAtomicInt connectionCounter;

bool looksLikeSqlite(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

Error unreadable(const QString& path, const QString& detail)
{
    return Error(QStringLiteral("报名数据库已损坏，无法读取：%1").arg(path), QStringLiteral("错误"), detail);
}

} // namespace

ReceivedFile::ReceivedFile(const QString& path) : path_(path)
{
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("报名数据库文件不存在：%1").arg(path), QStringLiteral("错误"));
    if (JetFile::looksLikeJet(path)) {
        jet_ = std::make_unique<JetFile>(path);
        return;
    }
    if (!looksLikeSqlite(path))
        throw Error(QStringLiteral("“%1”不是报名数据库文件，不能导入。").arg(path), QStringLiteral("错误"));
    connectionName_ = QStringLiteral("velmora-received-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(path);
    // Reading must leave the received file exactly as it came.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QString detail = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw unreadable(path, detail);
    }
}

ReceivedFile::~ReceivedFile()
{
    if (connectionName_.isEmpty())
        return;
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::vector<QVariantList> ReceivedFile::rows(const QString& table, const QStringList& columns) const
{
    return jet_ ? jet_->rows(table, columns) : sqliteRows(table, columns);
}

std::vector<QVariantList> ReceivedFile::sqliteRows(const QString& table, const QStringList& columns) const
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    QSqlQuery info(db);
    info.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    info.addBindValue(table);
    if (!info.exec())
        throw unreadable(path_, info.lastError().text());
    QStringList present;
    while (info.next())
        present << info.value(0).toString();
    if (present.isEmpty())
        throw Error(QStringLiteral("报名数据库缺少数据表 %1，不能导入。").arg(table), QStringLiteral("错误"));
    QStringList selected;
    for (const QString& column : columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            throw Error(QStringLiteral("报名数据库的数据表 %1 缺少字段 %2，不能导入。").arg(table, column),
                        QStringLiteral("错误"));
        selected << quoted(column);
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1Char(',')), quoted(table))))
        throw unreadable(path_, query.lastError().text());
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << query.value(i);
        rows.push_back(std::move(values));
    }
    if (query.lastError().isValid())
        throw unreadable(path_, query.lastError().text());
    return rows;
}

} // namespace velmora
