/*
 * Rewrites the query builder's SQL for the joined athletes list by scanning it one character at a
 * time. Quoted texts and comments are copied whole. Each double-quoted identifier that names a
 * column Player shares with School gets a Player. prefix, unless a point already precedes it. The
 * shared names are worked out once from the schema and also qualify sort fields.
 */
#include "core/reference/AthletesSearch.h"

#include "core/data/Schema.h"
#include "core/records/RecordColumns.h"

#include <QStringList>

namespace velmora {

namespace {

const QString kOwner = QStringLiteral("Player");

// Player's columns that School has as well, in the schema's spelling.
const QStringList& sharedColumns()
{
    // Built on first use and kept for the process: every Player column that School also has, in
    // Player's spelling.
    static const QStringList shared = [] {
        QStringList names;
        const TableDef& school = schemaTable(QStringLiteral("School"));
        for (const ColumnDef& c : schemaTable(kOwner).columns)
            if (findColumn(school, c.name))
                names << c.name;
        return names;
    }();
    return shared;
}

bool isShared(const QString& name)
{
    return sharedColumns().contains(name, Qt::CaseInsensitive);
}

// End (one past) of the text that starts with an opening quote at start and
// closes with the same quote; a doubled quote inside does not close it.
qsizetype quotedEnd(const QString& sql, qsizetype start)
{
    const QChar quote = sql.at(start);
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql.at(i) == quote) {
            // A doubled quote is an escaped quote, so in 'it''s' the scan steps over the pair and
            // ends after the last quote.
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote runs to the end of the text, which is then copied unchanged.
    return sql.size();
}

qsizetype commentEnd(const QString& sql, qsizetype start)
{
    if (sql.at(start + 1) == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), start);
        return end < 0 ? sql.size() : end + 1;
    }
    const qsizetype end = sql.indexOf(QStringLiteral("*/"), start + 2);
    return end < 0 ? sql.size() : end + 2;
}

bool startsComment(const QString& sql, qsizetype i)
{
    if (i + 1 >= sql.size())
        return false;
    const QChar c = sql.at(i);
    const QChar next = sql.at(i + 1);
    return (c == QLatin1Char('-') && next == QLatin1Char('-'))
           || (c == QLatin1Char('/') && next == QLatin1Char('*'));
}

// Whether the text so far ends in a qualifier's point (Player."name").
bool isQualified(const QString& out)
{
    qsizetype i = out.size() - 1;
    while (i >= 0 && out.at(i).isSpace())
        --i;
    return i >= 0 && out.at(i) == QLatin1Char('.');
}

QString unquoted(const QString& identifier)
{
    QString name = identifier.mid(1, identifier.size() - 2);
    name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

} // namespace

QString athletesSearchSql(const QString& builderSql)
{
    QString out;
    out.reserve(builderSql.size() + 32);
    qsizetype i = 0;
    while (i < builderSql.size()) {
        const QChar c = builderSql.at(i);
        qsizetype end = -1;
        if (c == QLatin1Char('\'')) {
            end = quotedEnd(builderSql, i);
        } else if (startsComment(builderSql, i)) {
            end = commentEnd(builderSql, i);
        } else if (c == QLatin1Char('"')) {
            end = quotedEnd(builderSql, i);
            const QString identifier = builderSql.mid(i, end - i);
            // The prefix goes before the identifier, so "Name" = 'x' becomes Player."Name" = 'x'.
            // In "School"."Name", the second identifier is skipped because out ends in a point.
            if (!isQualified(out) && isShared(unquoted(identifier)))
                out += kOwner + QLatin1Char('.');
        }
        if (end < 0) {
            out += c;
            ++i;
            continue;
        }
        out += QStringView(builderSql).mid(i, end - i);
        i = end;
    }
    return out;
}

QString athletesSortField(const QString& field)
{
    // The match ignores case but returns the schema's spelling, so "name" sorts by Player.Name
    // when the schema spells it Name.
    for (const QString& name : sharedColumns())
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return kOwner + QLatin1Char('.') + name;
    return field;
}

} // namespace velmora
