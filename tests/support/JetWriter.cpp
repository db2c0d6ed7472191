#include "support/JetWriter.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace velmora::test {

namespace {

constexpr int PageSize = 4096;
constexpr quint32 MapPage = 1;     // holds every usage-map record
constexpr quint32 CatalogPage = 2; // MSysObjects' definition: readers start here
constexpr int DataHeader = 14;     // data page header before the row offsets
constexpr int MaxRowsPerPage = 255; // a row pointer keeps the row number in one byte
constexpr int MapBitmapBytes = 59; // a type 0 map record is 64 bytes at least

[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

void put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

void putDouble(QByteArray& b, int at, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((bits >> (8 * i)) & 0xff);
}

bool isFixed(JetType type)
{
    return type != JetType::Text && type != JetType::Memo;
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
    case JetType::Text: return 0x0a;
    case JetType::Memo: return 0x0c;
    }
    return 0;
}

// The column length the table definition states.
int declaredLength(const JetColumn& column)
{
    switch (column.type) {
    case JetType::YesNo: return 1;
    case JetType::Text: return column.length * 2;
    case JetType::Memo: return 0;
    default: return fixedSize(column.type);
    }
}

QByteArray ucs2(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Text of Latin-1 characters only is stored compressed, one byte each,
// when that is shorter; anything else (Chinese) as plain UCS-2.
QByteArray storedText(const QString& text)
{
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

// Days since 30 December 1899; before that day the time of day still counts
// forward, so it is subtracted from the negative day number.
double jetDate(const QDateTime& when)
{
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(when.date());
    const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

struct Layout {
    std::vector<int> fixedOffset; // per column, -1 when variable
    std::vector<int> varIndex;    // per column, -1 when fixed
    int fixedBytes = 0;
    int varCount = 0;
};

Layout layoutOf(const JetTable& table)
{
    Layout layout;
    for (const JetColumn& column : table.columns) {
        if (isFixed(column.type)) {
            layout.fixedOffset.push_back(layout.fixedBytes);
            layout.varIndex.push_back(-1);
            layout.fixedBytes += fixedSize(column.type);
        } else {
            layout.fixedOffset.push_back(-1);
            layout.varIndex.push_back(layout.varCount++);
        }
    }
    return layout;
}

QString cellName(const JetTable& table, const JetColumn& column)
{
    return table.name + QLatin1Char('.') + column.name;
}

qlonglong wholeNumber(const JetTable& table, const JetColumn& column, const QVariant& value,
                      qlonglong low, qlonglong high)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < low || number > high)
        fail(cellName(table, column) + QStringLiteral(": not a whole number in range: ")
             + value.toString());
    return number;
}

QByteArray fixedValue(const JetTable& table, const JetColumn& column, const QVariant& value)
{
    QByteArray bytes(fixedSize(column.type), '\0');
    switch (column.type) {
    case JetType::Integer:
        put16(bytes, 0, quint32(wholeNumber(table, column, value, -32768, 32767)));
        break;
    case JetType::LongInteger:
        put32(bytes, 0,
              quint32(wholeNumber(table, column, value, std::numeric_limits<qint32>::min(),
                                  std::numeric_limits<qint32>::max())));
        break;
    case JetType::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            fail(cellName(table, column) + QStringLiteral(": not a number: ") + value.toString());
        putDouble(bytes, 0, number);
        break;
    }
    case JetType::DateTime: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            fail(cellName(table, column) + QStringLiteral(": not a date: ") + value.toString());
        putDouble(bytes, 0, jetDate(when));
        break;
    }
    default:
        break;
    }
    return bytes;
}

QByteArray variableValue(const JetTable& table, const JetColumn& column, const QVariant& value)
{
    const QString text = value.toString();
    if (column.type == JetType::Text) {
        if (text.size() > column.length)
            fail(cellName(table, column) + QStringLiteral(": longer than %1 characters: ")
                                               .arg(column.length)
                 + text);
        return storedText(text);
    }
    // A memo kept inside its row: length with the "inline" flag, an unused
    // long-value pointer, then the text.
    const QByteArray stored = storedText(text);
    QByteArray memo(12, '\0');
    put32(memo, 0, quint32(stored.size()) | 0x80000000u);
    return memo + stored;
}

