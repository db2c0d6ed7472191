#pragma once

#include <QString>

namespace velmora {

class Sheet;

enum class ExistingFile { Replace, Keep };

// Writes the sheet as an .xlsx workbook at path. The file is written under
// a temporary name in the same folder and renamed at the end, so an error
// leaves nothing half-written under path. With ExistingFile::Keep a file
// already at path is left alone and false is returned. Raises
// velmora::Error when the file cannot be written.
bool writeXlsx(const Sheet& sheet, const QString& path,
               ExistingFile existing = ExistingFile::Replace);

// The message for a workbook file that cannot be written.
QString workbookWriteFailure(const QString& path);

} // namespace velmora
