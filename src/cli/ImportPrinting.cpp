#include "cli/ImportPrinting.h"

namespace velmora::cli {

// The notice, if any, is printed first, then the count with the caller's noun, such as "已导入 12
// 条等级标准".
void printImport(QTextStream& out, const FileImport& imported, const QString& what)
{
    if (!imported.notice.isEmpty())
        out << imported.notice << "\n";
    out << "已导入 " << imported.count << " " << what << "\n";
}

} // namespace velmora::cli
