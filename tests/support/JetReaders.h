#pragma once

// The two readers of Access files that did not come from this project,
// run on a written file: mdbtools' programs and the npm package mdb-reader
// (tests/jet-readers, installed by scripts/install-deps.sh).
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace velmora::test {

bool hasMdbTools();
// The table's rows as mdb-export writes them: tab-separated, no quotes,
// NULL for an empty cell, dates as "yyyy-MM-dd HH:mm:ss".
QStringList mdbExport(const QString& path, const QString& table);

// Empty when node or the installed mdb-reader is missing; otherwise what is
// missing is said in whyNoMdbReader().
bool hasMdbReader();
QString whyNoMdbReader();
// The file as mdb-reader reads it: {"password": …, "tables": {name:
// {"columns": [{name, type, size}], "rows": [[…]]}}}; dates as
// "yyyy-MM-dd HH:mm:ss". Fails the test when the reader refuses the file.
QJsonObject mdbReaderDump(const QString& path, const QString& password = {});

} // namespace velmora::test
