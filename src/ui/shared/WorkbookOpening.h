#pragma once

#include <QString>

#include <functional>
#include <optional>

class QProgressBar;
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

// The same for a workbook named after what it holds rather than the window.
QString saveAndOpenNamedWorkbook(const QString& name, Prompter& prompter,
                                 const std::function<std::optional<Sheet>()>& build);

// How far building a workbook has come.
using WorkbookProgress = std::function<void(int done, int total)>;

// The same with a progress bar, shown only while the workbook is built and
// following it.
QString saveAndOpenWorkbook(QWidget* window, Prompter& prompter, QProgressBar* bar,
                            const std::function<std::optional<Sheet>(const WorkbookProgress&)>& build);

// The message when no program opens the saved workbook.
QString workbookNotOpened(const QString& path);

} // namespace velmora
