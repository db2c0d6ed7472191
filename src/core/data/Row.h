#pragma once

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <vector>

namespace velmora {

// One fetched row. Fields are found by name without regard to case; a NULL
// reads as empty text, 0 or false.
class Row {
public:
    Row() = default;
    explicit Row(QSqlRecord record) : record_(std::move(record)) {}

    bool has(const QString& field) const { return record_.indexOf(field) >= 0; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    int toInt(const QString& field) const;
    qlonglong toLongLong(const QString& field) const;
    double toDouble(const QString& field) const;
    bool toBool(const QString& field) const;
    // Invalid when NULL or empty.
    QDateTime dateTime(const QString& field) const;

    int count() const { return record_.count(); }
    QString fieldName(int i) const { return record_.fieldName(i); }
    QVariant value(int i) const { return record_.value(i); }

private:
    QSqlRecord record_;
};

using Rows = std::vector<Row>;

} // namespace velmora
