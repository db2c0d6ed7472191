#pragma once

#include "core/data/ConnectionTarget.h"

#include <QString>

namespace velmora {

class Db;

enum class ColType { Int, Bit, Text, Float, Numeric, DateTime, AutoKey };

// Everything that differs between SQLite and PostgreSQL lives here; all other
// SQL is written once in the common subset.
class Dialect {
public:
    explicit Dialect(Backend backend) : backend_(backend) {}

    Backend backend() const { return backend_; }
    bool isSqlite() const { return backend_ == Backend::Sqlite; }
    // Statements run inside this process (SQLite), not on a server: one
    // that finds nothing to write costs no round trip.
    bool runsInProcess() const { return isSqlite(); }

    // A column name as a quoted identifier (operator-built search text).
    // PostgreSQL folded the unquoted names of the schema to lower case.
    QString quoteIdentifier(const QString& name) const;
    // DDL type of a column; width applies to text.
    QString columnType(ColType type, int width) const;
    // "BEGIN IMMEDIATE" on SQLite so a writer waits for the lock up front.
    QString beginStatement() const;
    // Appended to a SELECT inside a transaction to lock the rows it reads:
    // " FOR UPDATE" on PostgreSQL, nothing on SQLite, whose write
    // transaction (see beginStatement) already holds the database.
    QString forUpdate() const;
    // A condition true when the text column holds an ASCII digit: one
    // pattern match rather than a LIKE per digit.
    QString containsDigit(const QString& column) const;

    bool tableExists(Db& db, const QString& table) const;
    bool columnExists(Db& db, const QString& table, const QString& column) const;
    void addColumn(Db& db, const QString& table, const QString& column, ColType type,
                   int width = 0) const;
    void dropColumn(Db& db, const QString& table, const QString& column) const;
    bool isDateTimeColumn(Db& db, const QString& table, const QString& column) const;
    // Turns a column into a date-time one; its values must already be empty
    // (on SQLite the column is recreated, which keeps its place only when it
    // is the last one).
    void makeDateTimeColumn(Db& db, const QString& table, const QString& column) const;

    // Lenient number conversion to_num(text): registered on each SQLite
    // connection, created as a function in a PostgreSQL database.
    void installToNum(Db& db) const;

private:
    Backend backend_;
};

} // namespace velmora
