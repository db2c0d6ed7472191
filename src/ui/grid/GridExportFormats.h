#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

struct GridExportTable;

// One writer per export format. The text formats return the file's bytes;
// the workbook is written straight to its file.
QByteArray csvDocument(const GridExportTable& table);
QByteArray htmlDocument(const GridExportTable& table, const QString& title);
QByteArray rtfDocument(const GridExportTable& table);
QByteArray textDocument(const GridExportTable& table);
void writeWorkbook(const GridExportTable& table, const QString& path);

// The Chinese message for a file that cannot be written.
QString exportWriteFailure(const QString& path);

} // namespace velmora
