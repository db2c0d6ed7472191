#include "core/exchange/ExchangeExport.h"

#include "core/Error.h"
#include "core/data/DateText.h"
#include "core/data/Db.h"
#include "core/data/Schema.h"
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

// A value as this program's embedded database stores it, whichever backend
// it was read from.
QVariant storedForm(const QVariant& v, ColType type)
{
    if (v.isNull())
        return QVariant();
    // A value read in the form it is stored in goes as it is.
    const int id = v.metaType().id();
    switch (type) {
    case ColType::Int:
    case ColType::AutoKey:
        return id == QMetaType::LongLong || id == QMetaType::Int ? v : QVariant(v.toLongLong());
    case ColType::Bit:
        return v.toBool() || v.toLongLong() != 0 ? 1 : 0;
    case ColType::Float:
    case ColType::Numeric:
        return id == QMetaType::Double ? v : QVariant(v.toDouble());
    case ColType::DateTime:
        return v.metaType().id() == QMetaType::QDateTime ? QVariant(toDateText(fromDriverDateTime(v.toDateTime())))
                                                         : QVariant(v.toString());
    case ColType::Text:
        return id == QMetaType::QString ? v : QVariant(v.toString());
    }
    return v;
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
    const QStringList columns = columnNames(table);
    const QString source = table.name + what.condition;
    const Params params = what.condition.contains(QLatin1Char('?')) ? Params{meetId} : Params{};
    // From an embedded database the values are already in their stored
    // form; bits are still made 0 or 1.
    QStringList stored;
    for (const ColumnDef& c : table.columns)
        stored << (c.type == ColType::Bit ? QStringLiteral("(%1<>0)").arg(c.name) : c.name);
    if (copyReporting(db, QStringLiteral("SELECT %1 FROM %2").arg(stored.join(QLatin1Char(',')), source), source,
                      params, file, table.name, columns, step, progress))
        return;
    const Rows rows = db.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), source), params);
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const Row& row : rows) {
        QVariantList storedRow;
        storedRow.reserve(qsizetype(table.columns.size()));
        for (int c = 0; c < int(table.columns.size()); ++c)
            storedRow << storedForm(row.value(c), table.columns[c].type);
        values.push_back(std::move(storedRow));
    }
    insertReporting(file, table.name, columns, std::move(values), step, progress);
}

} // namespace

void writeExchangeFile(Db& db, int meetId, const QString& path, ExchangeKind kind,
                       const ExchangeProgress& progress)
{
    requireMeet(db, meetId);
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
