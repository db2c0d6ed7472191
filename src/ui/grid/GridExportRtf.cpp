/*
 * Writes a grid snapshot as an RTF table. The output is a header declaring one font, a bold title
 * row, then one row per grid row, and every row repeats the same cell boundaries derived from the
 * on-screen column widths. All text passes through rtfText, so the document is plain 7-bit ASCII.
 */
#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"

namespace velmora {

namespace {

// 1440 twips per inch divided by 96 pixels per inch gives 15.
constexpr int kTwipsPerPixel = 15; // at 96 dots per inch
// Keeps very narrow columns at least 300 twips, about a fifth of an inch, wide.
constexpr int kMinCellTwips = 300;

// RTF is 7-bit: every other UTF-16 unit becomes \uN? (signed 16-bit N, "?"
// the fallback that readers skip).
QString rtfText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += QLatin1Char('\\') + c;
        else if (u == '\n')
            out += QStringLiteral("\\line ");
        else if (u == '\t')
            out += QStringLiteral("\\tab ");
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
    }
    return out;
}

QString rtfRow(const QStringList& cells, const QList<int>& widths, bool bold)
{
    // Opens a row definition with a cell gap of 60 twips.
    QString row = QStringLiteral("\\trowd\\trgaph60");
    int right = 0;
    for (int w : widths) {
        // \cellx takes each cell's right edge, so the widths add up. Example: widths of 80 and 10
        // pixels give 1200, then 1500, because 10 × 15 = 150 is raised to the 300 minimum.
        right += qMax(kMinCellTwips, w * kTwipsPerPixel);
        row += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs"
                              "\\cellx%1")
                   .arg(right);
    }
    row += QStringLiteral("\n");
    for (const QString& cell : cells) {
        row += QStringLiteral("\\pard\\intbl");
        // \b turns bold on and \b0 turns it off inside the cell. Plain cells get a leading space
        // so their text cannot join the preceding \intbl control word.
        row += bold ? QStringLiteral("\\b ") + rtfText(cell) + QStringLiteral("\\b0")
                    : QLatin1Char(' ') + rtfText(cell);
        row += QStringLiteral("\\cell\n");
    }
    return row + QStringLiteral("\\row\n");
}

} // namespace

QByteArray rtfDocument(const GridExportTable& table)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 %1;}}\n"
                                 "\\f0\\fs20\n")
                      .arg(rtfText(QStringLiteral("宋体")));
    rtf += rtfRow(table.titles, table.widths, true);
    for (const QVariantList& row : table.rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cellText(cell);
        rtf += rtfRow(cells, table.widths, false);
    }
    rtf += QStringLiteral("}\n");
    // Latin-1 conversion loses nothing, because rtfText leaves only ASCII.
    return rtf.toLatin1();
}

} // namespace velmora
