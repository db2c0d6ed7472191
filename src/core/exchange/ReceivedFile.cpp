#include "core/exchange/ReceivedFile.h"

#include "core/Error.h"
#include "core/data/SqliteDirect.h"
#include "core/exchange/JetFile.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace velmora {

namespace {

// Numbers the connection names, so each ReceivedFile gets its own Qt connection even when several
// are open at once.
QAtomicInt connectionCounter;

bool looksLikeSqlite(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Doubles any embedded quote and wraps the name, so a"b becomes "a""b" and can be used as an SQL
// identifier.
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
        // The handle is dropped before removeDatabase, since Qt warns when a connection is removed
        // while a QSqlDatabase copy of it still exists.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw unreadable(path, detail);
    }
}

ReceivedFile::~ReceivedFile()
{
    // A Jet-backed object has no connection name; its JetFile is released by the unique_ptr.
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
    // Read straight through SQLite: Qt's query costs more per value than the read itself.
    const std::unique_ptr<SqliteDirect> direct = SqliteDirect::on(QSqlDatabase::database(connectionName_, false));
    if (!direct)
        throw unreadable(path_, QStringLiteral("SQLite"));
    const auto read = [&](const QString& sql, const QVariantList& values) {
        Rows rows;
        const SqliteDirect::Outcome outcome = direct->exec(sql, values, &rows);
        if (outcome.code != 0)
            throw unreadable(path_, outcome.text);
        return rows;
    };
    QStringList present;
    for (const Row& r : read(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        present << r.value(0).toString();
    if (present.isEmpty())
        throw Error(QStringLiteral("报名数据库缺少数据表 %1，不能导入。").arg(table), QStringLiteral("错误"));
    QStringList selected;
    for (const QString& column : columns) {
        // Column names are matched case-insensitively, as SQLite matches them, but are selected as
        // asked.
        if (!present.contains(column, Qt::CaseInsensitive))
            throw Error(QStringLiteral("报名数据库的数据表 %1 缺少字段 %2，不能导入。").arg(table, column),
                        QStringLiteral("错误"));
        selected << quoted(column);
    }
    // Each row's values go straight from the statement into the row kept.
    std::vector<QVariantList> rows;
    // The row width is fixed by the columns asked for, so each row holds exactly one value per
    // requested column, in the requested order.
    const int width = int(selected.size());
    const SqliteDirect::Outcome outcome = direct->each(
        QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1Char(',')), quoted(table)), {},
        [&](sqlite3_stmt* statement) {
            QVariantList values;
            values.reserve(width);
            for (int i = 0; i < width; ++i)
                values << SqliteDirect::columnValue(statement, i);
            rows.push_back(std::move(values));
        });
    if (outcome.code != 0)
        throw unreadable(path_, outcome.text);
    return rows;
}

} // namespace velmora
