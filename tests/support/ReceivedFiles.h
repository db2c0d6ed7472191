#pragma once

// Completed entry databases as an online-entry site would return them, for
// the reception tests: the received layout's tables, written as SQLite.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velmora::test {

// A received table's rows, values in the order of its layout's columns
// (core/exchange/ReceivedEntries.h).
struct ReceivedTableRows {
    QString table;
    std::vector<QVariantList> rows;
};
using ReceivedContent = std::vector<ReceivedTableRows>;

ReceivedTableRows& tableOf(ReceivedContent& content, const QString& table);

// What a site makes of a produced entry file (Access or SQLite): the six
// tables in the received layout, a unit's Remark as its staff, each athlete's age group taken from
// the first event entered.
ReceivedContent receivedFromProduced(const QString& producedFile);

// A produced Access file's tables copied into an SQLite file beside it (its
// name with ".sqlite" added), values as the embedded database stores them
// (dates as text, yes/no as 0 or 1), for reading both kinds of produced file
// with the same statements. Returns the copy's path.
QString sqliteCopyOf(const QString& jetFile);

// Writes the tables of content into a new SQLite file at path.
void writeReceivedSqlite(const QString& path, const ReceivedContent& content);

// The same tables as a Jet 4 file, as Access would hold them (dates as
// dates, yes/no as booleans, OrderType as the text "True"/"False"), with a
// database password when given.
void writeReceivedJet(const QString& path, const ReceivedContent& content, const QString& password = {});

// Runs statements on an SQLite file (to damage a received file on purpose).
void execOnFile(const QString& path, const QStringList& statements);

} // namespace velmora::test
