/*
 * Builds the path of a new workbook in the workbooks folder from a cleaned title and a timestamp,
 * then lets writeXlsx place it there without replacing anything.
 */
#include "core/spreadsheet/WorkbookFolder.h"

#include "core/Error.h"
#include "core/data/Paths.h"
#include "core/spreadsheet/XlsxFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmora {

namespace {

// A title may hold characters no file name can (a meet called "A/B").
QString fileNameOf(const QString& title)
{
    static const QRegularExpression unsafe(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString name = QString(title).replace(unsafe, QStringLiteral("_")).trimmed();
    return name.isEmpty() ? QStringLiteral("工作簿") : name;
}

} // namespace

QString workbooksFolder()
{
    const QString folder = dataFile(QStringLiteral("Workbooks"));
    if (QFileInfo(folder).isDir())
        return folder;
    // The folder is made owner-only right after it is created; failing either step raises.
    if (!QDir().mkpath(folder)
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Error(QStringLiteral("无法创建工作簿文件夹：%1").arg(folder));
    return folder;
}

QString saveNewWorkbook(const Sheet& sheet, const QString& title, const QDateTime& at)
{
    const QString stem = workbooksFolder() + QLatin1Char('/') + fileNameOf(title)
        + QLatin1Char(' ') + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Copy 1 has no suffix and later ones " (2)", " (3)"; writeXlsx returns false when a file took
    // the name after the exists check, and the next number is tried.
    for (int copy = 1;; ++copy) {
        const QString path = stem
            + (copy == 1 ? QString() : QStringLiteral(" (%1)").arg(copy)) + QStringLiteral(".xlsx");
        if (!QFileInfo::exists(path) && writeXlsx(sheet, path, ExistingFile::Keep))
            return path;
    }
}

} // namespace velmora
