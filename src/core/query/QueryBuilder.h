#pragma once

#include "core/query/FieldKind.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmora {

class Dialect;

// Comparison operators of the combined query builder, in the order offered.
enum class QueryOperator { Equal, Like, Greater, GreaterEqual, Between, Less, LessEqual };
enum class QueryConnector { And, Or };

// The operator's caption in the builder ("等于", "包含有(像)", ...).
QString operatorCaption(QueryOperator op);
// Every operator, in the order offered.
QList<QueryOperator> queryOperators();
// Operators the builder offers for a field kind ("包含有(像)" is text only,
// yes/no compares for equality only).
bool operatorAllowed(QueryOperator op, FieldKind kind);

// One condition as the operator entered it.
struct QueryCondition {
    QString title;     // the column's title
    QString fieldName; // the column's field name, quoted by the dialect
    FieldKind kind = FieldKind::Text;
    QueryOperator op = QueryOperator::Equal;
    bool negate = false;
    QString x, y;     // text boxes (number and text fields)
    QDate p, q;       // date pickers
    bool yes = true;  // yes/no fields
};

// The SQL condition and its Chinese description, as they grow.
struct ConditionTexts {
    QString sql;
    QString chinese;
};

// One enclosed condition: "(...)" or "Not (...)" / "非 (...)". A number
// field whose value is not a number raises Error("请输入数字目标值！").
ConditionTexts buildCondition(const Dialect& dialect, const QueryCondition& condition);

// Appends " " + condition to both texts, preceded by the connector once the
// Chinese description holds text.
void appendCondition(ConditionTexts& texts, const ConditionTexts& condition,
                     QueryConnector connector);

// The grid query with the condition as its where clause: an existing where
// clause is dropped, the order clause kept at the end. Keywords count only as
// whole words outside quotes, comments and parentheses.
QString composeQuery(const QString& currentSql, const QString& conditionSql);

} // namespace velmora
