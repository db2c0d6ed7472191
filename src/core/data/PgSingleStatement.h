#pragma once

#include "core/data/Row.h"

#include <QSqlDatabase>
#include <QString>

namespace velmora {

// How the server ended a statement sent by runSingleStatement.
enum class PgEnd { Rows, SeveralStatements, Cancelled, Failed };

struct PgOutcome {
    PgEnd end = PgEnd::Rows;
    Rows rows;
    QString serverText; // the server's message when it did not end with rows
};

// Runs `sql` on the PostgreSQL connection `db` through libpq's extended
// query protocol, where the server itself refuses text holding more than
// one command (the QPSQL driver's own exec and prepare would run them all).
// The rows carry the values and types QPSQL gives for the same columns.
PgOutcome runSingleStatement(QSqlDatabase& db, const QString& sql);

} // namespace velmora
