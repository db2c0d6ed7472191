/*
 * Builds, saves and opens workbooks: each variant ends in saveAndOpenNamedWorkbook, which runs the
 * build under runShowingErrors, writes the sheet with saveNewWorkbook and hands the file to the
 * desktop. The progress variant passes the build a callback that moves the bar.
 */
#include "ui/shared/WorkbookOpening.h"

#include "core/session/Prompter.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "ui/shared/CommandErrors.h"

#include <QDesktopServices>
#include <QDir>
#include <QProgressBar>
#include <QUrl>
#include <QWidget>

namespace velmora {

QString workbookNotOpened(const QString& path)
{
    // Native separators show the path as the platform writes it, such as backslashes on Windows.
    return QStringLiteral("没有找到可以打开工作簿的程序。工作簿已保存为：\n%1")
        .arg(QDir::toNativeSeparators(path));
}

QString saveAndOpenWorkbook(QWidget* window, Prompter& prompter,
                            const std::function<std::optional<Sheet>()>& build)
{
    return saveAndOpenNamedWorkbook(window->windowTitle(), prompter, build);
}

QString saveAndOpenNamedWorkbook(const QString& name, Prompter& prompter,
                                 const std::function<std::optional<Sheet>()>& build)
{
    QString path;
    runShowingErrors(prompter, [&] {
        // A cancelled build or an error leaves path empty, so nothing is opened and no message
        // follows.
        if (const std::optional<Sheet> sheet = build())
            path = saveNewWorkbook(*sheet, name);
    });
    if (!path.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        prompter.information(workbookNotOpened(path), QStringLiteral("提示"));
    return path;
}

QString saveAndOpenWorkbook(QWidget* window, Prompter& prompter, QProgressBar* bar,
                            const std::function<std::optional<Sheet>(const WorkbookProgress&)>& build)
{
    // Each report sets the maximum before the value, so the value stays within the bar's range.
    const WorkbookProgress follow = [bar](int done, int total) {
        bar->setMaximum(total);
        bar->setValue(done);
    };
    bar->setValue(0);
    bar->show();
    const QString path = saveAndOpenWorkbook(window, prompter, [&] { return build(follow); });
    // The bar is hidden even when building fails, since runShowingErrors catches velmora errors
    // before returning.
    bar->hide();
    return path;
}

} // namespace velmora
