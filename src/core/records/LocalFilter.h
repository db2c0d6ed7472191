#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace velmora {

// One term of a local filter: field "=" or "<>" value. A quoted value ending
// in "*" matches every value that begins with the text before the star.
struct FilterTerm {
    QString field;
    bool equal = true;
    QString value;
    bool prefix = false;

    bool matches(const QVariant& fieldValue) const;
};

// A filter over the rows a record set already holds, in the text form
// "GameID=-1 And Kind='径*'": terms joined by " And ", texts in single quotes
// (a quote inside doubled). The empty filter shows every row.
class LocalFilter {
public:
    LocalFilter() = default;
    // Throws velmora::Error on text that is not such a filter.
    static LocalFilter parse(const QString& text);

    const QString& text() const { return text_; }
    const QList<FilterTerm>& terms() const { return terms_; }
    bool isEmpty() const { return terms_.isEmpty(); }

private:
    QString text_;
    QList<FilterTerm> terms_;
};

// The text of one term matching value exactly or, with prefix, as a start.
QString filterTerm(const QString& field, const QString& value, bool prefix = false);
// Terms joined by " And ", skipping empty ones.
QString joinFilterTerms(const QStringList& terms);
// The filter of selection drop-downs: base, then a begins-with term for each
// field whose chosen text is not empty (pairs of field and text).
QString prefixFilter(const QString& base, const QList<std::pair<QString, QString>>& choices);

} // namespace velmora
