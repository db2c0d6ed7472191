/*
 * Runs benchmark SQL straight through sqlite3 or libpq, whichever the target names, with each
 * statement prepared once and then run by the index prepare returned. On SQLite that index is a
 * position in liteStatements_. On PostgreSQL it is the suffix of a server-side statement named
 * "floor<n>", so run and execPg rebuild the name from it. run only counts rows, runRows copies
 * every value out as a ValueRow, and visit hands each row in place to a callback through RawRow.
 * Errors from either library become std::runtime_error, and a SQLite statement is reset after its
 * rows are stepped through so it can be bound and run again.
 */
#include "RawDb.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <regex>
#include <stdexcept>

namespace velmora::bench {

namespace {

// ?1 becomes $1 for libpq.
std::string pgParameters(const std::string& sql)
{
    // Each ?N becomes $N, where "$$" in the replacement is a literal dollar and "$1" the captured
    // digits, so "x=?12" gives "x=$12". The numbers are kept, so a parameter used twice in the
    // text stays one parameter.
    return std::regex_replace(sql, std::regex("\\?([0-9]+)"), "$$$1");
}

// Raises with the connection's last error message when the result is neither a finished command
// nor a row set, clearing the result first; on success the caller still owns result and must clear
// it.
void checkPg(PGresult* result, PGconn* conn)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = PQerrorMessage(conn);
        PQclear(result);
        throw std::runtime_error(message);
    }
}

// Digits, optionally signed and with a fraction, between blanks.
bool isLenientNumber(const char* text)
{
    // Advances p past a run of digits and reports whether at least one digit was consumed.
    const auto digits = [&](const char*& p) {
        const char* start = p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        return p > start;
    };
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    // A bare sign or a leading point has no digits here: "+", "-" and ".5" are all rejected.
    if (!digits(p))
        return false;
    // A point must be followed by digits: "3." fails, "3.25" passes.
    if (*p == '.' && !digits(++p))
        return false;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // Anything left after the trailing blanks makes the text not a number, so "1e5" and "12abc"
    // both fail.
    return *p == '\0';
}

// The same lenient conversion as the product's to_num: anything but a number gives 0.
void toNum(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A SQL NULL argument gives null text and so 0; accepted text goes through strtod, so " -2.5 "
    // gives -2.5 and "abc" gives 0.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(context, text && isLenientNumber(text) ? std::strtod(text, nullptr) : 0.0);
}

} // namespace

// On SQLite the view is over the statement's current column, valid only until the next step or
// reset; on PostgreSQL it points into the result's storage for row_ and column, which lives as
// long as the result.
std::string_view RawRow::text(int column) const
{
    if (lite_) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lite_, column));
        return text ? std::string_view(text, size_t(sqlite3_column_bytes(lite_, column))) : std::string_view();
    }
    return {PQgetvalue(pg_, row_, column), size_t(PQgetlength(pg_, row_, column))};
}

// SQLite converts the column itself, and text that is not a number reads as 0; PostgreSQL's text
// is parsed with strtod, which gives 0 for the empty text of a NULL.
double RawRow::number(int column) const
{
    if (lite_)
        return sqlite3_column_double(lite_, column);
    return std::strtod(PQgetvalue(pg_, row_, column), nullptr);
}

// The SQLite file is opened read-write without SQLITE_OPEN_CREATE, so a missing file fails rather
// than being created. On either backend BEGIN and COMMIT are then prepared first, taking indices 0
// and 1.
RawDb::RawDb(const ConnectionTarget& target)
{
    if (target.backend == Backend::Sqlite) {
        if (sqlite3_open_v2(target.file.toUtf8().constData(), &lite_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_create_function_v2(lite_, "to_num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &toNum,
                                          nullptr, nullptr, nullptr)
                != SQLITE_OK) {
            // The message is copied before closing because its text belongs to the handle;
            // sqlite3_open_v2 can leave a handle even when it fails, so the handle is closed in
            // either case.
            const std::string message = sqlite3_errmsg(lite_);
            sqlite3_close(lite_);
            throw std::runtime_error(message);
        }
    } else {
        const std::string host = target.host.toStdString();
        const std::string port = std::to_string(target.port);
        const std::string database = target.database.toStdString();
        const std::string user = target.user.toStdString();
        const std::string password = target.password.toStdString();
        // With no password the fifth key becomes nullptr, which ends the key list there, so no
        // password entry is passed.
        const char* keys[] = {"host", "port", "dbname", "user", password.empty() ? nullptr : "password", nullptr};
        const char* values[] = {host.c_str(), port.c_str(), database.c_str(), user.c_str(), password.c_str(), nullptr};
        pg_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(pg_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(pg_));
    }
    begin_ = prepare("BEGIN");
    commit_ = prepare("COMMIT");
}

// Statements are finalized before the connection is closed, because sqlite3_close refuses to close
// a connection that still has prepared statements.
RawDb::~RawDb()
{
    for (sqlite3_stmt* s : liteStatements_)
        sqlite3_finalize(s);
    if (lite_)
        sqlite3_close(lite_);
    if (pg_)
        PQfinish(pg_);
}

// SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times. On PostgreSQL
// the counter both names the statement and is returned, so the first prepare gives "floor0" and
// index 0.
int RawDb::prepare(const std::string& sql)
{
    if (lite_) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(lite_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(lite_));
        liteStatements_.push_back(statement);
        return int(liteStatements_.size()) - 1;
    }
    const std::string name = "floor" + std::to_string(pgStatements_);
    checkPg(PQprepare(pg_, name.c_str(), pgParameters(sql).c_str(), 0, nullptr), pg_);
    return pgStatements_++;
}

