#include "core/data/PgSingleStatement.h"

#include "core/data/LibPq.h"
#include "core/data/PgConnection.h"
#include "core/data/PgResultRows.h"

namespace velmora {

namespace {

PgEnd endOf(const PGresult* result)
{
    const QByteArray state(libPq().resultErrorField(result, PG_DIAG_SQLSTATE));
    if (state == "57014")
        return PgEnd::Cancelled;
    // A syntax error points at where it is; the refusal of several commands
    // points nowhere.
    if (state == "42601" && !libPq().resultErrorField(result, PG_DIAG_STATEMENT_POSITION))
        return PgEnd::SeveralStatements;
    return PgEnd::Failed;
}

} // namespace

PgOutcome runSingleStatement(QSqlDatabase& db, const QString& sql)
{
    PGconn* connection = pgConnection(db);
    if (!connection)
        return {PgEnd::Failed, {}, QStringLiteral("not a PostgreSQL connection")};
    const LibPq& pq = libPq();
    // No parameters, but PQexecParams speaks the extended protocol, which
    // takes exactly one command.
    const PgResult result(pq.execParams(connection, sql.toUtf8().constData(), 0, nullptr, nullptr,
                                        nullptr, nullptr, 0));
    if (!result)
        return {PgEnd::Failed, {}, QString::fromUtf8(pq.errorMessage(connection)).trimmed()};
    switch (pq.resultStatus(result.get())) {
    case PGRES_TUPLES_OK:
        return {PgEnd::Rows, pgResultRows(result.get()), {}};
    case PGRES_COMMAND_OK:
        return {};
    default:
        return {endOf(result.get()), {},
                QString::fromUtf8(pq.resultErrorMessage(result.get())).trimmed()};
    }
}

} // namespace velmora
