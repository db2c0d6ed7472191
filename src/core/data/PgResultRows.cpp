/*
 * Turns the text-format values of a libpq result into QVariants typed as Qt's QPSQL driver types
 * them. metaTypeOf maps a column's type OID to a Qt type, valueOf parses one value's text into
 * that type, and pgResultRows builds rows that share one field description. pgResultText,
 * pgResultNumber and pgResultFlag read single values, parsing text and numbers straight from
 * libpq's buffer and passing anything else through ValueReading.
 */
#include "core/data/PgResultRows.h"

#include "core/data/LibPq.h"
#include "core/data/ValueReading.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>

#include <charconv>
#include <vector>

namespace velmora {

namespace {

using namespace pgtype;

// The same mapping as QPSQL; every other type arrives as text.
QMetaType metaTypeOf(Oid type)
{
    // Any OID not listed here, such as varchar, json or an array type, falls through to the
    // default and is read as UTF-8 text.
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

QVariant valueOf(QMetaType type, const char* text, int length)
{
    const QByteArrayView raw(text, length);
    switch (type.id()) {
    case QMetaType::Bool:
        // In text format a boolean is t or f, and anything other than exactly t reads as false.
        return raw == "t";
    case QMetaType::QByteArray: {
        size_t size = 0;
        // unescapeBytea decodes the text form into a newly allocated buffer. The QByteArray copies
        // that buffer, so it can be released straight away with freemem.
        unsigned char* bytes = libPq().unescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        libPq().freemem(bytes);
        return value;
    }
    case QMetaType::LongLong:
        // QPSQL gives an unsigned value when there is no sign.
        if (raw.startsWith('-'))
            return raw.toLongLong();
        // For example, 42 gives an unsigned 42 and -42 gives a signed -42, so the variant's type
        // depends on the sign.
        return raw.toULongLong();
    case QMetaType::Int:
        return raw.toInt();
    case QMetaType::Double:
        return raw.toDouble();
    case QMetaType::QDate:
        return QDate::fromString(QLatin1StringView(raw), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QLatin1StringView(raw), Qt::ISODate);
    case QMetaType::QDateTime:
        return QDateTime::fromString(QLatin1StringView(raw), Qt::ISODate).toLocalTime();
    default:
        return QString::fromUtf8(raw);
    }
}

} // namespace

QVariant pgResultValue(const PGresult* result, int row, int column)
{
    const LibPq& pq = libPq();
    const QMetaType type = metaTypeOf(pq.ftype(result, column));
    // A NULL becomes a null QVariant that still carries the column's type, as QPSQL gives it.
    return pq.getisnull(result, row, column)
               ? QVariant(type)
               : valueOf(type, pq.getvalue(result, row, column), pq.getlength(result, row, column));
}

QString pgResultText(const PGresult* result, int row, int column)
{
    const LibPq& pq = libPq();
    if (pq.getisnull(result, row, column))
        return {};
    // Text columns skip the QVariant and are decoded straight from libpq's buffer, while other
    // types go through pgResultValue and textOf.
    if (metaTypeOf(pq.ftype(result, column)).id() == QMetaType::QString)
        return QString::fromUtf8(pq.getvalue(result, row, column), pq.getlength(result, row, column));
    return textOf(pgResultValue(result, row, column));
}

double pgResultNumber(const PGresult* result, int row, int column)
{
    const LibPq& pq = libPq();
    if (pq.getisnull(result, row, column))
        return 0.0;
    const char* text = pq.getvalue(result, row, column);
    switch (metaTypeOf(pq.ftype(result, column)).id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        // Keys and counts: most of what is read, and parsed here cheaply.
        long long whole = 0;
        const char* end = text + pq.getlength(result, row, column);
        if (const auto [at, error] = std::from_chars(text, end, whole); error == std::errc() && at == end)
            return double(whole);
        return QByteArrayView(text, end - text).toDouble();
    }
    case QMetaType::Double:
        return QByteArrayView(text, pq.getlength(result, row, column)).toDouble();
    default:
        return numberOf(pgResultValue(result, row, column));
    }
}

bool pgResultFlag(const PGresult* result, int row, int column)
{
    const LibPq& pq = libPq();
    if (pq.getisnull(result, row, column))
        return false;
    switch (metaTypeOf(pq.ftype(result, column)).id()) {
    case QMetaType::Bool:
        // Only the first byte is looked at: t is true, and f or anything else is false.
        return pq.getvalue(result, row, column)[0] == 't';
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // A number is true when it is non-zero, so 0 and 0.0 read false and 2 reads true.
        return pgResultNumber(result, row, column) != 0.0;
    default:
        return flagOf(pgResultValue(result, row, column));
    }
}

Rows pgResultRows(const PGresult* result)
{
    const LibPq& pq = libPq();
    const int columns = pq.nfields(result);
    QSqlRecord shape;
    std::vector<QMetaType> types;
    for (int c = 0; c < columns; ++c) {
        types.push_back(metaTypeOf(pq.ftype(result, c)));
        shape.append(QSqlField(QString::fromUtf8(pq.fname(result, c)), types.back()));
    }
    // One field description is built before the rows and is shared by all of them through the
    // shared pointer.
    const auto fields = std::make_shared<const ResultFields>(shape);
    Rows rows;
    rows.reserve(size_t(pq.ntuples(result)));
    for (int r = 0; r < pq.ntuples(result); ++r) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c)
            values << (pq.getisnull(result, r, c)
                           ? QVariant(types[c])
                           : valueOf(types[c], pq.getvalue(result, r, c), pq.getlength(result, r, c)));
        rows.emplace_back(fields, std::move(values));
    }
    return rows;
}

} // namespace velmora
