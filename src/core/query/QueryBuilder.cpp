/*
 * Builds a SQL condition and a matching Chinese description from what was entered in the query
 * builder, then splices the condition into a grid query. kOperators gives each operator its
 * caption, SQL word and Chinese word. bareCondition renders one condition by field kind,
 * buildCondition brackets and negates it, and appendCondition joins conditions. composeQuery drops
 * the query's old where clause but keeps its order clause.
 */
#include "core/query/QueryBuilder.h"

#include "core/Error.h"
#include "core/data/DateText.h"
#include "core/data/Dialect.h"

#include <QRegularExpression>

namespace velmora {

namespace {

struct OperatorWords {
    QueryOperator op;
    const char* caption;
    const char* sql;
    const char* chinese;
};

// Table order is the order queryOperators offers.
const OperatorWords kOperators[] = {
    {QueryOperator::Equal, "等于", " = ", " 等于 "},
    {QueryOperator::Like, "包含有(像)", " Like ", " 包含有 "},
    {QueryOperator::Greater, "大于", " > ", " 大于 "},
    {QueryOperator::GreaterEqual, "大于等于", " >= ", " 大于等于 "},
    {QueryOperator::Between, "在...之间", " between ", " 在 "},
    {QueryOperator::Less, "小于", " < ", " 小于 "},
    {QueryOperator::LessEqual, "小于等于", " <= ", " 小于等于"},
};

const OperatorWords& wordsOf(QueryOperator op)
{
    for (const OperatorWords& w : kOperators)
        if (w.op == op)
            return w;
    // An operator missing from the table falls back to the first row, Equal.
    return kOperators[0];
}

QString quoted(const QString& text)
{
    QString doubled = text;
    // Doubling each single quote keeps the value one SQL literal: O'Neil becomes 'O''Neil'.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Spliced bare into the SQL, so only plain decimal notation passes.
QString numberText(const QString& typed)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch())
        throw Error(QStringLiteral("请输入数字目标值！"));
    return text;
}

// Dates are held as "yyyy-MM-dd HH:mm:ss" text in SQLite, so a day compares as
// its midnight in that form; PostgreSQL reads the same text as a timestamp.
QString dateLiteral(const QDate& day)
{
    return quoted(toDateText(QDateTime(day, QTime(0, 0))));
}

QString dateCaption(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

ConditionTexts bareCondition(const QString& f, const QueryCondition& c)
{
    const OperatorWords& w = wordsOf(c.op);
    const QString sqlOp = QString::fromUtf8(w.sql);
    const QString cnOp = QString::fromUtf8(w.chinese);
    const QString& t = c.title;

    if (c.op == QueryOperator::Between) {
        // Number bounds are spliced bare, text bounds are quoted, and date bounds become midnight
        // literals. The description shows dates as yyyy-MM-dd.
        if (c.kind == FieldKind::Number) {
            const QString x = numberText(c.x);
            const QString y = numberText(c.y);
            return {f + sqlOp + x + QStringLiteral(" and ") + y,
                    t + cnOp + x + QStringLiteral(" 和 ") + y + QStringLiteral(" 之间 ")};
        }
        const bool date = c.kind == FieldKind::Date;
        const QString sqlX = date ? dateLiteral(c.p) : quoted(c.x);
        const QString sqlY = date ? dateLiteral(c.q) : quoted(c.y);
        const QString cnX = date ? dateCaption(c.p) : c.x;
        const QString cnY = date ? dateCaption(c.q) : c.y;
        return {f + sqlOp + sqlX + QStringLiteral(" and ") + sqlY,
                t + cnOp + QLatin1Char('\'') + cnX + QStringLiteral("' 和 '") + cnY
                    + QStringLiteral("' 之间 ")};
    }
    if (c.op == QueryOperator::Like) {
        // The value is wrapped in "%" on both sides before quoting, so "ab" matches any text
        // containing ab. A number field's value is checked first.
        QString pattern = c.kind == FieldKind::Number ? numberText(c.x) : c.x;
        return {f + sqlOp + quoted(QLatin1Char('%') + pattern + QLatin1Char('%')),
                t + cnOp + QLatin1Char('\'') + pattern + QLatin1Char('\'')};
    }
    switch (c.kind) {
    case FieldKind::Number: {
        const QString x = numberText(c.x);
        return {f + sqlOp + x, t + cnOp + x};
    }
    case FieldKind::YesNo:
        // Yes/no compares with 1 or 0.
        return {f + sqlOp + (c.yes ? QStringLiteral("1") : QStringLiteral("0")),
                t + cnOp + (c.yes ? QStringLiteral("是") : QStringLiteral("否"))};
    case FieldKind::Date:
        return {f + sqlOp + dateLiteral(c.p),
                t + cnOp + QLatin1Char('\'') + dateCaption(c.p) + QLatin1Char('\'')};
    case FieldKind::Text:
        break;
    }
    // The text kind ends here with a quoted comparison.
    return {f + sqlOp + quoted(c.x), t + cnOp + QLatin1Char('\'') + c.x + QLatin1Char('\'')};
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Position of the first whole-word keyword at the top level of the
// statement: not inside quotes, brackets, comments or parentheses.
qsizetype topLevelKeyword(const QString& sql, QLatin1StringView word)
{
    // depth counts open parentheses; a stray ")" keeps it at 0 rather than letting it go negative.
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        qsizetype skipTo = -1;
        // A string, a quoted name or a bracketed name is skipped to its closing character. A
        // doubled quote such as 'it''s' closes and reopens, so both halves are skipped; an
        // unclosed one skips to the end.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            skipTo = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            skipTo = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1StringView("*/"), i + 2);
            skipTo = end < 0 ? n : end + 2;
        }
        if (skipTo >= 0) {
            i = skipTo;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        } else if (depth == 0 && (i == 0 || !isWordChar(sql.at(i - 1)))
                   && QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
                   && (i + word.size() >= n || !isWordChar(sql.at(i + word.size())))) {
            // A match counts only with no word character on either side: "ORDER" is found in
            // "ORDER BY" but not in "OrderIndex" or "REORDER".
            return i;
        }
        ++i;
    }
    return -1;
}

} // namespace

