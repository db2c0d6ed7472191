#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"

namespace velmora {

namespace {

// Quoted only when the field needs it; quotes inside are doubled.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString csvRecord(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

QByteArray csvDocument(const GridExportTable& table)
{
    // The byte-order mark lets spreadsheet programs recognise UTF-8.
    QString text = QChar(0xFEFF) + csvRecord(table.titles);
    for (const QVariantList& row : table.rows) {
        QStringList fields;
        for (const QVariant& cell : row)
            fields << cellText(cell);
        text += csvRecord(fields);
    }
    return text.toUtf8();
}

} // namespace velmora
