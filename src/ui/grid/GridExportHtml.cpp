/*
 * Renders a grid snapshot as a stand-alone UTF-8 HTML page holding one bordered table: a header
 * row of titles, then one body row per grid row, each cell as its display text.
 */
#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"

namespace velmora {

namespace {

QString htmlCell(const QString& tag, const QString& text)
{
    // Escaping comes before the line breaks are inserted, so the <br> tags stay markup while any
    // markup in the cell shows literally. Example: "a<b" followed by a newline and "c" becomes
    // "a&lt;b<br>c".
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The two-argument arg fills both %1 places with the tag in one pass, so a "%1" inside the
    // cell text is not replaced again.
    return QStringLiteral("<%1>%2</%1>").arg(tag, escaped);
}

} // namespace

QByteArray htmlDocument(const GridExportTable& table, const QString& title)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n</head>\n<body>\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n"
                                  "<thead>\n<tr>")
                       .arg(title.toHtmlEscaped());
    for (const QString& t : table.titles)
        html += htmlCell(QStringLiteral("th"), t);
    html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (const QVariantList& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const QVariant& cell : row)
            html += htmlCell(QStringLiteral("td"), cellText(cell));
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace velmora
