#pragma once

#include "core/data/ConnectionTarget.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace velmora::bench {

// The current row of a statement being read, valid while it is visited.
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

// Rows read with their values through the database's own C library, for a
// floor whose product reads values (RawDb only counts rows). It has its own
// connection; on SQLite it registers to_num, as the product's connection does.
class RawRows {
public:
    using Param = std::variant<long long, std::string>;

    explicit RawRows(const ConnectionTarget& target);
    ~RawRows();
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    // Statements use ?1, ?2, … for their parameters on both backends.
    int prepare(const std::string& sql);
    // Runs a prepared statement and hands every row to visit, in order.
    void read(int statement, const std::vector<Param>& params, const std::function<void(const RawRow&)>& visit);

private:
    void readLite(int statement, const std::vector<Param>& params, const std::function<void(const RawRow&)>& visit);
    void readPg(int statement, const std::vector<Param>& params, const std::function<void(const RawRow&)>& visit);

    sqlite3* lite_ = nullptr;
    std::vector<sqlite3_stmt*> liteStatements_;
    pg_conn* pg_ = nullptr;
    int pgStatements_ = 0;
};

} // namespace velmora::bench