QByteArray encodeRow(const JetTable& table, const Layout& layout, const QVariantList& row)
{
    const int count = int(table.columns.size());
    if (row.size() != count)
        fail(table.name + QStringLiteral(": a row holds %1 values for %2 columns").arg(row.size()).arg(count));
    QByteArray bytes(2 + layout.fixedBytes, '\0');
    put16(bytes, 0, quint32(count));
    QByteArray present((count + 7) / 8, '\0');
    const auto mark = [&present](int column) { present[column / 8] = char(present[column / 8] | (1 << (column % 8))); };
    for (int i = 0; i < count; ++i) {
        const JetColumn& column = table.columns[size_t(i)];
        const QVariant& value = row[i];
        if (column.type == JetType::YesNo) {
            if (!value.isNull() && value.toBool())
                mark(i);
        } else if (isFixed(column.type) && !value.isNull()) {
            mark(i);
            bytes.replace(2 + layout.fixedOffset[size_t(i)], fixedSize(column.type),
                          fixedValue(table, column, value));
        }
    }
    std::vector<int> starts;
    for (int i = 0; i < count; ++i) {
        const JetColumn& column = table.columns[size_t(i)];
        if (isFixed(column.type))
            continue;
        starts.push_back(int(bytes.size()));
        if (!row[i].isNull()) {
            mark(i);
            bytes += variableValue(table, column, row[i]);
        }
    }
    if (layout.varCount > 0) {
        // End of the data, the offset table last column first, its length.
        QByteArray tail(2 + 2 * layout.varCount + 2, '\0');
        put16(tail, 0, quint32(bytes.size()));
        for (int k = 0; k < layout.varCount; ++k)
            put16(tail, 2 + 2 * k, quint32(starts[size_t(layout.varCount - 1 - k)]));
        put16(tail, 2 + 2 * layout.varCount, quint32(layout.varCount));
        bytes += tail;
    }
    return bytes + present;
}

QByteArray dataPage(quint32 owner, const std::vector<QByteArray>& rows)
{
    QByteArray page(PageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, owner);
    put16(page, 12, quint32(rows.size()));
    int end = PageSize;
    for (size_t k = 0; k < rows.size(); ++k) {
        end -= int(rows[k].size());
        page.replace(end, rows[k].size(), rows[k]);
        put16(page, DataHeader + 2 * int(k), quint32(end));
    }
    put16(page, 2, quint32(end - DataHeader - 2 * int(rows.size())));
    return page;
}

// Rows packed onto as many pages as they need, in order.
std::vector<QByteArray> dataPages(const QString& table, quint32 owner,
                                  const std::vector<QByteArray>& rows)
{
    std::vector<QByteArray> pages;
    std::vector<QByteArray> batch;
    int used = DataHeader;
    for (const QByteArray& row : rows) {
        const int needed = 2 + int(row.size());
        if (DataHeader + needed > PageSize)
            fail(table + QStringLiteral(": a row of %1 bytes does not fit a page").arg(row.size()));
        if (used + needed > PageSize || int(batch.size()) == MaxRowsPerPage) {
            pages.push_back(dataPage(owner, batch));
            batch.clear();
            used = DataHeader;
        }
        batch.push_back(row);
        used += needed;
    }
    if (!batch.empty())
        pages.push_back(dataPage(owner, batch));
    return pages;
}

// A type 0 usage map: its first page, then one bit for each page from there.
QByteArray usageMap(quint32 first, int count)
{
    QByteArray map(5 + std::max(MapBitmapBytes, (count + 7) / 8), '\0');
    put32(map, 1, first);
    for (int i = 0; i < count; ++i)
        map[5 + i / 8] = char(map[5 + i / 8] | (1 << (i % 8)));
    return map;
}

quint32 rowPointer(quint32 page, int row)
{
    return (page << 8) | quint32(row);
}

QByteArray definitionPage(const JetTable& table, const Layout& layout, bool system,
                          quint32 usedMap, quint32 freeMap)
{
    const int count = int(table.columns.size());
    QByteArray def(63, '\0');
    def[0] = 0x02;
    def[1] = 0x01;
    put32(def, 16, quint32(table.rows.size()));
    def[40] = char(system ? 0x53 : 0x4e);
    put16(def, 41, quint32(count));
    put16(def, 43, quint32(layout.varCount));
    put16(def, 45, quint32(count));
    put32(def, 55, usedMap);
    put32(def, 59, freeMap);
    for (int i = 0; i < count; ++i) {
        const JetColumn& column = table.columns[size_t(i)];
        const bool text = !isFixed(column.type);
        QByteArray entry(25, '\0');
        entry[0] = char(typeCode(column.type));
        put16(entry, 5, quint32(i));
        put16(entry, 7, quint32(std::max(0, layout.varIndex[size_t(i)])));
        put16(entry, 9, quint32(i));
        if (text)
            put16(entry, 11, 0x409); // the General sort order
        entry[15] = char(text ? 0x02 : 0x03);
        entry[16] = char(text ? 0x01 : 0x00); // Unicode compression allowed
        put16(entry, 21, quint32(std::max(0, layout.fixedOffset[size_t(i)])));
        put16(entry, 23, quint32(declaredLength(column)));
        def += entry;
    }
    for (const JetColumn& column : table.columns) {
        const QByteArray name = ucs2(column.name);
        QByteArray length(2, '\0');
        put16(length, 0, quint32(name.size()));
        def += length + name;
    }
    def += QByteArray("\xff\xff", 2); // no per-column page maps
    if (def.size() > PageSize)
        fail(table.name + QStringLiteral(": the table definition does not fit one page"));
    put32(def, 8, quint32(def.size()));
    put16(def, 2, quint32(PageSize - def.size() - 8));
    def.resize(PageSize, '\0');
    return def;
}

void rc4(QByteArray& data, int from, int length, const QByteArray& key)
{
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + quint8(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[from + n] = char(quint8(data[from + n]) ^ s[(s[i] + s[j]) & 0xff]);
    }
}

