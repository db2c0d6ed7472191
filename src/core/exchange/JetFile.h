#pragma once

#include "core/exchange/JetTable.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace velmora {

// A Jet 3 / Jet 4 (.mdb) database as an online-entry site returns it, read
// only. A database password does not stop reading. Values come back typed:
// whole numbers as qlonglong, yes/no as bool, date-times as QDateTime, text
// as QString, empty cells as a null QVariant.
class JetFile {
public:
    // True when the file's first page is a Jet database page, whatever its name.
    static bool looksLikeJet(const QString& path);

    // Error ("无法打开报名数据库…") when the file cannot be read as Jet.
    explicit JetFile(const QString& path);
    ~JetFile();
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    // User tables (system tables left out), in catalogue order.
    QStringList tables() const;
    // The table's columns in their stored order; Error when the table is missing.
    QStringList columns(const QString& table) const;
    // Every row of the table, each holding the named columns in the order
    // asked. Error naming the table or the column when one is missing, or
    // when a page cannot be read.
    std::vector<QVariantList> rows(const QString& table, const QStringList& columns) const;
    // The whole table as the writer takes it: its columns as Access types
    // them (a Byte as an Integer, Currency and Decimal as Double) and every
    // row. Error naming a column of a kind the writer does not keep (OLE
    // objects, binary data, replication IDs).
    JetTable wholeTable(const QString& table) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace velmora
