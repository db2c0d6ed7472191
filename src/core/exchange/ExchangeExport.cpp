#include "core/exchange/ExchangeExport.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Schema.h"
#include "core/exchange/JetExchangeFile.h"
#include "core/reference/Meet.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace velmora {

namespace {

QStringList columnNames(const TableDef& table)
{
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    return names;
}

std::unique_ptr<Db> openExchangeFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throw Error(QStringLiteral("“%1”是文件夹，请另选文件名。").arg(path));
    std::unique_ptr<Db> file;
    try {
        file = std::make_unique<Db>(ConnectionTarget{Backend::Sqlite, path}, Db::OpenMode::CreateIfMissing);
        // A single self-contained file for the web site: no write-ahead log beside it.
        file->query(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // The file is written in one transaction: with room for all of it
        // (a meet's file is a few megabytes) SQLite need not spill pages
        // half-written to the file and read them back as it goes.
        file->exec(QStringLiteral("PRAGMA cache_size=-65536"));
    } catch (const Error& e) {
        throw Error(QStringLiteral("无法写入文件“%1”：它不是数据库文件，或不能写入。").arg(path),
                    QStringLiteral("错误"), e.fullText());
    }
    return file;
}

void prepareTable(Db& file, const TableDef& table)
{
    const QString name = table.name;
    if (!file.dialect().tableExists(file, name)) {
        file.exec(createTableSql(file.dialect(), table));
        return;
    }
    QStringList present;
    for (const Row& r : file.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {name}))
        present << r.text(QStringLiteral("name"));
    if (present.join(QLatin1Char(',')).compare(columnNames(table).join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("文件中的数据表 %1 与本程序的格式不同，请另选文件名。").arg(name), QStringLiteral("错误"));
    file.exec(QStringLiteral("DELETE FROM ") + name);
}

void copyTable(Db& db, Db& file, const ExchangeTable& what, int meetId, int step,
               const ExchangeProgress& progress)
{
    const TableDef& table = schemaTable(what.name);
    prepareTable(file, table);
    copyReporting(db, table, what.condition, what.condition.contains(QLatin1Char('?')) ? Params{meetId} : Params{},
                  what.withheld, file, step, progress);
}

} // namespace

void writeExchangeFile(Db& db, int meetId, const QString& path, ExchangeKind kind, ExchangeFormat format,
                       const ExchangeProgress& progress)
{
    requireMeet(db, meetId);
    if (format == ExchangeFormat::Jet) {
        writeJetExchangeFile(db, meetId, path, exchangeTables(kind), progress);
        return;
    }
    const bool existed = QFileInfo::exists(path);
    try {
        const std::unique_ptr<Db> file = openExchangeFile(path);
        const std::vector<ExchangeTable> tables = exchangeTables(kind);
        Transaction tx(*file);
        int step = int(tables.size());
        for (const ExchangeTable& table : tables)
            copyTable(db, *file, table, meetId, step--, progress);
        tx.commit();
    } catch (...) {
        // A file made for this copy is not left behind half-made.
        if (!existed)
            QFile::remove(path);
        throw;
    }
}

} // namespace velmora
