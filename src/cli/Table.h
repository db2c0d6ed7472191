#pragma once

#include "core/data/Row.h"

#include <QStringList>
#include <QTextStream>

namespace velmora::cli {

// A listing for scripts: a header line of the column names, then each row's
// values in those columns, separated by tabs.
void printTable(QTextStream& out, const QStringList& columns, const Rows& rows);

} // namespace velmora::cli
