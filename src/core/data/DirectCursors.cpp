/*
 * Implements the three RowCursor readers that Db::forEach hands out. LiteCursor reads the current
 * row of an SQLite statement directly for the storage classes it can convert itself, and otherwise
 * falls back to SqliteDirect::columnValue converted by textOf, numberOf or flagOf. PgCursor passes
 * its result and row to the pgResult helpers. HeldRowCursor applies the same conversions to a Row
 * that has already been fetched. Each cursor holds only a pointer or reference, so it is valid
 * only while the statement, result or row it wraps is still alive.
 */
#include "core/data/DirectCursors.h"

#include "core/data/PgResultRows.h"
#include "core/data/SqliteDirect.h"
#include "core/data/ValueReading.h"

#include <sqlite3.h>

namespace velmora {

QVariant LiteCursor::value(int column) const
{
    return SqliteDirect::columnValue(statement_, column);
}

QString LiteCursor::text(int column) const
{
    // The storage class is checked before any value is fetched, so the branch follows the type the
    // column actually holds in this row.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_TEXT:
        // As columnValue reads it, without the QVariant around it.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                                 sqlite3_column_bytes(statement_, column));
    // A NULL column reads as a null QString directly instead of going through textOf.
    case SQLITE_NULL:
        return {};
    // Integers, floats and blobs go through columnValue and textOf, so they read as that common
    // conversion renders them.
    default:
        return textOf(value(column));
    }
}

double LiteCursor::number(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        // Widening to double is exact only up to 2^53, and larger integers round.
        return double(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    default:
        return numberOf(value(column));
    }
}

bool LiteCursor::flag(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        // Any nonzero integer is true, so a stored 2 reads as true.
        return sqlite3_column_int64(statement_, column) != 0;
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column) != 0.0;
    default:
        // Text and NULL values are decided by flagOf.
        return flagOf(value(column));
    }
}

QString PgCursor::text(int column) const
{
    return pgResultText(result_, row_, column);
}

double PgCursor::number(int column) const
{
    return pgResultNumber(result_, row_, column);
}

bool PgCursor::flag(int column) const
{
    return pgResultFlag(result_, row_, column);
}

QString HeldRowCursor::text(int column) const
{
    // The value at this position goes through the same converters as LiteCursor's fallback path.
    return textOf(row_.value(column));
}

double HeldRowCursor::number(int column) const
{
    return numberOf(row_.value(column));
}

bool HeldRowCursor::flag(int column) const
{
    return flagOf(row_.value(column));
}

} // namespace velmora
