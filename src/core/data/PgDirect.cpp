#include "core/data/PgDirect.h"

#include "core/data/BindMarks.h"
#include "core/data/LibPq.h"
#include "core/data/PgConnection.h"
#include "core/data/PgResultRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace velmora {

namespace {

using namespace pgtype;

// No type: the statement settles it, as it did for a quoted literal.
constexpr Oid kUnsettled = 0;

} // namespace

// The values of one statement as libpq takes them. Their texts lie end to
// end in one buffer, each closed by a NUL as libpq reads text values.
struct PgParams {
    QByteArray texts;
    std::vector<qsizetype> starts; // -1 for NULL
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;

    explicit PgParams(const QVariantList& list)
    {
        texts.reserve(list.size() * 16); // most values are short
        starts.reserve(size_t(list.size()));
        lengths.reserve(size_t(list.size()));
        formats.reserve(size_t(list.size()));
        types.reserve(size_t(list.size()));
        for (const QVariant& v : list)
            add(v);
        values.reserve(starts.size());
        for (const qsizetype start : starts)
            values.push_back(start < 0 ? nullptr : texts.constData() + start);
    }

    void add(const QVariant& v)
    {
        if (bindsAsNull(v)) {
            push(-1, 0, 0, kUnsettled);
            return;
        }
        // The common types are read in place, not through QVariant's conversions.
        switch (v.metaType().id()) {
        case QMetaType::Int:
            addWhole(*static_cast<const int*>(v.constData()));
            break;
        case QMetaType::LongLong:
            addWhole(*static_cast<const qlonglong*>(v.constData()));
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            addWhole(v.toLongLong());
            break;
        case QMetaType::Double:
            addNumber(*static_cast<const double*>(v.constData()));
            break;
        case QMetaType::Float:
            addNumber(v.toDouble());
            break;
        case QMetaType::QByteArray:
            addText(*static_cast<const QByteArray*>(v.constData()), 1, kBytea);
            break;
        case QMetaType::QString:
            addText(static_cast<const QString*>(v.constData())->toUtf8(), 0, kUnsettled);
            break;
        default:
            addText(v.toString().toUtf8(), 0, kUnsettled);
            break;
        }
    }

    void addWhole(qlonglong n)
    {
        const Oid type = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? kInt4 : kInt8;
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, n);
        addText(QByteArrayView(digits, written.ptr - digits), 0, type);
    }

    void addNumber(double d)
    {
        if (std::isnan(d)) {
            addText("NaN", 0, kFloat8);
        } else if (std::isinf(d)) {
            addText(d > 0 ? "Infinity" : "-Infinity", 0, kFloat8);
        } else {
            // The shortest text that reads back as the same number.
            char digits[32];
            const auto written = std::to_chars(digits, digits + sizeof digits, d);
            addText(QByteArrayView(digits, written.ptr - digits), 0, kNumeric);
        }
    }

    // Empty values keep a non-null buffer: a null one would send NULL.
    void addText(QByteArrayView text, int format, Oid type)
    {
        const qsizetype start = texts.size();
        texts.append(text);
        texts.append('\0');
        push(start, int(text.size()), format, type);
    }

    void push(qsizetype start, int length, int format, Oid type)
    {
        starts.push_back(start);
        lengths.push_back(length);
        formats.push_back(format);
        types.push_back(type);
    }

    // Gives the values left to the statement the type text; false when there is none.
    bool settleOpenAsText()
    {
        bool any = false;
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == kUnsettled && values[i]) {
                types[i] = kText;
                any = true;
            }
        return any;
    }
};

std::unique_ptr<PgDirect> PgDirect::on(const QSqlDatabase& db)
{
    return pgConnection(db) ? std::make_unique<PgDirect>(db) : nullptr;
}

