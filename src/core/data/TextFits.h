#pragma once

#include <QList>
#include <QString>

namespace velmora {

// A text bound for a column, with the field label the operator knows it by.
struct ColumnText {
    QString column;
    QString text;
    QString label;
};

// Refuses the first text longer than its column of table holds,
// "<label>最多<n>个字符。", so a long text is refused alike on both backends
// instead of being stored whole by one and failing on the other. Characters
// are counted as the server counts them; widths are the schema's.
void requireFits(const QString& table, const QList<ColumnText>& texts);

} // namespace velmora
