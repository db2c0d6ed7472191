#include "core/data/LibPq.h"

#include "core/Error.h"

#include <dlfcn.h>

namespace velmora {

namespace {

// The soname Qt's PostgreSQL driver links against.
constexpr char kLibrary[] = "libpq.so.5";

template <typename Function>
void resolve(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw Error(QStringLiteral("PostgreSQL 客户端库 %1 缺少函数 %2")
                        .arg(QLatin1String(kLibrary), QLatin1String(name)));
}

LibPq load()
{
    // Already mapped by the driver whenever a connection exists.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw Error(QStringLiteral("无法加载 PostgreSQL 客户端库 %1").arg(QLatin1String(kLibrary)),
                    QStringLiteral("提示"), QString::fromLocal8Bit(dlerror()));
    LibPq pq;
    resolve(library, pq.status, "PQstatus");
    resolve(library, pq.execParams, "PQexecParams");
    resolve(library, pq.prepare, "PQprepare");
    resolve(library, pq.execPrepared, "PQexecPrepared");
    resolve(library, pq.cmdTuples, "PQcmdTuples");
    resolve(library, pq.resultStatus, "PQresultStatus");
    resolve(library, pq.resultErrorField, "PQresultErrorField");
    resolve(library, pq.resultErrorMessage, "PQresultErrorMessage");
    resolve(library, pq.errorMessage, "PQerrorMessage");
    resolve(library, pq.nfields, "PQnfields");
    resolve(library, pq.ntuples, "PQntuples");
    resolve(library, pq.fname, "PQfname");
    resolve(library, pq.ftype, "PQftype");
    resolve(library, pq.getisnull, "PQgetisnull");
    resolve(library, pq.getvalue, "PQgetvalue");
    resolve(library, pq.unescapeBytea, "PQunescapeBytea");
    resolve(library, pq.freemem, "PQfreemem");
    resolve(library, pq.clear, "PQclear");
    return pq;
}

} // namespace

const LibPq& libPq()
{
    static const LibPq pq = load();
    return pq;
}

} // namespace velmora