namespace {

// As many as the connection's other prepared statements keep.
constexpr qsizetype kMostKept = 200;
constexpr qsizetype kMostSeen = 1000;

void deallocate(PGconn* connection, const QByteArray& name)
{
    PgResult(libPq().execParams(connection, "DEALLOCATE " + name, 0, nullptr, nullptr, nullptr, nullptr, 0));
}

PgDirect::Outcome failure(const LibPq& pq, PGconn* connection, const PGresult* result)
{
    PgDirect::Outcome failed;
    failed.code = result ? QString::fromLatin1(pq.resultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    if (failed.code.isEmpty())
        failed.code = QStringLiteral("XX000");
    failed.text = QString::fromUtf8(result ? pq.resultErrorMessage(result) : pq.errorMessage(connection)).trimmed();
    failed.connectionBroken = pq.status(connection) == CONNECTION_BAD;
    return failed;
}

// What settles a kept statement: its text and the types its values gave it,
// one character a type (the types given are all below 0x10000).
QString statementKey(const QString& sql, const std::vector<Oid>& types)
{
    QString key(sql.size() + 1 + qsizetype(types.size()), Qt::Uninitialized);
    QChar* out = std::copy(sql.cbegin(), sql.cend(), key.begin());
    *out++ = QChar(0x1f);
    for (const Oid type : types)
        *out++ = QChar(char16_t(type));
    return key;
}

bool typeLeftOpen(const PGresult* result)
{
    return result && QByteArray(libPq().resultErrorField(result, PG_DIAG_SQLSTATE)) == "42P18";
}

} // namespace

void PgDirect::clear()
{
    PGconn* connection = pgConnection(db_);
    if (connection && libPq().status(connection) == CONNECTION_OK)
        for (const QByteArray& name : std::as_const(names_))
            deallocate(connection, name);
    forget();
}

PgResult PgDirect::run(PGconn* connection, const QString& sql, const PgParams& params)
{
    const LibPq& pq = libPq();
    const int count = int(params.types.size());
    const QString key = statementKey(sql, params.types);
    auto it = names_.constFind(key);
    if (it == names_.cend() && !seen_.contains(key)) {
        // Texts built afresh each time (lists of varying length) are seen
        // once and never again; the record of them is kept small.
        if (seen_.size() >= kMostSeen)
            seen_.clear();
        seen_.insert(key);
        return PgResult(pq.execParams(connection, numberedPlaceholders(sql).toUtf8().constData(), count,
                                      params.types.data(), params.values.data(), params.lengths.data(),
                                      params.formats.data(), 0));
    }
    if (it == names_.cend()) {
        if (names_.size() >= kMostKept) {
            // One makes room, as the connection's other prepared statements do.
            deallocate(connection, names_.begin().value());
            names_.erase(names_.begin());
        }
        const QByteArray name = "velmora_" + QByteArray::number(++made_);
        PgResult prepared(pq.prepare(connection, name.constData(), numberedPlaceholders(sql).toUtf8().constData(),
                                     count, params.types.data()));
        if (!prepared || pq.resultStatus(prepared.get()) != PGRES_COMMAND_OK)
            return prepared;
        seen_.remove(key);
        it = names_.insert(key, name);
    }
    return PgResult(pq.execPrepared(connection, it.value().constData(), count, params.values.data(),
                                    params.lengths.data(), params.formats.data(), 0));
}

PgDirect::Outcome PgDirect::exec(const QString& sql, const QVariantList& values, Rows* rows, bool allRows)
{
    return exec(sql, values, [&](const PGresult* result) {
        if (!rows)
            return;
        *rows = pgResultRows(result);
        if (!allRows && rows->size() > 1)
            rows->resize(1);
    });
}

PgDirect::Outcome PgDirect::exec(const QString& sql, const QVariantList& values,
                                 const std::function<void(const PGresult*)>& read)
{
    const LibPq& pq = libPq();
    PGconn* connection = pgConnection(db_);
    if (!connection)
        return {QStringLiteral("08003"), QStringLiteral("no connection"), 0, true};
    PgParams params(values);
    PgResult result = run(connection, sql, params);
    // Text whose type the statement leaves open (a value on its own in a
    // select list) is text, as a quoted literal would have been.
    if (typeLeftOpen(result.get()) && params.settleOpenAsText())
        result = run(connection, sql, params);
    const ExecStatusType status = result ? pq.resultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return failure(pq, connection, result.get());
    Outcome outcome;
    outcome.affected = QByteArray(pq.cmdTuples(result.get())).toInt();
    if (status == PGRES_TUPLES_OK)
        read(result.get());
    return outcome;
}

} // namespace velmora
