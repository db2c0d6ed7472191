#include "RawDb.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <regex>
#include <stdexcept>

namespace velmora::bench {

namespace {

// ?1 becomes $1 for libpq.
std::string pgParameters(const std::string& sql)
{
    return std::regex_replace(sql, std::regex("\\?([0-9]+)"), "$$$1");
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

RawDb::RawDb(const ConnectionTarget& target)
{
    if (target.backend == Backend::Sqlite) {
        if (sqlite3_open_v2(target.file.toUtf8().constData(), &lite_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(lite_));
    } else {
        const std::string host = target.host.toStdString();
        const std::string port = std::to_string(target.port);
        const std::string database = target.database.toStdString();
        const std::string user = target.user.toStdString();
        const std::string password = target.password.toStdString();
        const char* keys[] = {"host", "port", "dbname", "user", password.empty() ? nullptr : "password", nullptr};
        const char* values[] = {host.c_str(), port.c_str(), database.c_str(), user.c_str(), password.c_str(), nullptr};
        pg_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(pg_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(pg_));
    }
    begin_ = prepare("BEGIN");
    commit_ = prepare("COMMIT");
}

RawDb::~RawDb()
{
    for (sqlite3_stmt* s : liteStatements_)
        sqlite3_finalize(s);
    if (lite_)
        sqlite3_close(lite_);
    if (pg_)
        PQfinish(pg_);
}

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
        sqlite3_reset(s);
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(lite_));
        return rows;
    }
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

} // namespace velmora::bench
