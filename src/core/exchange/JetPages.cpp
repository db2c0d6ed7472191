/*
 * Encodes table rows into Jet row bytes, packs them into data and long-value pages, and builds a
 * table's usage maps and definition page; decodeRow reads rows back. layoutOf gives each column a
 * fixed offset or a variable index, and encodeRow, decodeRow and definitionPage all rely on that
 * layout. encodeRow converts each QVariant, passing memo text to that column's LongValues, which
 * writes its own rows through a DataPages of its own. DataPages reserves page numbers from a
 * PageSink as rows arrive, so a row's pointer is known before its page is written. The page list
 * returned by finish is what usageMap marks. Multi-byte numbers go low byte first.
 */
#include "core/exchange/JetPages.h"

#include "core/Error.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace velmora::jet {

namespace {

constexpr int MaxRowsPerPage = 255; // a row pointer keeps the row number in one byte
// The smallest bitmap usageMap writes, even for one page.
constexpr int MapBitmapBytes = 64;
constexpr int LongValueHeader = 12;
constexpr int InlineLongValue = 64; // longer memo values go to pages of their own
constexpr quint32 LongValueOwner = 0x4c41564c; // "LVAL"
// These flags are ORed into the high bits of a long value's length word in field.
constexpr quint32 LongValueInline = 0x80000000u;
constexpr quint32 LongValueOnePage = 0x40000000u;

Error unfit(const RowLayout& layout, int row, const ColumnSlot& slot, const QString& why)
{
    // Row numbers in the message count from 1.
    return Error(QStringLiteral("无法写入数据表 %1 第 %2 行的字段 %3：%4")
                     .arg(layout.table)
                     .arg(row + 1)
                     .arg(slot.name, why),
                 QStringLiteral("错误"));
}

void putDouble(QByteArray& b, int at, double v)
{
    quint64 bits = 0;
    // The copy takes the double's bits as they are, and they are then stored low byte first.
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((bits >> (8 * i)) & 0xff);
}

// Text of Latin-1 characters only is stored compressed, one byte each, when
// that is shorter; anything else (Chinese) as plain UCS-2.
QByteArray storedText(const QString& text)
{
    // A zero character is excluded because a zero byte switches modes in readText. Two characters
    // are never compressed, since "ab" takes 4 bytes either way; "abc" takes 5 bytes instead of 6.
    const bool narrow = text.size() > 2 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() > 0 && c.unicode() < 0x100;
    });
    if (!narrow)
        return ucs2(text);
    QByteArray bytes("\xff\xfe", 2);
    for (QChar c : text)
        bytes.append(char(c.unicode()));
    return bytes;
}

int declaredLength(const JetColumn& column)
{
    switch (column.type) {
    case JetType::YesNo: return 1;
    // Text is declared in bytes at two per character, and memo is declared as 0.
    case JetType::Text: return column.length * 2;
    case JetType::Binary: return column.length;
    case JetType::Memo: return 0;
    default: return fixedSize(column.type);
    }
}

qlonglong wholeNumber(const RowLayout& layout, int row, const ColumnSlot& slot, const QVariant& value,
                      qlonglong low, qlonglong high)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Rejects non-numbers, fractions (2.5 fails the round trip through qlonglong) and values
    // outside [low, high].
    if (!ok || number != double(qlonglong(number)) || number < double(low) || number > double(high))
        throw unfit(layout, row, slot, QStringLiteral("“%1”不是范围内的整数").arg(value.toString()));
    return qlonglong(number);
}

QByteArray fixedValue(const RowLayout& layout, int row, const ColumnSlot& slot, const QVariant& value)
{
    // Starts zero-filled; a Yes/No slot has size 0 and gets empty bytes.
    QByteArray bytes(fixedSize(slot.type), '\0');
    switch (slot.type) {
    case JetType::Integer:
        // A negative number is stored in two's complement, as put16 keeps the low 16 bits: -1
        // becomes FF FF.
        put16(bytes, 0, quint32(wholeNumber(layout, row, slot, value, -32768, 32767)));
        break;
    case JetType::LongInteger:
        put32(bytes, 0,
              quint32(wholeNumber(layout, row, slot, value, std::numeric_limits<qint32>::min(),
                                  std::numeric_limits<qint32>::max())));
        break;
    case JetType::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throw unfit(layout, row, slot, QStringLiteral("“%1”不是数值").arg(value.toString()));
        putDouble(bytes, 0, number);
        break;
    }
    case JetType::DateTime: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            throw unfit(layout, row, slot, QStringLiteral("“%1”不是日期时间").arg(value.toString()));
        if (when.date().year() < 100 || when.date().year() > 9999)
            throw unfit(layout, row, slot, QStringLiteral("%1 不在 Access 的日期范围（100 年至 9999 年）内")
                                               .arg(when.toString(QStringLiteral("yyyy-MM-dd"))));
        putDouble(bytes, 0, jetDate(when));
        break;
    }
    default:
        break;
    }
    return bytes;
}

