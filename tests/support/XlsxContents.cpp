/*
 * Reads a written .xlsx back by piping single zip entries out of the `unzip` program and parsing
 * each one with QXmlStreamReader. readXlsx first builds the shared-string table and the list of
 * resolved cell formats from styles.xml. It then walks sheet1.xml once, filling cells, formats,
 * merges, sizes and print settings, and finally reads workbook.xml for the first sheet's name and
 * its print titles. A missing entry or a failed unzip gives empty bytes, which parse to nothing,
 * so those parts of the result stay empty. libreOfficeCsv converts through soffice and reads back
 * the CSV file it writes next to the workbook.
 */
#include "support/XlsxContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace velmora::test {

namespace {

// `unzip -p` writes the entry's bytes to standard output. A failed start, a run past
// waitForFinished's default 30 seconds, or a non-zero exit (for example a missing archive or
// entry) gives an empty array.
QByteArray unzipEntry(const QString& archive, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// A shared string may be split into several <t> runs inside one <si>, and they are joined. Entry i
// of the result therefore matches the i-th <si>, which is the index a cell of type "s" stores.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    while (!r.atEnd()) {
        r.readNext();
        // Clearing here keeps one string's text from carrying into the next.
        if (r.isStartElement() && r.name() == u"si")
            current.clear();
        else if (r.isStartElement() && r.name() == u"t")
            current += r.readElementText();
        else if (r.isEndElement() && r.name() == u"si")
            strings << current;
    }
    return strings;
}

// The cell formats (cellXfs) with their fonts and borders resolved.
QList<XlsxFormat> cellFormats(const QByteArray& xml)
{
    // These defaults match XlsxFormat's. A fontId past the end of the list resolves to this
    // default through QList::value.
    struct Font {
        bool bold = false, italic = false;
        double size = 11;
    };
    QList<Font> fonts;
    // One entry per <border>, each holding four style names. An edge without a style attribute
    // stays an empty string.
    QList<QStringList> borders; // left, right, top, bottom
    QList<XlsxFormat> formats;
    // Holds the name of the last container opened. An element is attributed to whichever section
    // was opened most recently, and end tags never reset it.
    QString section;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Only start tags carry anything read here. Text and end tags are skipped.
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        const auto attr = r.attributes();
        // cellStyleXfs is listed so that its own <xf> children switch the section away from
        // cellXfs and are not taken as cell formats.
        if (name == u"fonts" || name == u"borders" || name == u"cellXfs" || name == u"cellStyleXfs")
            section = name.toString();
        else if (name == u"font" && section == u"fonts")
            fonts << Font{};
        else if (name == u"b" && section == u"fonts")
            fonts.last().bold = true;
        else if (name == u"i" && section == u"fonts")
            fonts.last().italic = true;
        else if (name == u"sz" && section == u"fonts")
            fonts.last().size = attr.value(QLatin1String("val")).toDouble();
        else if (name == u"border" && section == u"borders")
            borders << QStringList{{}, {}, {}, {}};
        else if (section == u"borders" && (name == u"left" || name == u"right" || name == u"top" || name == u"bottom")) {
            // Maps the edge name to its slot. For example, "top" gives 2.
            const int edge = QStringList{"left", "right", "top", "bottom"}.indexOf(name.toString());
            borders.last()[edge] = attr.value(QLatin1String("style")).toString();
        } else if (name == u"xf" && section == u"cellXfs") {
            XlsxFormat f;
            // fontId resolves by position. A missing attribute reads as 0 and gives the first
            // font, and an index out of range gives the default Font.
            const Font font = fonts.value(attr.value(QLatin1String("fontId")).toInt());
            f.bold = font.bold;
            f.italic = font.italic;
            f.size = font.size;
            // borderId resolves the same way. An out-of-range id gives four empty edges.
            const QStringList b = borders.value(attr.value(QLatin1String("borderId")).toInt(), {{}, {}, {}, {}});
            f.left = b[0];
            f.right = b[1];
            f.top = b[2];
            f.bottom = b[3];
            // Formats are appended in file order, so an index into this list is the same number a
            // cell's s attribute stores.
            formats << f;
        } else if (name == u"alignment" && section == u"cellXfs") {
            // <alignment> belongs to the <xf> just appended. A missing attribute gives an empty
            // string, and wrap is set only when wrapText is exactly "1".
            formats.last().horizontal = attr.value(QLatin1String("horizontal")).toString();
            formats.last().vertical = attr.value(QLatin1String("vertical")).toString();
            formats.last().wrap = attr.value(QLatin1String("wrapText")) == u"1";
        }
    }
    return formats;
}

} // namespace

