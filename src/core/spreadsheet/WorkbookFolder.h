#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

class Sheet;

// The folder "Workbooks" of the data folder, private to the user like the
// rest of it; created on first use.
QString workbooksFolder();

// Writes the sheet to a new file in the workbooks folder, named after the
// title and the time ("秩序册@区运动会 20260504-093012.xlsx", then " (2)" …);
// an existing file is never replaced. Returns the file's path; raises
// velmora::Error when it cannot be written.
QString saveNewWorkbook(const Sheet& sheet, const QString& title,
                        const QDateTime& at = QDateTime::currentDateTime());

} // namespace velmora
