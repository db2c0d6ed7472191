/*
 * Reads rows with their values over a connection of its own to sqlite3 or libpq. prepare returns
 * an index, which is a position in liteStatements_ on SQLite and the suffix of a server-side
 * statement named "rows<n>" on PostgreSQL. read binds integer or text parameters and hands each
 * result row to a callback as a RawRow. Unlike RawDb, no BEGIN or COMMIT is prepared, so the first
 * statement a caller prepares gets index 0.
 */
#include "RawRows.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <regex>
#include <stdexcept>

namespace velmora::bench {

namespace {

// ?1 becomes $1 for libpq.
std::string pgParameters(const std::string& sql)
{
    // "?3" becomes "$3", where "$$" in the replacement is a literal dollar and "$1" the captured
    // digits.
    return std::regex_replace(sql, std::regex("\\?([0-9]+)"), "$$$1");
}

// Digits, optionally signed and with a fraction, between blanks.
bool isLenientNumber(const char* text)
{
    // Consumes a run of digits and reports whether there was at least one.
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
    if (!digits(p))
        return false;
    // A fraction needs digits after the point: "7." is rejected and "7.25" accepted.
    if (*p == '.' && !digits(++p))
        return false;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return *p == '\0';
}

// The same lenient conversion as the product's to_num: anything but a number gives 0.
void toNum(sqlite3_context* context, int, sqlite3_value** argv)
{
    // A SQL NULL argument gives null text and therefore 0; " 4 " gives 4, and "4a" gives 0.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(context, text && isLenientNumber(text) ? std::strtod(text, nullptr) : 0.0);
}

// The message is copied and the handle finished before raising, since PQconnectdbParams returns a
// handle even when the connection fails and the message lives in that handle.
PGconn* connectPg(const ConnectionTarget& target)
{
    const std::string host = target.host.toStdString();
    const std::string port = std::to_string(target.port);
    const std::string database = target.database.toStdString();
    const std::string user = target.user.toStdString();
    const std::string password = target.password.toStdString();
    // An empty password puts nullptr in the fifth key, ending the list at that entry.
    const char* keys[] = {"host", "port", "dbname", "user", password.empty() ? nullptr : "password", nullptr};
    const char* values[] = {host.c_str(), port.c_str(), database.c_str(), user.c_str(), password.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(message);
    }
    return conn;
}

void checkPg(PGresult* result, PGconn* conn)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = PQerrorMessage(conn);
        PQclear(result);
        throw std::runtime_error(message);
    }
}

} // namespace

std::string_view RawRow::text(int column) const
{
    if (lite_) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lite_, column));
        return text ? std::string_view(text, size_t(sqlite3_column_bytes(lite_, column))) : std::string_view();
    }
    return {PQgetvalue(pg_, row_, column), size_t(PQgetlength(pg_, row_, column))};
}

double RawRow::number(int column) const
{
    if (lite_)
        return sqlite3_column_double(lite_, column);
    return std::strtod(PQgetvalue(pg_, row_, column), nullptr);
}

// On SQLite the file must already exist, since only SQLITE_OPEN_READWRITE is passed; on a failed
// open the handle is closed before raising.
RawRows::RawRows(const ConnectionTarget& target)
{
    if (target.backend == Backend::Postgres) {
        pg_ = connectPg(target);
        return;
    }
    if (sqlite3_open_v2(target.file.toUtf8().constData(), &lite_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(lite_, "to_num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &toNum,
                                      nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(lite_);
        sqlite3_close(lite_);
        throw std::runtime_error(message);
    }
}

RawRows::~RawRows()
{
    for (sqlite3_stmt* s : liteStatements_)
        sqlite3_finalize(s);
    if (lite_)
        sqlite3_close(lite_);
    if (pg_)
        PQfinish(pg_);
}

// A SQLite statement is prepared for repeated use and stored by position, while a PostgreSQL
// statement is prepared on the server as "rows<n>"; in both cases the returned index starts at 0.
int RawRows::prepare(const std::string& sql)
{
    if (lite_) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(lite_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(lite_));
        liteStatements_.push_back(statement);
        return int(liteStatements_.size()) - 1;
    }
    const std::string name = "rows" + std::to_string(pgStatements_);
    checkPg(PQprepare(pg_, name.c_str(), pgParameters(sql).c_str(), 0, nullptr), pg_);
    return pgStatements_++;
}

void RawRows::read(int statement, const std::vector<Param>& params, const std::function<void(const RawRow&)>& visit)
{
    if (lite_)
        readLite(statement, params, visit);
    else
        readPg(statement, params, visit);
}

// An alternative that is not long long can only be std::string. Text is bound SQLITE_TRANSIENT, so
// SQLite copies it and params need not outlive the binding.
void RawRows::readLite(int statement, const std::vector<Param>& params,
                       const std::function<void(const RawRow&)>& visit)
{
    sqlite3_stmt* s = liteStatements_[size_t(statement)];
    for (size_t i = 0; i < params.size(); ++i) {
        if (const auto* number = std::get_if<long long>(&params[i]))
            sqlite3_bind_int64(s, int(i) + 1, *number);
        else
            sqlite3_bind_text(s, int(i) + 1, std::get<std::string>(params[i]).c_str(), -1, SQLITE_TRANSIENT);
    }
    // One RawRow serves every step, reading whichever row the statement is on when visit is
    // called.
    const RawRow row(s, nullptr, 0);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(s)) == SQLITE_ROW)
        visit(row);
    sqlite3_reset(s);
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(lite_));
}

// Every parameter goes as text, with integers in decimal. The result is held by a unique_ptr, so
// it is cleared even if visit throws.
void RawRows::readPg(int statement, const std::vector<Param>& params,
                     const std::function<void(const RawRow&)>& visit)
{
    std::vector<std::string> texts;
    for (const Param& p : params)
        texts.push_back(std::holds_alternative<long long>(p) ? std::to_string(std::get<long long>(p))
                                                             : std::get<std::string>(p));
    std::vector<const char*> values;
    for (const std::string& t : texts)
        values.push_back(t.c_str());
    const std::string name = "rows" + std::to_string(statement);
    PGresult* result = PQexecPrepared(pg_, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
    checkPg(result, pg_);
    const std::unique_ptr<PGresult, void (*)(PGresult*)> held(result, PQclear);
    for (int r = 0; r < PQntuples(result); ++r)
        visit(RawRow(nullptr, result, r));
}

} // namespace velmora::bench