QString operatorCaption(QueryOperator op)
{
    return QString::fromUtf8(wordsOf(op).caption);
}

QList<QueryOperator> queryOperators()
{
    QList<QueryOperator> ops;
    for (const OperatorWords& w : kOperators)
        ops << w.op;
    return ops;
}

bool operatorAllowed(QueryOperator op, FieldKind kind)
{
    switch (kind) {
    case FieldKind::YesNo:
        return op == QueryOperator::Equal;
    case FieldKind::Number:
    case FieldKind::Date:
        return op != QueryOperator::Like;
    case FieldKind::Text:
        break;
    }
    return true;
}

ConditionTexts buildCondition(const Dialect& dialect, const QueryCondition& condition)
{
    // The SQL uses the field name, passed through the dialect's quoting, while the description
    // uses the column title.
    const ConditionTexts bare = bareCondition(dialect.quoteIdentifier(condition.fieldName), condition);
    const QString sql = QLatin1Char('(') + bare.sql + QLatin1Char(')');
    const QString chinese = QLatin1Char('(') + bare.chinese + QLatin1Char(')');
    if (!condition.negate)
        return {sql, chinese};
    return {QStringLiteral("Not (") + sql + QLatin1Char(')'),
            QStringLiteral("非 (") + chinese + QLatin1Char(')')};
}

void appendCondition(ConditionTexts& texts, const ConditionTexts& condition,
                     QueryConnector connector)
{
    // The description, not the SQL, decides whether a connector is needed, so the first condition
    // goes in bare: " (a)", then " (a) And (b)".
    if (!texts.chinese.isEmpty()) {
        const bool orJoin = connector == QueryConnector::Or;
        texts.sql += orJoin ? QStringLiteral(" OR ") : QStringLiteral(" And ");
        texts.chinese += orJoin ? QStringLiteral(" 或者 ") : QStringLiteral(" 并且 ");
    }
    texts.sql += QLatin1Char(' ') + condition.sql;
    texts.chinese += QLatin1Char(' ') + condition.chinese;
}

QString composeQuery(const QString& currentSql, const QString& conditionSql)
{
    QString base = currentSql;
    QString orderPart;
    // ORDER is cut first, so the WHERE search and the trim see only the head. "SELECT * FROM T
    // WHERE a=1 ORDER BY b" with "(x)" gives "SELECT * FROM T WHERE (x) ORDER BY b".
    const qsizetype order = topLevelKeyword(base, QLatin1StringView("ORDER"));
    if (order >= 0) {
        orderPart = QLatin1Char(' ') + base.mid(order).trimmed();
        base.truncate(order);
    }
    const qsizetype where = topLevelKeyword(base, QLatin1StringView("WHERE"));
    if (where >= 0)
        base.truncate(where);
    // Blanks before a cut clause would pile up with every new search.
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    // A blank condition only removes the old where clause.
    if (conditionSql.trimmed().isEmpty())
        return base + orderPart;
    return base + QStringLiteral(" WHERE ") + conditionSql + orderPart;
}

} // namespace velmora
