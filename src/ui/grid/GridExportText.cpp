#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"

namespace velmora {

namespace {

// Tabs and line breaks inside a cell would split it; they become blanks.
QString textLine(const QStringList& fields)
{
    QStringList flat;
    for (QString field : fields) {
        for (QChar& c : field)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        flat << field;
    }
    return flat.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QByteArray textDocument(const GridExportTable& table)
{
    QString text = textLine(table.titles);
    for (const QVariantList& row : table.rows) {
        QStringList fields;
        for (const QVariant& cell : row)
            fields << cellText(cell);
        text += textLine(fields);
    }
    return text.toUtf8();
}

} // namespace velmora
