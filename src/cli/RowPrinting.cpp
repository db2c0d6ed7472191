#include "cli/RowPrinting.h"

#include "core/data/RowCursor.h"

#include <algorithm>

namespace velmora::cli {

namespace {

// Control characters that a terminal would act on (escape sequences, bell,
// carriage return, backspace) are shown as \xNN instead; tabs and line
// breaks a name may hold are printed as they are.
bool actsOnTerminal(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n') || (u >= 0x7f && u <= 0x9f);
}

QString terminalSafe(const QString& text)
{
    if (std::none_of(text.begin(), text.end(), actsOnTerminal))
        return text;
    QString safe;
    safe.reserve(text.size() + 8);
    for (const QChar c : text)
        safe += actsOnTerminal(c) ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return safe;
}

} // namespace

void printCells(QTextStream& out, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        out << (column == 0 ? "" : "\t") << terminalSafe(cells[column]);
    out << "\n";
}

void printRows(QTextStream& out, const QStringList& fields, const Rows& rows)
{
    out << fields.join(QLatin1Char('\t')) << "\n";
    for (const Row& row : rows) {
        QStringList cells;
        for (const QString& field : fields)
            cells << row.text(field);
        printCells(out, cells);
    }
}

void printQuery(QTextStream& out, const QStringList& fields, Db& db, const ListQuery& query)
{
    out << fields.join(QLatin1Char('\t')) << "\n";
    db.forEach(query.sql, query.params, [&](const RowCursor& row) {
        for (int column = 0; column < fields.size(); ++column)
            out << (column == 0 ? "" : "\t") << terminalSafe(row.text(column));
        out << "\n";
    });
}

} // namespace velmora::cli