// Page 0: signature, version, and the RC4-scrambled block holding the
// database key, the password and the creation date.
QByteArray headerPage(const QString& password)
{
    if (password.size() > 20)
        fail(QStringLiteral("a Jet 4 password holds at most 20 characters"));
    QByteArray page(PageSize, '\0');
    page[1] = 0x01;
    const QByteArray signature("Standard Jet DB");
    page.replace(4, signature.size(), signature);
    put32(page, 0x14, 0x01); // Jet 4
    put32(page, 0x3e, 0);    // database key 0: pages are not encrypted
    put32(page, 0x6e, 0x409);
    const double created = jetDate(QDateTime::currentDateTime());
    putDouble(page, 0x72, created);
    // The stored password is masked with the creation date's day number.
    QByteArray secret = ucs2(password);
    secret.resize(40, '\0');
    QByteArray mask(4, '\0');
    put32(mask, 0, quint32(qint32(created)));
    for (int i = 0; i < secret.size(); ++i)
        page[0x42 + i] = char(secret[i] ^ mask[i % 4]);
    rc4(page, 0x18, 128, QByteArray("\xc7\xda\x39\x6b", 4));
    return page;
}

// MSysObjects with the columns a reader looks up, one row per table.
JetTable catalogTable(const std::vector<JetTable>& tables, quint32 firstDefinition)
{
    JetTable catalog{QStringLiteral("MSysObjects"),
                     {{QStringLiteral("Id"), JetType::LongInteger},
                      {QStringLiteral("ParentId"), JetType::LongInteger},
                      {QStringLiteral("Name"), JetType::Text, 128},
                      {QStringLiteral("Type"), JetType::Integer},
                      {QStringLiteral("DateCreate"), JetType::DateTime},
                      {QStringLiteral("DateUpdate"), JetType::DateTime},
                      {QStringLiteral("Flags"), JetType::LongInteger},
                      {QStringLiteral("LvProp"), JetType::Memo}}, // no design properties
                     {}};
    const QDateTime now = QDateTime::currentDateTime();
    const qint32 tablesFolder = 0x0f000001;
    const qint32 localTable = 1;
    catalog.rows.push_back({qint32(CatalogPage), tablesFolder, catalog.name, localTable, now, now,
                            qint32(0x80000002u), {}});
    for (size_t i = 0; i < tables.size(); ++i)
        catalog.rows.push_back({qint32(firstDefinition + i), tablesFolder, tables[i].name,
                                localTable, now, now, 0, {}});
    return catalog;
}

} // namespace

void writeJetFile(const QString& path, const std::vector<JetTable>& userTables,
                  const QString& password)
{
    // Pages: header, usage maps, the catalogue's definition, one definition
    // per table, then each table's data pages (the catalogue's last).
    const quint32 firstDefinition = CatalogPage + 1;
    std::vector<JetTable> tables = userTables;
    tables.push_back(catalogTable(userTables, firstDefinition));
    const size_t catalog = tables.size() - 1;
    const auto definitionOf = [&](size_t t) {
        return t == catalog ? CatalogPage : firstDefinition + quint32(t);
    };

    std::vector<Layout> layouts;
    std::vector<std::vector<QByteArray>> pagesOf;
    for (size_t t = 0; t < tables.size(); ++t) {
        layouts.push_back(layoutOf(tables[t]));
        std::vector<QByteArray> rows;
        for (const QVariantList& row : tables[t].rows)
            rows.push_back(encodeRow(tables[t], layouts[t], row));
        pagesOf.push_back(dataPages(tables[t].name, definitionOf(t), rows));
    }

    std::vector<quint32> firstData;
    quint32 next = firstDefinition + quint32(userTables.size());
    for (const auto& pages : pagesOf) {
        firstData.push_back(next);
        next += quint32(pages.size());
    }
    const quint32 pageCount = next;

    std::vector<QByteArray> maps{usageMap(0, int(pageCount))};
    for (size_t t = 0; t < tables.size(); ++t) {
        maps.push_back(usageMap(firstData[t], int(pagesOf[t].size())));
        maps.push_back(usageMap(firstData[t], 0)); // no page has room left
    }
    const std::vector<QByteArray> mapPage = dataPages(QStringLiteral("usage maps"), 0, maps);
    if (mapPage.size() != 1)
        fail(QStringLiteral("too many pages for the usage maps"));

    std::vector<QByteArray> pages(pageCount);
    pages[0] = headerPage(password);
    pages[MapPage] = mapPage.front();
    for (size_t t = 0; t < tables.size(); ++t) {
        const int mapRow = 1 + 2 * int(t);
        pages[definitionOf(t)] = definitionPage(tables[t], layouts[t], t == catalog,
                                                rowPointer(MapPage, mapRow),
                                                rowPointer(MapPage, mapRow + 1));
        for (size_t k = 0; k < pagesOf[t].size(); ++k)
            pages[firstData[t] + k] = pagesOf[t][k];
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
    for (const QByteArray& page : pages)
        if (file.write(page) != page.size())
            fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
}

} // namespace velmora::test
