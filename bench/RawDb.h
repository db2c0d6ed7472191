#pragma once

#include "core/data/ConnectionTarget.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace velmora::bench {

// The current row of a statement being visited, valid while it is visited.
class RawRow {
public:
    RawRow(sqlite3_stmt* lite, pg_result* pg, int row) : lite_(lite), pg_(pg), row_(row) {}

    // NULL reads as empty text and as 0.
    std::string_view text(int column) const;
    double number(int column) const;
    int integer(int column) const { return int(number(column)); }
    bool flag(int column) const { return number(column) != 0; }

private:
    sqlite3_stmt* lite_;
    pg_result* pg_;
    int row_;
};

// The floor a benchmark is held against: the same row work through the
// database's own C library (sqlite3 or libpq), each statement prepared
// once, nothing in between. On SQLite it registers to_num, as the
// program's own connection does.
class RawDb {
public:
    explicit RawDb(const ConnectionTarget& target);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Statements use ?1, ?2, … for their parameters on both backends.
    int prepare(const std::string& sql);
    // Runs a prepared statement with integer parameters; returns the rows
    // read (a statement's result is read through and dropped).
    int run(int statement, const std::vector<long long>& params = {});
    void begin() { run(begin_); }
    void commit() { run(commit_); }

    // Values of any column type, read and written a row at a time.
    // NULL, a whole number, a real or a text; libpq hands every value back
    // as text, which the columns it is written into read again.
    using Value = std::variant<std::monostate, long long, double, std::string>;
    using ValueRow = std::vector<Value>;
    // Runs a prepared statement with the values of these rows bound one
    // after another (a statement of n rows' VALUES takes n rows) and
    // returns the rows it reads.
    std::vector<ValueRow> runRows(int statement, std::span<const ValueRow> bound);
    std::vector<ValueRow> read(int statement, const ValueRow& params = {}) { return runRows(statement, {&params, 1}); }
    // Runs a prepared statement and hands every row to visit, in order,
    // without copying its values out.
    void visit(int statement, const ValueRow& params, const std::function<void(const RawRow&)>& visit);

private:
    sqlite3* lite_ = nullptr;
    std::vector<sqlite3_stmt*> liteStatements_;
    pg_conn* pg_ = nullptr;
    int pgStatements_ = 0;
    int begin_ = 0;
    int commit_ = 0;
};

} // namespace velmora::bench
