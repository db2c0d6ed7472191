#pragma once

#include "core/data/LibPq.h"
#include "core/data/Row.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace velmora {

struct PgParams;

// Statements with values on PostgreSQL, straight through libpq on the
// connection Qt opened. Qt's driver sends PREPARE, then EXECUTE with every
// value spelled out as a literal for the server to parse again, and
// DEALLOCATE; here the values travel as parameters. A statement goes unnamed
// the first time, so one that runs once (as most do in a command-line
// process) costs one round trip; the second time it is prepared and kept.
// Values are typed as the driver's literals were: whole numbers as integer or
// bigint, other numbers as numeric, text left for the statement to settle,
// bytes as bytea. Rows come back as the driver gives them.
class PgDirect {
public:
    // None when the connection is not a PostgreSQL one.
    static std::unique_ptr<PgDirect> on(const QSqlDatabase& db);
    explicit PgDirect(QSqlDatabase db) : db_(std::move(db)) {}

    struct Outcome {
        QString code; // SQLSTATE; empty when done
        QString text; // the server's message when not done
        int affected = 0;
        bool connectionBroken = false;
    };
    // Runs the statement with the values bound in order (values in their
    // stored form: numbers, text, byte arrays or null). The rows it returns
    // go to rows when given: all of them, or the first only.
    Outcome exec(const QString& sql, const QVariantList& values, Rows* rows = nullptr, bool allRows = true);
    // The same, handing the rows over as libpq holds them, for a reader that
    // takes values without going through rows of values.
    Outcome exec(const QString& sql, const QVariantList& values, const std::function<void(const PGresult*)>& read);
    // Drops the kept statements, after a schema change.
    void clear();
    // Forgets them: they went with a connection that broke.
    void forget()
    {
        names_.clear();
        seen_.clear();
    }

private:
    PgResult run(PGconn* connection, const QString& sql, const PgParams& params);

    QSqlDatabase db_;
    QHash<QString, QByteArray> names_; // statement text and value types → server-side name
    QSet<QString> seen_;               // run once, unnamed
    int made_ = 0;
};

} // namespace velmora
