#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace velmora {

// One term of a local filter: the field's value equal (or not) to value or,
// with prefix, beginning (or not) with it. Values that both read as numbers
// compare as numbers, so GameID 1 matches "1".
struct FilterTerm {
    enum class Compare { Equal, NotEqual };

    QString field;
    Compare compare = Compare::Equal;
    QVariant value;
    bool prefix = false;

    bool matches(const QVariant& fieldValue) const;
    friend bool operator==(const FilterTerm&, const FilterTerm&) = default;
};

// A filter over the rows a record set already holds: every term must hold.
// The empty filter shows every row.
using LocalFilter = QList<FilterTerm>;

// The filter of selection drop-downs: base, then a begins-with term for each
// field whose chosen text is not empty (pairs of field and text).
LocalFilter prefixFilter(const LocalFilter& base, const QList<std::pair<QString, QString>>& choices);

} // namespace velmora
