#pragma once

#include "core/data/CommaFile.h"

#include <QString>
#include <QTextStream>

namespace velmora::cli {

// What an import of a file did: its notice, if any (the file was read as
// GBK), then "已导入 N <what>".
void printImport(QTextStream& out, const FileImport& imported, const QString& what);

} // namespace velmora::cli