// Makes two passes. The first finds the highest column used in the row. The second names each
// column from A up to it and looks the cell up, so gaps come back as empty strings.
QStringList XlsxContents::row(int row) const
{
    // Splits a reference such as "AB12" into its letters "AB" and its row "12".
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    int last = 0;
    for (const QString& key : cells.keys()) {
        const auto m = ref.match(key);
        // A key the pattern does not match captures nothing. It reads as row 0 with column 0, so
        // it cannot raise last for any row of 1 or more.
        if (m.captured(2).toInt() != row)
            continue;
        int column = 0;
        // The letters form a base-26 number with no zero digit. For example, "AB" gives 1*26 + 2 =
        // 28.
        for (const QChar c : m.captured(1))
            column = column * 26 + (c.unicode() - 'A' + 1);
        last = qMax(last, column);
    }
    QStringList texts;
    for (int c = 1; c <= last; ++c) {
        QString name;
        // This reverses that numbering. For n = 28, (27 % 26) = 1 gives 'B', then n = 27/26 = 1
        // and (0 % 26) gives 'A', so the name is "AB".
        for (int n = c; n > 0; n = (n - 1) / 26)
            name.prepend(QChar('A' + (n - 1) % 26));
        texts << cells.value(name + QString::number(row));
    }
    return texts;
}

// findExecutable searches the PATH. Nothing is run here.
bool canUnzip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

// ref and type keep the attributes of the latest <c>, so the <v> that follows is read for that
// cell. A cell with no <v> still gets a format entry but no text.
XlsxContents readXlsx(const QString& path)
{
    XlsxContents contents;
    const QStringList strings = sharedStrings(unzipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    const QList<XlsxFormat> formats = cellFormats(unzipEntry(path, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader r(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto attr = r.attributes();
        if (r.name() == u"c") {
            ref = attr.value(QLatin1String("r")).toString();
            type = attr.value(QLatin1String("t")).toString();
            // A missing s attribute reads as 0 and gives the first format. An index past the list
            // gives a default XlsxFormat.
            contents.formats[ref] = formats.value(attr.value(QLatin1String("s")).toInt());
        } else if (r.name() == u"v") {
            const QString v = r.readElementText();
            // Only type "s" goes through the shared-string table. Every other type is stored as
            // its raw text and listed in numberCells.
            if (type == u"s") {
                contents.cells[ref] = strings.value(v.toInt());
            } else {
                contents.cells[ref] = v;
                contents.numberCells << ref;
            }
        } else if (r.name() == u"mergeCell") {
            contents.merges << attr.value(QLatin1String("ref")).toString();
        } else if (r.name() == u"row" && attr.hasAttribute(QLatin1String("ht"))) {
            contents.rowHeights[attr.value(QLatin1String("r")).toInt()] = attr.value(QLatin1String("ht")).toDouble();
        } else if (r.name() == u"col") {
            // A <col> covers a range of columns. For example, min=2, max=4, width=15 sets columns
            // 2, 3 and 4 to 15.
            for (int c = attr.value(QLatin1String("min")).toInt(); c <= attr.value(QLatin1String("max")).toInt(); ++c)
                contents.columnWidths[c] = attr.value(QLatin1String("width")).toDouble();
        } else if (r.name() == u"pageSetUpPr") {
            contents.print.fitToPage = attr.value(QLatin1String("fitToPage")) == u"1";
        } else if (r.name() == u"pageSetup") {
            contents.print.paperSize = attr.value(QLatin1String("paperSize")).toInt();
            contents.print.orientation = attr.value(QLatin1String("orientation")).toString();
            // These are kept as strings so that an attribute the file omits reads as empty rather
            // than as 0.
            contents.print.fitToWidth = attr.value(QLatin1String("fitToWidth")).toString();
            contents.print.fitToHeight = attr.value(QLatin1String("fitToHeight")).toString();
        } else if (r.name() == u"oddHeader") {
            contents.print.header = r.readElementText();
        } else if (r.name() == u"oddFooter") {
            contents.print.footer = r.readElementText();
        }
    }
    // The workbook is read in a second pass, after the sheet.
    QXmlStreamReader book(unzipEntry(path, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        book.readNext();
        if (!book.isStartElement())
            continue;
        // Only the first <sheet> is taken. Once sheetName is set, later sheets are skipped.
        if (book.name() == u"sheet" && contents.print.sheetName.isEmpty())
            contents.print.sheetName = book.attributes().value(QLatin1String("name")).toString();
        else if (book.name() == u"definedName"
                 && book.attributes().value(QLatin1String("name")) == u"_xlnm.Print_Titles")
            contents.print.titles = book.readElementText();
    }
    return contents;
}

bool hasLibreOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QString libreOfficeCsv(const QString& path)
{
    const QFileInfo file(path);
    QProcess convert;
    convert.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                  {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                   file.absolutePath(), file.absoluteFilePath()});
    // Waits up to 120000 ms, which is two minutes. A timeout or a non-zero exit gives an empty
    // string.
    if (!convert.waitForFinished(120000) || convert.exitCode() != 0)
        return {};
    // The CSV file is named after the workbook's complete base name. For example, "report.v2.xlsx"
    // becomes "report.v2.csv" in the same folder. An unreadable file gives an empty string.
    QFile csv(QDir(file.absolutePath()).filePath(file.completeBaseName() + QStringLiteral(".csv")));
    return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()) : QString();
}

} // namespace velmora::test
