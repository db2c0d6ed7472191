#pragma once

#include <libpq-fe.h>

#include <memory>

namespace velmora {

// The libpq functions core calls on a connection that Qt's PostgreSQL driver
// made. They are looked up in the client library the driver has loaded, so a
// program that only opens SQLite files never maps libpq and the libraries it
// pulls in (about a third of a command-line process's start-up).
struct LibPq {
    decltype(&::PQstatus) status;
    decltype(&::PQexecParams) execParams;
    decltype(&::PQprepare) prepare;
    decltype(&::PQexecPrepared) execPrepared;
    decltype(&::PQcmdTuples) cmdTuples;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQresultErrorField) resultErrorField;
    decltype(&::PQresultErrorMessage) resultErrorMessage;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQnfields) nfields;
    decltype(&::PQntuples) ntuples;
    decltype(&::PQfname) fname;
    decltype(&::PQftype) ftype;
    decltype(&::PQgetisnull) getisnull;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQunescapeBytea) unescapeBytea;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQclear) clear;
    decltype(&::PQpingParams) pingParams;
    decltype(&::PQsocket) socket;
};

// Loaded on first use; throws Error when the client library is missing.
const LibPq& libPq();

// Type OIDs fixed by PostgreSQL's pg_type catalogue.
namespace pgtype {
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};
} // namespace pgtype

// A result freed when it goes out of scope.
struct PgResultFree {
    void operator()(PGresult* result) const { libPq().clear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

} // namespace velmora
