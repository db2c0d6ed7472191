/*
 * Exports what a table view shows to a file the user picks. exportGrid offers a save dialog
 * listing the formats of kFormats, derives the format from the chosen filter and completes the
 * file's extension. exportGridToFile then snapshots the grid with gridExportTable and hands the
 * snapshot to the matching writer. Text formats go through writeBytes; the workbook writer writes
 * its own file. Failures surface as Error, are shown in a message box, and then no path is
 * returned.
 */
#include "core/Error.h"
#include "core/OwnerOnlyFile.h"
#include "ui/grid/GridExportFormats.h"
#include "ui/grid/GridExportTable.h"
#include "ui/grid/GridServices.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/MessageBoxPrompter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTableView>

namespace velmora {

namespace {

// Pairs a format with its save-dialog filter and with the extension appended when the chosen name
// lacks it.
struct FormatInfo {
    ExportFormat format;
    const char* filter;
    const char* extension;
};

// The save dialog's filters, in the order offered.
const FormatInfo kFormats[] = {
    {ExportFormat::Workbook, "Microsoft Excel 工作簿 (*.xlsx)", "xlsx"},
    {ExportFormat::Csv, "Comma separated values (*.csv)", "csv"},
    {ExportFormat::Html, "HTML file (*.htm)", "htm"},
    {ExportFormat::Rtf, "Rich Text Format (*.rtf)", "rtf"},
    {ExportFormat::Text, "Text files (*.txt)", "TXT"},
};

// Falls back to the first entry, the workbook, for a format not in the table.
const FormatInfo& infoOf(ExportFormat format)
{
    for (const FormatInfo& info : kFormats)
        if (info.format == format)
            return info;
    return kFormats[0];
}

// An exported grid holds meet data: its owner's alone.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    OwnerOnlyFile made(path);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file at path as it was. A write shorter than the data also counts
    // as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(exportWriteFailure(path), QStringLiteral("提示"), file.errorString());
    made.keep();
}

} // namespace

QString exportWriteFailure(const QString& path)
{
    return QStringLiteral("无法写入导出文件：%1").arg(path);
}

QString exportFileName(const QString& chosen, ExportFormat format)
{
    const QString extension = QLatin1String(infoOf(format).extension);
    // The test is case-insensitive. Example: with Text, whose extension is "TXT", "results.txt"
    // stays as it is, while "results" becomes "results.TXT".
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + QLatin1Char('.') + extension;
}

void exportGridToFile(QTableView* grid, const QString& path, ExportFormat format)
{
    const GridExportTable table = gridExportTable(grid);
    switch (format) {
    case ExportFormat::Workbook:
        writeWorkbook(table, path);
        return;
    case ExportFormat::Csv:
        writeBytes(path, csvDocument(table));
        return;
    case ExportFormat::Html:
        // The page title is the file's name without its folder and last suffix, e.g. "Heat 1.htm"
        // gives "Heat 1".
        writeBytes(path, htmlDocument(table, QFileInfo(path).completeBaseName()));
        return;
    case ExportFormat::Rtf:
        writeBytes(path, rtfDocument(table));
        return;
    case ExportFormat::Text:
        writeBytes(path, textDocument(table));
        return;
    }
}

std::optional<QString> exportGrid(QWidget* parent, QTableView* grid, const QString& fileName)
{
    // The offered name may come from data (an event's name); it must not
    // lead the dialog into another folder.
    QString offered = fileName.trimmed().isEmpty() ? QStringLiteral("导出文件1") : fileName.trimmed();
    // Example: "A/B" is offered as "A_B".
    offered.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QStringList filters;
    for (const FormatInfo& info : kFormats)
        filters << QString::fromUtf8(info.filter);
    QFileDialog dialog(parent, QStringLiteral("导出"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(offered);
    grid->setFocus();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;

    // indexOf gives -1 for a filter not in the list, and qMax turns that into 0, the workbook.
    const int chosen = qMax(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    const ExportFormat format = kFormats[chosen].format;
    // Only the first selected file is used, with its extension completed for the chosen format.
    const QString path = exportFileName(dialog.selectedFiles().constFirst(), format);
    MessageBoxPrompter prompter(parent);
    // A false result from runShowingErrors yields nullopt, so a path comes back only after the
    // export ran through.
    if (!runShowingErrors(prompter, [&] { exportGridToFile(grid, path, format); }))
        return std::nullopt;
    return path;
}

} // namespace velmora
