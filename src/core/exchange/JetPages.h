#pragma once

// The pieces of a Jet 4 file the writer lays out: rows, data pages, long
// value pages, usage maps and table definitions, all little-endian in 4K
// pages.
#include "core/exchange/JetTable.h"

#include <QByteArray>
#include <QDateTime>

#include <vector>

namespace velmora::jet {

constexpr int PageSize = 4096;
constexpr int DataHeader = 14; // a data page's header, before its row offsets

quint32 get16(const QByteArray& b, int at);
quint32 get32(const QByteArray& b, int at);
void put16(QByteArray& b, int at, quint32 v);
void put32(QByteArray& b, int at, quint32 v);

QByteArray ucs2(const QString& text);
// Days since 30 December 1899 as Jet counts them, and back: Jet's range is
// the years 100 to 9999 (an invalid QDateTime outside it).
double jetDate(const QDateTime& when);
QDateTime fromJetDate(double days);
// Stored text: UCS-2, or compressed after an FF FE mark.
QString readText(const QByteArray& bytes);

// A page pointer of a row: its page and its number on that page.
inline quint32 rowPointer(quint32 page, int row) { return (page << 8) | quint32(row); }

// The file's pages past the template, handed out in order; a page is
// numbered when reserved and filled in when complete.
class PageSink {
public:
    explicit PageSink(quint32 first) : first_(first) {}
    quint32 reserve();
    void set(quint32 number, QByteArray page);
    quint32 end() const { return first_ + quint32(pages_.size()); }
    const std::vector<QByteArray>& pages() const { return pages_; }

private:
    quint32 first_;
    std::vector<QByteArray> pages_;
};

// Rows packed onto data pages of one owner (a table's definition page, or
// long values) as they come.
class DataPages {
public:
    DataPages(PageSink& sink, quint32 owner) : sink_(sink), owner_(owner) {}
    // Returns the row's pointer; the row must fit an empty page.
    quint32 add(const QByteArray& row);
    // Writes the page being filled; the pages used, in order.
    const std::vector<quint32>& finish();
    // The largest row a page holds.
    static int roomForRow();

private:
    void flush();

    PageSink& sink_;
    quint32 owner_;
    std::vector<quint32> numbers_;
    std::vector<QByteArray> rows_;
    int used_ = DataHeader;
};

// Long values (memo text longer than a row keeps) of one column, on pages
// of their own.
class LongValues {
public:
    explicit LongValues(PageSink& sink);
    // The 12 bytes (and inline data) the row holds for the stored value.
    QByteArray field(const QByteArray& stored);
    const std::vector<quint32>& finish() { return pages_.finish(); }

private:
    DataPages pages_;
};

// Where each value of a row goes, in the order the values are given.
struct ColumnSlot {
    QString name;
    JetType type = JetType::Text;
    int number = 0;       // its bit in the null mask
    int varIndex = -1;    // variable-length columns
    int fixedOffset = -1; // fixed-length columns, from the start of the fixed area
    int length = 0;       // characters of a text, bytes of a binary value
};

struct RowLayout {
    QString table;
    std::vector<ColumnSlot> columns;
    int columnCount = 0; // bits of the null mask
    int fixedBytes = 0;
    int varCount = 0;
};

bool isFixed(JetType type);
int fixedSize(JetType type);
quint8 typeCode(JetType type);

// The layout of a new table, its columns numbered in order.
RowLayout layoutOf(const JetTable& table);

// A row's bytes; `longValues` holds, for each slot, where its memo values
// longer than a row keeps go (null for other columns). Error naming table,
// row and column for a value that does not fit its column.
QByteArray encodeRow(const RowLayout& layout, const QVariantList& row, int rowNumber,
                     const std::vector<LongValues*>& longValues);

// The values of a stored row for the fixed and binary columns asked (other
// columns come back null): enough to read a system table's rows.
QVariantList decodeRow(const RowLayout& layout, const QByteArray& row);

// A type 0 usage map: one bit for each page from the first, at least 64
// bytes of bitmap as Jet writes them.
QByteArray usageMap(const std::vector<quint32>& pages);

// Where a memo column's long-value pages are listed.
struct LongValueMaps {
    int column = 0;
    quint32 used = 0;
    quint32 free = 0;
};

// A new table's definition on one page.
QByteArray definitionPage(const JetTable& table, const RowLayout& layout, quint32 usedMap, quint32 freeMap,
                          const std::vector<LongValueMaps>& longValueMaps);

} // namespace velmora::jet