// Binds params as 64-bit integers to ?1, ?2, … in order, then steps through every row only to
// count it: a SELECT of 3 rows returns 3, and an INSERT returns 0. sqlite3_reset does not clear
// bindings, so a parameter that is not rebound keeps its earlier value.
int RawDb::run(int statement, const std::vector<long long>& params)
{
    if (lite_) {
        sqlite3_stmt* s = liteStatements_[size_t(statement)];
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_int64(s, int(i) + 1, params[i]);
        int rows = 0;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(s)) == SQLITE_ROW)
            ++rows;
        // The statement is reset before the step result is checked, so it stays reusable after a
        // failed step too.
        sqlite3_reset(s);
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(lite_));
        return rows;
    }
    // PostgreSQL takes every parameter as decimal text; texts owns those strings, and values only
    // points into them once texts has stopped growing.
    std::vector<std::string> texts;
    std::vector<const char*> values;
    for (const long long p : params)
        texts.push_back(std::to_string(p));
    for (const std::string& t : texts)
        values.push_back(t.c_str());
    const std::string name = "floor" + std::to_string(statement);
    PGresult* result = PQexecPrepared(pg_, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
    checkPg(result, pg_);
    const int rows = PQntuples(result);
    PQclear(result);
    return rows;
}

// Rows of values -----------------------------------------------------------

namespace {

// Placeholders are numbered across all rows in turn, so with two rows of three values the second
// row binds ?4 to ?6. Text is bound SQLITE_STATIC, so the strings in bound must stay unchanged
// until the statement has been stepped, which runRows and visit do within the same call. A
// monostate binds NULL.
void bindLite(sqlite3_stmt* s, std::span<const RawDb::ValueRow> bound)
{
    int index = 0;
    for (const RawDb::ValueRow& row : bound)
        for (const RawDb::Value& v : row) {
            ++index;
            if (const auto* n = std::get_if<long long>(&v))
                sqlite3_bind_int64(s, index, *n);
            else if (const auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(s, index, *d);
            else if (const auto* t = std::get_if<std::string>(&v))
                sqlite3_bind_text(s, index, t->data(), int(t->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(s, index);
        }
}

// Maps the storage class of the current value onto the variant; TEXT and BLOB both fall to the
// default and come back as a std::string of the column's byte length.
RawDb::Value liteColumn(sqlite3_stmt* s, int column)
{
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL:
        return std::monostate{};
    case SQLITE_INTEGER:
        return (long long)sqlite3_column_int64(s, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, column);
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           size_t(sqlite3_column_bytes(s, column)));
    }
}

// Numbers go as their shortest exact text; texts are passed as they are.
PGresult* execPg(PGconn* conn, int statement, std::span<const RawDb::ValueRow> bound)
{
    size_t count = 0;
    for (const RawDb::ValueRow& row : bound)
        count += row.size();
    std::vector<std::string> numbers;
    numbers.reserve(count); // the texts stay where they are while pointed to
    std::vector<const char*> values;
    values.reserve(count);
    for (const RawDb::ValueRow& row : bound)
        for (const RawDb::Value& v : row) {
            if (const auto* t = std::get_if<std::string>(&v)) {
                values.push_back(t->c_str());
                continue;
            }
            if (std::holds_alternative<std::monostate>(v)) {
                values.push_back(nullptr);
                continue;
            }
            // 32 characters hold any long long and the shortest form of any double, so to_chars
            // does not run out of room.
            char text[32];
            const std::to_chars_result end = std::holds_alternative<long long>(v)
                ? std::to_chars(text, text + sizeof text, std::get<long long>(v))
                : std::to_chars(text, text + sizeof text, std::get<double>(v));
            numbers.emplace_back(text, end.ptr);
            values.push_back(numbers.back().c_str());
        }
    const std::string name = "floor" + std::to_string(statement);
    PGresult* result = PQexecPrepared(conn, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
    checkPg(result, conn);
    return result;
}

} // namespace

// On SQLite every column of every row is copied according to its storage class. On PostgreSQL each
// value comes back as a std::string, or as monostate when it is NULL, so a number read there is
// text. A statement with no rows, such as an INSERT, gives an empty vector.
std::vector<RawDb::ValueRow> RawDb::runRows(int statement, std::span<const ValueRow> bound)
{
    std::vector<ValueRow> rows;
    if (lite_) {
        sqlite3_stmt* s = liteStatements_[size_t(statement)];
        bindLite(s, bound);
        const int columns = sqlite3_column_count(s);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(s)) == SQLITE_ROW) {
            ValueRow row;
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(liteColumn(s, c));
            rows.push_back(std::move(row));
        }
        sqlite3_reset(s);
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(lite_));
        return rows;
    }
    PGresult* result = execPg(pg_, statement, bound);
    const int columns = PQnfields(result);
    rows.reserve(size_t(PQntuples(result)));
    for (int r = 0; r < PQntuples(result); ++r) {
        ValueRow row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(PQgetisnull(result, r, c)
                              ? Value()
                              : Value(std::string(PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)))));
        rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
}

// Nothing is copied out: on SQLite one RawRow over the statement serves every step. On PostgreSQL
// a RawRow per row points into the whole result, which the unique_ptr clears when this returns or
// the callback throws.
void RawDb::visit(int statement, const ValueRow& params, const std::function<void(const RawRow&)>& visit)
{
    if (lite_) {
        sqlite3_stmt* s = liteStatements_[size_t(statement)];
        bindLite(s, {&params, 1});
        const RawRow row(s, nullptr, 0);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(s)) == SQLITE_ROW)
            visit(row);
        sqlite3_reset(s);
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(lite_));
        return;
    }
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(execPg(pg_, statement, {&params, 1}), PQclear);
    for (int r = 0; r < PQntuples(result.get()); ++r)
        visit(RawRow(nullptr, result.get(), r));
}

} // namespace velmora::bench
