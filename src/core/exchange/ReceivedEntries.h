#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

namespace velmora {

// How a received column's values are read.
enum class ReceivedType {
    Key,      // whole number, present and unique in its table
    Number,   // whole number or empty
    Text,
    YesNo,    // yes/no, or a number or text meaning it
    DateTime,
};

// One column read from a received table and the local column it fills.
struct ReceivedColumn {
    QString file;
    QString local;
    ReceivedType type;
};

// One table of the completed entry database and the local table it fills;
// the first column is the key.
struct ReceivedTableLayout {
    QString file;
    QString local;
    std::vector<ReceivedColumn> columns;
};

// The six tables read, in the order they are read.
const std::vector<ReceivedTableLayout>& receivedLayout();

// A received table's rows, converted: each holds the local values in the
// order of its layout's columns.
struct ReceivedRows {
    const ReceivedTableLayout* layout = nullptr;
    std::vector<QVariantList> rows;
};

struct ReceivedEntries {
    std::vector<ReceivedRows> tables; // in the order of receivedLayout()

    // The rows received for a local table ("Game", "GameItems", …).
    const ReceivedRows& table(const QString& local) const;
    ReceivedRows& table(const QString& local);
};

// Reads and converts every row the reception needs, from an SQLite or a Jet
// file, before anything local changes. Error, with the table, row and column
// named, for a missing table or column, a value that does not convert, a
// repeated key, text longer than its local column, or no meet at all.
ReceivedEntries readReceivedEntries(const QString& path);

} // namespace velmora
