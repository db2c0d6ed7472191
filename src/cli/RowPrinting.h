#pragma once

#include "core/data/Row.h"

#include <QStringList>
#include <QTextStream>

namespace velmora::cli {

// A listing for scripts: a header line of the field names, then one line
// per row, tab-separated.
void printRows(QTextStream& out, const QStringList& fields, const Rows& rows);

} // namespace velmora::cli
