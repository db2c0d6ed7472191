#pragma once

// A small Jet 4 (Access 2000) file writer for tests: plain tables, no
// indexes, no queries, written in one go. It lets the tests build the
// databases an online-entry site returns without shipping binary samples.
#include <QString>
#include <QVariantList>

#include <vector>

namespace velmora::test {

// The Access column types the writer can store.
enum class JetType { Integer, LongInteger, Double, DateTime, YesNo, Text, Memo };

struct JetColumn {
    QString name;
    JetType type = JetType::Text;
    int length = 255; // characters; Text only
};

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    // One value per column, in column order; a null QVariant stores an empty
    // cell (a Yes/No column cannot be empty in Jet and stores No).
    std::vector<QVariantList> rows;
};

// Writes the tables to a new Jet 4 file at `path`, replacing any file there.
// Pages: 0 the header, 1 the usage maps, 2 the catalogue's definition, 3 on
// the tables' definitions in the order given, then the data pages (tests
// that damage a file on purpose rely on this).
// A non-empty `password` (at most 20 characters) protects the file as Access
// does. Throws std::runtime_error when the tables do not fit the format (a
// row larger than a page, a text longer than its column, a value of the
// wrong type) or the file cannot be written.
void writeJetFile(const QString& path, const std::vector<JetTable>& tables,
                  const QString& password = {});

} // namespace velmora::test
