/*
 * Resolves libpq's entry points into a table of function pointers on the first call to libPq, and
 * every later call returns that same table. A missing library or symbol surfaces as the Error
 * thrown by LateLibrary.
 */
#include "core/data/LibPq.h"

#include "core/data/LateLibrary.h"

namespace velmora {

namespace {

// The soname Qt's PostgreSQL driver links against.
constexpr char kLibrary[] = "libpq.so.5";

// Each resolve throws at the first name it cannot find, so a table that is returned has every
// pointer set.
LibPq load()
{
    // Already mapped by the driver whenever a connection exists.
    const LateLibrary library(kLibrary, QStringLiteral("PostgreSQL 客户端库"));
    LibPq pq;
    library.resolve(pq.status, "PQstatus");
    library.resolve(pq.execParams, "PQexecParams");
    library.resolve(pq.prepare, "PQprepare");
    library.resolve(pq.execPrepared, "PQexecPrepared");
    library.resolve(pq.cmdTuples, "PQcmdTuples");
    library.resolve(pq.resultStatus, "PQresultStatus");
    library.resolve(pq.resultErrorField, "PQresultErrorField");
    library.resolve(pq.resultErrorMessage, "PQresultErrorMessage");
    library.resolve(pq.errorMessage, "PQerrorMessage");
    library.resolve(pq.nfields, "PQnfields");
    library.resolve(pq.ntuples, "PQntuples");
    library.resolve(pq.fname, "PQfname");
    library.resolve(pq.ftype, "PQftype");
    library.resolve(pq.getisnull, "PQgetisnull");
    library.resolve(pq.getvalue, "PQgetvalue");
    library.resolve(pq.getlength, "PQgetlength");
    library.resolve(pq.unescapeBytea, "PQunescapeBytea");
    library.resolve(pq.freemem, "PQfreemem");
    library.resolve(pq.clear, "PQclear");
    library.resolve(pq.pingParams, "PQpingParams");
    library.resolve(pq.socket, "PQsocket");
    return pq;
}

} // namespace

const LibPq& libPq()
{
    // C++ makes this first-use initialisation thread-safe, and if load throws, the static stays
    // unset so the next call tries again.
    static const LibPq pq = load();
    return pq;
}

} // namespace velmora
