#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

class Prompter;
class Sheet;

// What every workbook button does: builds the workbook (none when the
// operator cancelled), saves it as a new file in the workbooks folder named
// after the window's title, and opens it in the desktop's spreadsheet
// program. A refusal or a write error is shown through the prompter; when
// nothing opens the file, the message names where it was saved. Returns the
// saved file, or an empty text when none was written.
QString saveAndOpenWorkbook(QWidget* window, Prompter& prompter,
                            const std::function<std::optional<Sheet>()>& build);

// The message when no program opens the saved workbook.
QString workbookNotOpened(const QString& path);

} // namespace velmora
