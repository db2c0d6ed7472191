#pragma once

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace velmora {

// The named, typed fields of a result, described once and shared by its
// rows: a row then holds only its values, and a field is found by name
// through one lookup instead of a search of every field.
class ResultFields {
public:
    explicit ResultFields(QSqlRecord shape);
    // Position of the field, names compared without regard to case; -1 when none.
    int indexOf(const QString& name) const;
    int count() const { return shape_.count(); }
    QString name(int i) const { return shape_.fieldName(i); }

private:
    // A field's name as written, its length and first four UTF-16 units
    // packed for a quick comparison: scanning a result's few fields this way
    // costs less than hashing the name sought.
    struct Name {
        qsizetype size;
        quint64 head;
        QString text;
    };
    static quint64 headOf(const QString& name);

    QSqlRecord shape_;
    std::vector<Name> names_;
};

// One fetched row. Fields are found by name without regard to case; a NULL
// reads as empty text, 0 or false.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const ResultFields> fields, QVariantList values)
        : fields_(std::move(fields)), values_(std::move(values))
    {
    }

    bool has(const QString& field) const { return fields_ && fields_->indexOf(field) >= 0; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    int toInt(const QString& field) const;
    qlonglong toLongLong(const QString& field) const;
    double toDouble(const QString& field) const;
    bool toBool(const QString& field) const;
    // Invalid when NULL or empty.
    QDateTime dateTime(const QString& field) const;

    int count() const { return int(values_.size()); }
    QString fieldName(int i) const { return fields_->name(i); }
    QVariant value(int i) const { return values_.value(i); }

private:
    std::shared_ptr<const ResultFields> fields_;
    QVariantList values_;
};

using Rows = std::vector<Row>;

} // namespace velmora