QByteArray variableValue(const RowLayout& layout, int row, const ColumnSlot& slot, const QVariant& value,
                         LongValues* longValues)
{
    if (slot.type == JetType::Binary) {
        const QByteArray bytes = value.toByteArray();
        // Binary values are limited in bytes; the Text limit below counts QString units.
        if (bytes.size() > slot.length)
            throw unfit(layout, row, slot, QStringLiteral("超过 %1 字节").arg(slot.length));
        return bytes;
    }
    const QString text = value.toString();
    if (slot.type == JetType::Text) {
        if (text.size() > slot.length)
            throw unfit(layout, row, slot, QStringLiteral("超过 %1 个字符").arg(slot.length));
        return storedText(text);
    }
    // Any other variable type is memo, so the column must have been given a LongValues.
    return longValues->field(storedText(text));
}

} // namespace

quint32 get16(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8);
}

quint32 get32(const QByteArray& b, int at)
{
    return get16(b, at) | (get16(b, at + 2) << 16);
}

void put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void put32(QByteArray& b, int at, quint32 v)
{
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

QByteArray ucs2(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        // Each UTF-16 unit is written low byte first; a surrogate pair is written as two units.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Before 30 December 1899 the day number is negative while the time of day
// still counts forward, so the fraction is subtracted.
double jetDate(const QDateTime& when)
{
    static const QDate epoch(1899, 12, 30);
    // Tracing 1899-12-29 18:00: days = -1 and fraction = 0.75, giving -1.75. For 1900-01-01 06:00
    // the result is 2.25.
    const qint64 days = epoch.daysTo(when.date());
    const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// Stored text: UCS-2, or after the FF FE mark one byte a character, a zero
// byte switching between the two.
QString readText(const QByteArray& bytes)
{
    QString text;
    const bool compressed = bytes.startsWith("\xff\xfe");
    // After FF FE the text starts narrow, and each zero byte flips between one-byte and two-byte
    // characters.
    bool narrow = compressed;
    for (int at = compressed ? 2 : 0; at < bytes.size();) {
        if (compressed && bytes[at] == '\0') {
            narrow = !narrow;
            ++at;
        } else if (narrow) {
            text += QChar(quint8(bytes[at++]));
        } else if (at + 1 < bytes.size()) {
            text += QChar(char16_t(get16(bytes, at)));
            at += 2;
        } else {
            // In wide mode, a lone trailing byte is dropped.
            break;
        }
    }
    return text;
}

QDateTime fromJetDate(double days)
{
    static const QDate epoch(1899, 12, 30);
    // Truncates toward zero and takes the fraction unsigned, so -1.75 gives whole = -1 and 64800
    // s, which is 1899-12-29 18:00.
    const double whole = days < 0 ? std::ceil(days) : std::floor(days);
    const qint64 ms = qRound64(std::fabs(days - whole) * 86400.0) * 1000; // Access keeps whole seconds
    // When seconds round up to 86400, ms / 86400000 carries one day and the time becomes midnight.
    const QDate date = epoch.addDays(qint64(whole) + ms / 86400000);
    // Dates outside the years 100 to 9999 give an invalid QDateTime.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
}

quint32 PageSink::reserve()
{
    pages_.emplace_back();
    // Page numbers are offset by first_, which set subtracts to find the slot.
    return end() - 1;
}

void PageSink::set(quint32 number, QByteArray page)
{
    pages_[number - first_] = std::move(page);
}

int DataPages::roomForRow()
{
    // The most one row may take: the page minus its header and the row's 2-byte offset slot.
    return PageSize - DataHeader - 2;
}

quint32 DataPages::add(const QByteArray& row)
{
    // Each row costs its bytes plus a 2-byte offset in the header's table.
    const int needed = 2 + int(row.size());
    // A page is closed when the row would not fit or when the one-byte row number is used up; the
    // row then goes on a new page.
    if (!rows_.empty() && (used_ + needed > PageSize || int(rows_.size()) == MaxRowsPerPage))
        flush();
    // Reserving the number when a page starts lets add return this row's pointer at once.
    if (rows_.empty())
        numbers_.push_back(sink_.reserve());
    rows_.push_back(row);
    used_ += needed;
    return rowPointer(numbers_.back(), int(rows_.size()) - 1);
}

void DataPages::flush()
{
    QByteArray page(PageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, owner_);
    put16(page, 12, quint32(rows_.size()));
    int end = PageSize;
    // Rows are laid from the page's end backward, and each row's start goes into the offset table
    // after the header. A first row of 30 bytes starts at PageSize - 30.
    for (size_t k = 0; k < rows_.size(); ++k) {
        end -= int(rows_[k].size());
        page.replace(end, rows_[k].size(), rows_[k]);
        put16(page, DataHeader + 2 * int(k), quint32(end));
    }
    // The free space is the gap between the end of the offset table and the lowest row.
    put16(page, 2, quint32(end - DataHeader - 2 * int(rows_.size())));
    sink_.set(numbers_.back(), page);
    rows_.clear();
    // used_ restarts at DataHeader because the header counts against the page.
    used_ = DataHeader;
}

const std::vector<quint32>& DataPages::finish()
{
    // Writes the partly filled last page; the numbers stay in the order they were reserved.
    if (!rows_.empty())
        flush();
    return numbers_;
}

LongValues::LongValues(PageSink& sink) : pages_(sink, LongValueOwner) {}

// Short values stay in the row; one that fits a page is one long-value row;
// a longer one is a chain of rows, each starting with the next one's pointer.
QByteArray LongValues::field(const QByteArray& stored)
{
    // The first word of the 12-byte head is the length, with a flag in its high bits; the word at
    // 4 is the pointer to the data row.
    QByteArray head(LongValueHeader, '\0');
    const quint32 length = quint32(stored.size());
    if (stored.size() <= InlineLongValue) {
        put32(head, 0, length | LongValueInline);
        return head + stored;
    }
    const int room = DataPages::roomForRow();
    if (stored.size() <= room) {
        put32(head, 0, length | LongValueOnePage);
        put32(head, 4, pages_.add(stored));
        return head;
    }
    // The chain is written last piece first, so that each piece knows the
    // pointer of the one after it.
    const int piece = room - 4;
    quint32 next = 0;
    for (qsizetype at = (stored.size() - 1) / piece * piece; at >= 0; at -= piece) {
        QByteArray row(4, '\0');
        put32(row, 0, next);
        next = pages_.add(row + stored.mid(at, piece));
    }
    put32(head, 0, length);
    put32(head, 4, next);
    return head;
}

bool isFixed(JetType type)
{
    // Yes/No counts as fixed but takes no bytes.
    return type != JetType::Text && type != JetType::Memo && type != JetType::Binary;
}

// Bytes a fixed column takes in the row; Yes/No lives in the null mask.
int fixedSize(JetType type)
{
    switch (type) {
    case JetType::Integer: return 2;
    case JetType::LongInteger: return 4;
    case JetType::Double:
    case JetType::DateTime: return 8;
    default: return 0;
    }
}

quint8 typeCode(JetType type)
{
    switch (type) {
    case JetType::YesNo: return 0x01;
    case JetType::Integer: return 0x03;
    case JetType::LongInteger: return 0x04;
    case JetType::Double: return 0x07;
    case JetType::DateTime: return 0x08;
    case JetType::Binary: return 0x09;
    case JetType::Text: return 0x0a;
    case JetType::Memo: return 0x0c;
    }
    return 0;
}

RowLayout layoutOf(const JetTable& table)
{
    RowLayout layout;
    layout.table = table.name;
    for (const JetColumn& column : table.columns) {
        // Columns are numbered in table order. Integer, Text, Double give fixed offsets 0 and 2,
        // varIndex 0 for the Text, and fixedBytes = 10.
        ColumnSlot slot{column.name, column.type, layout.columnCount++};
        slot.length = column.length;
        if (isFixed(column.type)) {
            slot.fixedOffset = layout.fixedBytes;
            layout.fixedBytes += fixedSize(column.type);
        } else {
            slot.varIndex = layout.varCount++;
        }
        layout.columns.push_back(slot);
    }
    return layout;
}

QByteArray encodeRow(const RowLayout& layout, const QVariantList& row, int rowNumber,
                     const std::vector<LongValues*>& longValues)
{
    const int count = int(layout.columns.size());
    if (row.size() != count)
        throw Error(QStringLiteral("数据表 %1 第 %2 行有 %3 个值，而表有 %4 个字段。")
                        .arg(layout.table)
                        .arg(rowNumber + 1)
                        .arg(row.size())
                        .arg(count),
                    QStringLiteral("错误"));
    // A row starts with its 2-byte column count, then the fixed area, zeroed for absent values.
    QByteArray bytes(2 + layout.fixedBytes, '\0');
    put16(bytes, 0, quint32(layout.columnCount));
    // The mask has one bit per column rounded up to whole bytes: 9 columns take 2 bytes.
    QByteArray present((layout.columnCount + 7) / 8, '\0');
    const auto mark = [&present](int column) {
        present[column / 8] = char(present[column / 8] | (1 << (column % 8)));
    };
    std::vector<QByteArray> variable(size_t(layout.varCount));
    std::vector<bool> given(size_t(layout.varCount), false);
    for (int i = 0; i < count; ++i) {
        const ColumnSlot& slot = layout.columns[size_t(i)];
        const QVariant& value = row[i];
        if (slot.type == JetType::YesNo) {
            // A Yes/No value is its mask bit alone, and null counts as false.
            if (!value.isNull() && value.toBool())
                mark(slot.number);
        } else if (value.isNull()) {
            // A null leaves its bit clear; a null variable column keeps an empty value of zero
            // length.
            continue;
        } else if (isFixed(slot.type)) {
            mark(slot.number);
            bytes.replace(2 + slot.fixedOffset, fixedSize(slot.type), fixedValue(layout, rowNumber, slot, value));
        } else {
            mark(slot.number);
            // longValues is indexed by column position, not by varIndex.
            variable[size_t(slot.varIndex)] =
                variableValue(layout, rowNumber, slot, value, longValues[size_t(i)]);
        }
    }
    if (layout.varCount > 0) {
        // The values, then the end of the data, their offsets last column
        // first, and their count.
        std::vector<int> starts;
        for (const QByteArray& value : variable) {
            starts.push_back(int(bytes.size()));
            bytes += value;
        }
        // Values at 12 and 20 with the data ending at 30 give the tail 30, 20, 12, 2.
        QByteArray tail(2 + 2 * layout.varCount + 2, '\0');
        put16(tail, 0, quint32(bytes.size()));
        for (int k = 0; k < layout.varCount; ++k)
            put16(tail, 2 + 2 * k, quint32(starts[size_t(layout.varCount - 1 - k)]));
        put16(tail, 2 + 2 * layout.varCount, quint32(layout.varCount));
        bytes += tail;
    }
    // The mask goes last so decodeRow can find it from the row's end.
    bytes += present;
    if (bytes.size() > DataPages::roomForRow())
        throw Error(QStringLiteral("数据表 %1 第 %2 行的内容太多，一页放不下（%3 字节）。")
                        .arg(layout.table)
                        .arg(rowNumber + 1)
                        .arg(bytes.size()),
                    QStringLiteral("错误"));
    return bytes;
}

QVariantList decodeRow(const RowLayout& layout, const QByteArray& row)
{
    QVariantList values;
    // The mask size comes from the column count stored at the row's start, and the mask is read
    // from the end.
    const int maskBytes = (int(get16(row, 0)) + 7) / 8;
    const int maskAt = int(row.size()) - maskBytes;
    const auto present = [&](int column) {
        return column / 8 < maskBytes && (quint8(row[maskAt + column / 8]) >> (column % 8)) & 1;
    };
    const int varCount = layout.varCount > 0 ? int(get16(row, maskAt - 2)) : 0;
    // The offset of variable value k is at maskAt - 4 - 2k, so varOffset(varCount) is the stored
    // end of the data, which bounds the last value.
    const auto varOffset = [&](int k) { return int(get16(row, maskAt - 4 - 2 * k)); };
    for (const ColumnSlot& slot : layout.columns) {
        if (slot.type == JetType::YesNo) {
            values << QVariant(present(slot.number));
        } else if (!present(slot.number)) {
            values << QVariant();
        } else if (slot.type == JetType::LongInteger) {
            values << QVariant(qint32(get32(row, 2 + slot.fixedOffset)));
        } else if (slot.type == JetType::Integer) {
            values << QVariant(qint16(get16(row, 2 + slot.fixedOffset)));
        } else if ((slot.type == JetType::Binary || slot.type == JetType::Text) && slot.varIndex < varCount) {
            const int from = varOffset(slot.varIndex);
            const QByteArray bytes = row.mid(from, varOffset(slot.varIndex + 1) - from);
            values << (slot.type == JetType::Binary ? QVariant(bytes) : QVariant(readText(bytes)));
        } else {
            values << QVariant();
        }
    }
    return values;
}

QByteArray usageMap(const std::vector<quint32>& pages)
{
    // The first page is rounded down to a multiple of 8 and stored at offset 1, with the bitmap
    // from offset 5: pages 13, 14 and 30 give first = 8 and bits 5, 6 and 22.
    const quint32 first = pages.empty() ? 0 : *std::min_element(pages.begin(), pages.end()) / 8 * 8;
    const quint32 last = pages.empty() ? 0 : *std::max_element(pages.begin(), pages.end());
    QByteArray map(5 + std::max(MapBitmapBytes, int((last - first) / 8 + 1)), '\0');
    put32(map, 1, first);
    for (quint32 page : pages) {
        const quint32 bit = page - first;
        map[5 + int(bit / 8)] = char(map[5 + int(bit / 8)] | (1 << (bit % 8)));
    }
    return map;
}

QByteArray definitionPage(const JetTable& table, const RowLayout& layout, quint32 usedMap, quint32 freeMap,
                          const std::vector<LongValueMaps>& longValueMaps)
{
    const int count = int(table.columns.size());
    // The fixed header takes 63 bytes; the column entries take 25 bytes each and follow it.
    QByteArray def(63, '\0');
    def[0] = 0x02;
    def[1] = 0x01;
    put32(def, 16, quint32(table.rows.size()));
    def[40] = 0x4e; // a user table
    put16(def, 41, quint32(count));
    put16(def, 43, quint32(layout.varCount));
    put16(def, 45, quint32(count));
    put32(def, 55, usedMap);
    put32(def, 59, freeMap);
    for (int i = 0; i < count; ++i) {
        const JetColumn& column = table.columns[size_t(i)];
        const ColumnSlot& slot = layout.columns[size_t(i)];
        const bool text = column.type == JetType::Text || column.type == JetType::Memo;
        QByteArray entry(25, '\0');
        entry[0] = char(typeCode(column.type));
        put16(entry, 5, quint32(slot.number));
        // A negative index or offset, on a slot that has none, is written as 0.
        put16(entry, 7, quint32(std::max(0, slot.varIndex)));
        put16(entry, 9, quint32(slot.number));
        if (text)
            put16(entry, 11, 0x409); // the General sort order
        entry[15] = char(isFixed(column.type) ? 0x03 : 0x02);
        entry[16] = char(text ? 0x01 : 0x00); // Unicode compression allowed
        put16(entry, 21, quint32(std::max(0, slot.fixedOffset)));
        put16(entry, 23, quint32(declaredLength(column)));
        def += entry;
    }
    // Names follow all the entries, each one a 2-byte byte length and then UCS-2.
    for (const JetColumn& column : table.columns) {
        const QByteArray name = ucs2(column.name);
        QByteArray length(2, '\0');
        put16(length, 0, quint32(name.size()));
        def += length + name;
    }
    // Each memo column's own page maps, then the end of the list.
    for (const LongValueMaps& maps : longValueMaps) {
        QByteArray entry(10, '\0');
        put16(entry, 0, quint32(maps.column));
        put32(entry, 2, maps.used);
        put32(entry, 6, maps.free);
        def += entry;
    }
    // FF FF ends the list of long-value maps.
    def += QByteArray("\xff\xff", 2);
    if (def.size() > PageSize)
        throw Error(QStringLiteral("数据表 %1 的字段太多，表定义一页放不下。").arg(table.name), QStringLiteral("错误"));
    // The size is written only after the page is known to fit; the free space at offset 2 leaves
    // out another 8 bytes.
    put32(def, 8, quint32(def.size()));
    put16(def, 2, quint32(PageSize - def.size() - 8));
    def.resize(PageSize, '\0');
    return def;
}

} // namespace velmora::jet
