/*
 * Copies a table's rows into an embedded database, converting each value to the form that database
 * stores for the column's type. copyStored builds one INSERT over every column, then picks a path
 * by the source. From another embedded database, copyInto moves SQLite's values directly, with
 * bits folded to 0 or 1 by the query. From PostgreSQL, PgDirect's exec hands over a result whose
 * text values bindStored parses per column type and binds through insertEach. A failure on either
 * side is thrown as an Error carrying the statement text.
 */
#include "core/data/StoredCopy.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/BindMarks.h"
#include "core/data/DateText.h"
#include "core/data/Db.h"
#include "core/data/PgDirect.h"
#include "core/data/PgResultRows.h"
#include "core/data/SqliteDirect.h"

#include <charconv>
#include <memory>
#include <sqlite3.h>

namespace velmora {

namespace {

[[noreturn]] void failed(const QString& text, const QString& sql)
{
    throw Error(messages::statementFailed(text), QStringLiteral("提示"), sql);
}

// Withheld columns, matched case-insensitively, are selected as the literal NULL, so the list
// keeps one entry per column in table order, matching the INSERT's markers. With bitsAsZeroOrOne,
// a Bit column c is read as (c<>0), which gives 1 even when 5 is stored.
QString columnList(const TableDef& table, bool bitsAsZeroOrOne, const QStringList& withheld)
{
    QStringList columns;
    for (const ColumnDef& c : table.columns) {
        if (withheld.contains(c.name, Qt::CaseInsensitive))
            columns << QStringLiteral("NULL");
        else
            columns << (bitsAsZeroOrOne && c.type == ColType::Bit ? QStringLiteral("(%1<>0)").arg(c.name) : c.name);
    }
    return columns.join(QLatin1Char(','));
}

// A value as the embedded database stores it, from the driver's reading of it.
QVariant storedForm(const QVariant& v, ColType type)
{
    // A null reading stays NULL whatever the column type.
    if (v.isNull())
        return QVariant();
    switch (type) {
    case ColType::Int:
    case ColType::AutoKey:
        return v.toLongLong();
    case ColType::Bit:
        // A Bit becomes 1 when the value reads as true or as a nonzero number, and 0 otherwise.
        return v.toBool() || v.toLongLong() != 0 ? 1 : 0;
    case ColType::Float:
    case ColType::Numeric:
        return v.toDouble();
    // A QDateTime passes through fromDriverDateTime and toDateText to become text; a date in any
    // other form keeps its string.
    case ColType::DateTime:
        return v.metaType().id() == QMetaType::QDateTime ? QVariant(toDateText(fromDriverDateTime(v.toDateTime())))
                                                         : QVariant(v.toString());
    case ColType::Text:
        return v.toString();
    }
    return v;
}

int bindStored(sqlite3_stmt* insert, int index, const QVariant& v)
{
    // An invalid variant binds as NULL, Int and LongLong as 64-bit integers, Double as a double.
    // Anything else binds as its UTF-8 string, which SQLITE_TRANSIENT copies before the local
    // bytes go.
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(insert, index);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(insert, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(insert, index, v.toDouble());
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(insert, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

template <typename Number>
bool parsed(const char* text, int length, Number& number)
{
    // from_chars must succeed and consume the whole text. "42" parses; "42.5" read as a whole
    // number stops at the dot and fails; an empty text fails; a value past the type's range fails
    // with result_out_of_range.
    const auto [end, error] = std::from_chars(text, text + length, number);
    return error == std::errc{} && end == text + length;
}

// One value of a PostgreSQL result, in its text form, bound as the embedded
// database stores it. Numbers and text are read in place; anything else
// (dates, a yes/no kept as boolean) goes through the driver's reading.
int bindStored(sqlite3_stmt* insert, int index, ColType type, const PGresult* result, int row, int column)
{
    const LibPq& pq = libPq();
    // NULL is checked first, since a NULL's text is empty just like an empty string's.
    if (pq.getisnull(result, row, column))
        return sqlite3_bind_null(insert, index);
    const char* text = pq.getvalue(result, row, column);
    const int length = pq.getlength(result, row, column);
    qlonglong whole = 0;
    double number = 0;
    switch (type) {
    case ColType::Int:
    case ColType::AutoKey:
        // Text that does not parse, such as a boolean's t for a Bit column or an out-of-range
        // number, breaks out to the slower conversion below.
        if (parsed(text, length, whole))
            return sqlite3_bind_int64(insert, index, whole);
        break;
    case ColType::Bit:
        if (parsed(text, length, whole))
            return sqlite3_bind_int(insert, index, whole != 0 ? 1 : 0);
        break;
    case ColType::Float:
    case ColType::Numeric:
        if (parsed(text, length, number))
            return sqlite3_bind_double(insert, index, number);
        break;
    case ColType::Text:
        // The result outlives the row's run.
        return sqlite3_bind_text(insert, index, text, length, SQLITE_STATIC);
    case ColType::DateTime:
        break;
    }
    // DateTime values, and any value whose text failed to parse, are read through pgResultValue,
    // put in stored form, and bound by the other bindStored.
    return bindStored(insert, index, storedForm(pgResultValue(result, row, column), type));
}

} // namespace

int copyStored(Db& from, const TableDef& table, const QString& condition, const QVariantList& params, Db& to,
               int every, const std::function<void(int)>& copied, const QStringList& withheld)
{
    // Only an embedded target is accepted. The insert names every column, withheld ones too, with
    // one marker each.
    const std::unique_ptr<SqliteDirect> target = SqliteDirect::on(to.handle());
    if (!target)
        throw Error(QStringLiteral("只能复制到内嵌数据库。"));
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table.name, names.join(QLatin1Char(',')), bindMarks(names.size()));

    if (const std::unique_ptr<SqliteDirect> source = SqliteDirect::on(from.handle())) {
        // Stored as the target stores them already; bits are still made 0 or 1.
        const QString query = QStringLiteral("SELECT %1 FROM %2%3").arg(columnList(table, true, withheld), table.name, condition);
        const SqliteDirect::Outcome outcome = source->copyInto(*target, query, params, insert, every, copied);
        if (outcome.code != 0)
            failed(outcome.text, query + QLatin1Char('\n') + insert);
        return outcome.affected;
    }

    const std::unique_ptr<PgDirect> source = PgDirect::on(from.handle());
    if (!source)
        throw Error(QStringLiteral("不支持从这种数据库复制。"));
    const QString query = QStringLiteral("SELECT %1 FROM %2%3").arg(columnList(table, false, withheld), table.name, condition);
    SqliteDirect::Outcome written;
    // The callback gets the whole result at once. Its rows are walked by index up to ntuples, and
    // column c of the result is table column c because the query lists the columns in table order.
    const PgDirect::Outcome read = source->exec(query, params, [&](const PGresult* result) {
        const int rows = libPq().ntuples(result);
        int row = 0;
        written = target->insertEach(
            insert,
            [&](sqlite3_stmt* statement) {
                if (row == rows)
                    return SQLITE_DONE;
                int code = SQLITE_OK;
                // Binding stops at the first column that fails, and its code is returned instead
                // of SQLITE_ROW, which ends insertEach.
                for (int c = 0; c < int(table.columns.size()) && code == SQLITE_OK; ++c)
                    code = bindStored(statement, c + 1, table.columns[std::size_t(c)].type, result, row, c);
                ++row;
                return code == SQLITE_OK ? SQLITE_ROW : code;
            },
            every, copied);
    });
    // A read failure is reported before a write failure. If the callback never ran, written keeps
    // its defaults and 0 rows are returned.
    if (!read.code.isEmpty())
        failed(read.text, query);
    if (written.code != 0)
        failed(written.text, insert);
    return written.affected;
}

} // namespace velmora
