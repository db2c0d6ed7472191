#pragma once

#include "core/data/Row.h"
#include "core/data/RowCursor.h"

#include <QVariant>

struct sqlite3_stmt;
struct pg_result;

namespace velmora {

// The cursors Db::forEach hands out, one for each way a row is fetched.

// The row an SQLite statement stands on, each value read as the driver
// would give it; whole numbers and numbers straight from SQLite.
class LiteCursor final : public RowCursor {
public:
    explicit LiteCursor(sqlite3_stmt* statement) : statement_(statement) {}
    QString text(int column) const override;
    double number(int column) const override;
    bool flag(int column) const override;

private:
    QVariant value(int column) const;
    sqlite3_stmt* statement_;
};

// A row of a libpq result, each value read as the driver would give it.
class PgCursor final : public RowCursor {
public:
    PgCursor(const pg_result* result, int row) : result_(result), row_(row) {}
    QString text(int column) const override;
    double number(int column) const override;
    bool flag(int column) const override;

private:
    const pg_result* result_;
    int row_;
};

// A row already fetched through the driver, read by position.
class HeldRowCursor final : public RowCursor {
public:
    explicit HeldRowCursor(const Row& row) : row_(row) {}
    QString text(int column) const override;
    double number(int column) const override;
    bool flag(int column) const override;

private:
    const Row& row_;
};

} // namespace velmora
