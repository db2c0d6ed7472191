#pragma once

#include "core/data/Dialect.h"

#include <QString>

#include <vector>

namespace velmora {

class Db;

struct ColumnDef {
    QString name;
    ColType type;
    int width = 0; // text width; 0 means 255
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QString primaryKey; // comma-separated; empty when the table has none
};

// The tables in their documented column order. Positional inserts elsewhere
// in the program and in exchange files rely on this order.
const std::vector<TableDef>& schemaTables();
const TableDef& schemaTable(const QString& name);

// An event is in at most one session: one SceneItems row per ItemID.
QString sessionPlaceIndexSql();
// An event's entries by event and meet: the entry lists ask for both, and a
// planner without statistics must not take the meet's index for them.
QString eventEntriesIndexSql();

// Grade standards by event name, sex and timing: the certificates look them
// up so, and an import replaces them so.
QString gradeStandardsIndexSql();

// Creates every table, index and view of a new database (no content).
void createSchemaObjects(Db& db);
QString createTableSql(const Dialect& dialect, const TableDef& table);

} // namespace velmora
