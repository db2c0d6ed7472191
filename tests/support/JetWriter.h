#pragma once

// Jet 4 files for tests, written by the program's own writer from its
// template: the databases an online-entry site returns, without shipping
// binary samples.
#include "core/exchange/JetTable.h"

#include <QString>

#include <vector>

namespace velmora::test {

using velmora::JetColumn;
using velmora::JetTable;
using velmora::JetType;

// Writes the tables to a new Jet 4 file at `path`, replacing any file there.
// Pages: the template's first (templatePages() of them), then the tables'
// definitions in the order given, then their data pages (tests that damage
// a file on purpose rely on this). A non-empty `password` protects the file
// as Access does. Throws when a value does not fit its column.
void writeJetFile(const QString& path, const std::vector<JetTable>& tables,
                  const QString& password = {});

int templatePages();

} // namespace velmora::test
