/*
 * Produces the Access form of an exchange file. Each exchange table's rows for the meet are read
 * and converted column by column to Jet types. Any other tables of an existing file at path are
 * read back whole. jetDatabase builds the whole file in memory from the template, all tables and
 * the exchange password. The bytes then go through QSaveFile, so the file at path is replaced only
 * when the write has succeeded.
 */
#include "core/exchange/JetExchangeFile.h"

#include "core/Error.h"
#include "core/OwnerOnlyFile.h"
#include "core/data/Db.h"
#include "core/data/Schema.h"
#include "core/data/Settings.h"
#include "core/exchange/JetFile.h"
#include "core/exchange/JetWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

// About this many rows are read between two progress reports.
constexpr int RowsPerReport = 500;
constexpr int LongestText = 255; // Access's Text; longer columns are Memo

// Width 0 counts as 255. For example, Text(50) stays Text of 50, width 0 becomes Text of 255 and
// width 500 becomes Memo.
JetColumn jetColumn(const ColumnDef& column)
{
    switch (column.type) {
    case ColType::Bit: return {column.name, JetType::YesNo};
    case ColType::Float:
    case ColType::Numeric: return {column.name, JetType::Double};
    case ColType::DateTime: return {column.name, JetType::DateTime};
    case ColType::Text: {
        const int width = column.width == 0 ? LongestText : column.width;
        return width > LongestText ? JetColumn{column.name, JetType::Memo} : JetColumn{column.name, JetType::Text, width};
    }
    case ColType::Int:
    // Integer and key columns fall through to LongInteger.
    case ColType::AutoKey: break;
    }
    return {column.name, JetType::LongInteger};
}

// A null stays null whatever the type, and a date that does not parse becomes null too.
QVariant jetValue(const Row& row, const ColumnDef& column)
{
    const QVariant value = row.value(column.name);
    if (value.isNull())
        return {};
    switch (column.type) {
    case ColType::Bit: return row.toBool(column.name);
    case ColType::Float:
    case ColType::Numeric: return row.toDouble(column.name);
    case ColType::DateTime: {
        const QDateTime when = row.dateTime(column.name);
        return when.isValid() ? QVariant(when) : QVariant();
    }
    case ColType::Text: return row.text(column.name);
    case ColType::Int:
    case ColType::AutoKey: break;
    }
    return row.toLongLong(column.name);
}

JetTable meetTable(Db& db, const ExchangeTable& what, int meetId, int step, const ExchangeProgress& progress)
{
    const TableDef& def = schemaTable(what.name);
    JetTable table{def.name, {}, {}};
    QStringList names;
    for (const ColumnDef& column : def.columns) {
        table.columns.push_back(jetColumn(column));
        names << column.name;
    }
    // The meet is bound only where the condition has a '?'; the results file's School condition is
    // empty.
    const Params params = what.condition.contains(QLatin1Char('?')) ? Params{meetId} : Params{};
    // Columns are named in schema order, so each row's values line up with table.columns.
    const Rows rows = db.query(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                   + def.name + what.condition,
                               params);
    const int total = int(rows.size());
    if (progress)
        progress(step, 0, total);
    for (const Row& row : rows) {
        QVariantList values;
        for (const ColumnDef& column : def.columns)
            values << (what.withheld.contains(column.name) ? QVariant() : jetValue(row, column));
        table.rows.push_back(std::move(values));
        // Reports every 500 rows and at the last row; an empty table gets only the starting
        // report.
        if (progress && (int(table.rows.size()) % RowsPerReport == 0 || int(table.rows.size()) == total))
            progress(step, int(table.rows.size()), total);
    }
    return table;
}

// Compared in any case, as Jet names match.
bool isExchangeTable(const QString& name, const std::vector<ExchangeTable>& tables)
{
    for (const ExchangeTable& table : tables)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The tables of an existing file that are not ours, kept with their rows.
std::vector<JetTable> keptTables(const QString& path, const std::vector<ExchangeTable>& ours)
{
    std::vector<JetTable> kept;
    // No file yet: nothing to keep.
    if (!QFileInfo::exists(path))
        return kept;
    if (!JetFile::looksLikeJet(path))
        throw Error(QStringLiteral("文件“%1”不是 Access 数据库，不能在其中生成，请另选文件名。")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("错误"));
    try {
        const JetFile file(path);
        // The file's own copies of the exchange tables are left out, since the new content
        // replaces them.
        for (const QString& name : file.tables())
            if (!isExchangeTable(name, ours))
                kept.push_back(file.wholeTable(name));
    } catch (const Error& e) {
        throw Error(QStringLiteral("文件“%1”中原有的数据不能保留，请另选文件名。").arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("错误"), e.fullText());
    }
    return kept;
}

} // namespace

void writeJetExchangeFile(Db& db, int meetId, const QString& path, const std::vector<ExchangeTable>& tables,
                          const ExchangeProgress& progress)
{
    if (QFileInfo(path).isDir())
        throw Error(QStringLiteral("“%1”是文件夹，请另选文件名。").arg(path));
    std::vector<JetTable> content;
    int step = int(tables.size());
    // Steps count down from the number of tables to 1.
    for (const ExchangeTable& table : tables)
        content.push_back(meetTable(db, table, meetId, step--, progress));
    // Kept tables follow the exchange tables in the new file.
    for (JetTable& table : keptTables(path, tables))
        content.push_back(std::move(table));
    const QByteArray bytes = jetDatabase(exchangeTemplate(), content, Settings::exchangePassword());

    OwnerOnlyFile owned(path);
    QSaveFile file(path);
    // Any failure to open, write all bytes or commit throws with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()),
                    QStringLiteral("错误"));
    owned.keep();
}

} // namespace velmora
