#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace velmora {

class JetFile;

// A completed entry database as a web site returns it, opened read only by
// its content: an SQLite database or a Jet (.mdb) database, whatever the
// file is called.
class ReceivedFile {
public:
    // Error when the file is missing or neither kind of database.
    explicit ReceivedFile(const QString& path);
    ~ReceivedFile();
    ReceivedFile(const ReceivedFile&) = delete;
    ReceivedFile& operator=(const ReceivedFile&) = delete;

    // Every row of the table with the named columns in the order asked;
    // Error naming a missing table or column, or an unreadable file.
    std::vector<QVariantList> rows(const QString& table, const QStringList& columns) const;

private:
    std::vector<QVariantList> sqliteRows(const QString& table, const QStringList& columns) const;

    QString path_;
    std::unique_ptr<JetFile> jet_;
    QString connectionName_; // the SQLite kind
};

} // namespace velmora
