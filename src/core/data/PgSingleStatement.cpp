#include "core/data/PgSingleStatement.h"

#include "core/data/LibPq.h"
#include "core/data/PgConnection.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>

#include <memory>

namespace velmora {

namespace {

// Type OIDs fixed by PostgreSQL's pg_type catalogue.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

struct ResultDeleter {
    void operator()(PGresult* r) const { libPq().clear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The same mapping as QPSQL; every other type arrives as text.
QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType(QMetaType::Bool);
    case kBytea:
        return QMetaType(QMetaType::QByteArray);
    case kInt8:
        return QMetaType(QMetaType::LongLong);
    case kInt2:
    case kInt4:
        return QMetaType(QMetaType::Int);
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return QMetaType(QMetaType::Double);
    case kDate:
        return QMetaType(QMetaType::QDate);
    case kTime:
    case kTimeTz:
        return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestampTz:
        return QMetaType(QMetaType::QDateTime);
    default:
        return QMetaType(QMetaType::QString);
    }
}

QVariant valueOf(QMetaType type, const char* text)
{
    const QByteArray raw(text);
    switch (type.id()) {
    case QMetaType::Bool:
        return raw == "t";
    case QMetaType::QByteArray: {
        size_t size = 0;
        unsigned char* bytes = libPq().unescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        libPq().freemem(bytes);
        return value;
    }
    case QMetaType::LongLong:
        // QPSQL gives an unsigned value when there is no sign.
        if (raw.startsWith('-'))
            return raw.toLongLong();
        return raw.toULongLong();
    case QMetaType::Int:
        return raw.toInt();
    case QMetaType::Double:
        return raw.toDouble();
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case QMetaType::QDateTime:
        return QDateTime::fromString(QString::fromLatin1(raw), Qt::ISODate).toLocalTime();
    default:
        return QString::fromUtf8(raw);
    }
}

Rows rowsOf(const PGresult* result)
{
    const LibPq& pq = libPq();
    const int columns = pq.nfields(result);
    QSqlRecord shape;
    for (int c = 0; c < columns; ++c)
        shape.append(QSqlField(QString::fromUtf8(pq.fname(result, c)),
                               metaTypeOf(pq.ftype(result, c))));
    Rows rows;
    rows.reserve(size_t(pq.ntuples(result)));
    for (int r = 0; r < pq.ntuples(result); ++r) {
        QSqlRecord record = shape;
        for (int c = 0; c < columns; ++c) {
            const QMetaType type = record.field(c).metaType();
            record.setValue(c, pq.getisnull(result, r, c) ? QVariant(type)
                                                          : valueOf(type, pq.getvalue(result, r, c)));
        }
        rows.emplace_back(record);
    }
    return rows;
}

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
    const Result result(pq.execParams(connection, sql.toUtf8().constData(), 0, nullptr, nullptr,
                                      nullptr, nullptr, 0));
    if (!result)
        return {PgEnd::Failed, {}, QString::fromUtf8(pq.errorMessage(connection)).trimmed()};
    switch (pq.resultStatus(result.get())) {
    case PGRES_TUPLES_OK:
        return {PgEnd::Rows, rowsOf(result.get()), {}};
    case PGRES_COMMAND_OK:
        return {};
    default:
        return {endOf(result.get()), {},
                QString::fromUtf8(pq.resultErrorMessage(result.get())).trimmed()};
    }
}

} // namespace velmora
