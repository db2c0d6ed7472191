#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

namespace velmora {

// The Access column types a written Jet file uses.
enum class JetType { Integer, LongInteger, Double, DateTime, YesNo, Text, Memo, Binary };

struct JetColumn {
    QString name;
    JetType type = JetType::Text;
    int length = 255; // characters for Text, bytes for Binary
};

// A table to write: its columns and its rows, one value per column in column
// order. A null QVariant is an empty cell (a Yes/No column cannot be empty
// in Jet and stores No); dates as QDateTime, binary values as QByteArray.
struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    std::vector<QVariantList> rows;
};

} // namespace velmora
