/*
 * Builds a Jet 4 database from a blank template: it sets the header password, appends each table's
 * definition, data, long-value and usage-map pages after the template's pages, and adds catalogue,
 * rights and index entries for the new tables. Template edits the template's own pages in place,
 * while PageSink collects the new pages, numbered from the template's page count so that appending
 * them keeps those numbers true. jetDatabase fixes the order: reserve the definition pages, write
 * rows, write maps and definitions, update the system tables and their indexes, then mark every
 * new page used.
 */
#include "core/exchange/JetWriter.h"

#include "core/Error.h"
#include "core/exchange/JetIndexes.h"
#include "core/exchange/JetPages.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

namespace velmora {

using namespace jet;

namespace {

constexpr quint32 CatalogPage = 2;         // MSysObjects' definition
constexpr quint32 GlobalMap = 0x100;       // page 1, row 0: the pages that are free
constexpr int GlobalMapRowBytes = 69;      // as Jet writes it: type, first page, 64 bytes
constexpr int ReferenceMapBits = (PageSize - 4) * 8;
constexpr qint32 TablesFolder = 0x0f000001;
constexpr int HeaderKeyAt = 0x18;
constexpr int HeaderKeyLength = 128;
constexpr int PasswordAt = 0x42;
constexpr int PasswordBytes = 40;
constexpr int CreatedAt = 0x72;

Error unusable(const QString& why)
{
    return Error(QStringLiteral("空白数据库模板不能使用：") + why, QStringLiteral("错误"));
}

// RC4: the key schedule shuffles s by the repeating key, then each byte of the range is XORed with
// the next keystream byte, so a second call with the same key undoes the first.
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

// The header page's scrambled block holds the password, masked with the
// day number of the database's creation date.
void setPassword(QByteArray& file, const QString& password)
{
    // The limit matches the buffer: 20 UCS-2 characters fill the 40 bytes, and a longer password
    // would be cut off by the resize below.
    if (password.size() > 20)
        throw Error(QStringLiteral("数据库密码最多 20 个字符。"), QStringLiteral("错误"));
    const QByteArray key("\xc7\xda\x39\x6b", 4);
    // Decrypt the header block, write the masked password into it, then encrypt it again with the
    // same key.
    rc4(file, HeaderKeyAt, HeaderKeyLength, key);
    double created = 0;
    std::memcpy(&created, file.constData() + CreatedAt, sizeof created);
    QByteArray mask(4, '\0');
    // The creation date is a Jet day count as a double; truncating it gives the mask, e.g.
    // 36526.75 becomes 36526, whose four little-endian bytes repeat over the 40 password bytes.
    put32(mask, 0, quint32(qint32(created)));
    QByteArray secret = ucs2(password);
    secret.resize(PasswordBytes, '\0');
    for (int i = 0; i < PasswordBytes; ++i)
        file[PasswordAt + i] = char(secret[i] ^ mask[i % 4]);
    rc4(file, HeaderKeyAt, HeaderKeyLength, key);
}

JetType typeOf(quint8 code)
{
    switch (code) {
    case 0x01: return JetType::YesNo;
    case 0x03: return JetType::Integer;
    case 0x04: return JetType::LongInteger;
    case 0x07: return JetType::Double;
    case 0x08: return JetType::DateTime;
    case 0x0a: return JetType::Text;
    case 0x0c: return JetType::Memo;
    // Every code not listed, including any the template's system tables use, is handled as Binary.
    default: return JetType::Binary; // read and written only as empty
    }
}

// The template: its pages, read and changed in place.
class Template {
public:
    explicit Template(QByteArray bytes) : bytes_(std::move(bytes))
    {
        // A usable template has at least eight whole pages, a zero first byte, the "Standard Jet
        // DB" text at 4 and version byte 1 at 0x14.
        if (bytes_.size() < 8 * PageSize || bytes_.size() % PageSize != 0 || bytes_[0] != '\0'
            || bytes_.mid(4, 15) != "Standard Jet DB" || bytes_[0x14] != '\x01')
            throw unusable(QStringLiteral("不是 Jet 4 数据库"));
    }

    quint32 pageCount() const { return quint32(bytes_.size() / PageSize); }
    QByteArray& bytes() { return bytes_; }
    QByteArray page(quint32 n) const { return bytes_.mid(qsizetype(n) * PageSize, PageSize); }
    void setPage(quint32 n, const QByteArray& page) { bytes_.replace(qsizetype(n) * PageSize, PageSize, page); }

    // A row's first byte in the file and its length.
    std::pair<int, int> rowAt(quint32 pointer) const
    {
        const quint32 number = pointer >> 8;
        const int row = int(pointer & 0xff);
        const QByteArray p = page(number);
        if (number >= pageCount() || p[0] != '\x01' || row >= int(get16(p, 12)))
            throw unusable(QStringLiteral("行指针错误"));
        // Rows fill a page from its end downward, so a row ends where the row before it starts and
        // row 0 ends at the page end; e.g. offsets 4000 and 3900 make row 1 the 100 bytes at 3900.
        // The mask drops the flag bits of an offset.
        const int start = int(get16(p, DataHeader + 2 * row) & 0x1fff);
        const int end = row == 0 ? PageSize : int(get16(p, DataHeader + 2 * row - 2) & 0x1fff);
        return {int(number) * PageSize + start, end - start};
    }
    QByteArray row(quint32 pointer) const
    {
        const auto [at, length] = rowAt(pointer);
        return bytes_.mid(at, length);
    }

    // The columns of a table defined on one page.
    RowLayout layout(quint32 definition, const QString& name) const
    {
        const QByteArray def = page(definition);
        // Only definitions held on one page are read: type 2 with no continuation page at offset
        // 4.
        if (def[0] != '\x02' || get32(def, 4) != 0)
            throw unusable(name + QStringLiteral(" 的表定义不在一页上"));
        RowLayout layout;
        layout.table = name;
        const int count = int(get16(def, 45));
        // Column entries follow the 63-byte header and one 12-byte entry per real index; the count
        // at 51 is the same one index() uses.
        const int columnsAt = 63 + 12 * int(get32(def, 51));
        int nameAt = columnsAt + 25 * count;
        for (int i = 0; i < count; ++i) {
            const int at = columnsAt + 25 * i;
            ColumnSlot slot;
            slot.type = typeOf(quint8(def[at]));
            slot.number = int(get16(def, at + 5));
            const int declared = int(get16(def, at + 23));
            // Text lengths are stored in bytes, two per UCS-2 character, so they are halved to
            // characters as ColumnSlot expects.
            slot.length = slot.type == JetType::Text ? declared / 2 : declared;
            if (def[at + 15] & 0x01) {
                slot.fixedOffset = int(get16(def, at + 21));
                // The fixed area's size is the furthest end of any fixed column, not the sum of
                // their sizes.
                layout.fixedBytes = std::max(layout.fixedBytes, slot.fixedOffset + declared);
            } else {
                slot.varIndex = int(get16(def, at + 7));
            }
            // Column names follow all the column entries, each a 16-bit byte count and then UCS-2
            // text.
            const int nameBytes = int(get16(def, nameAt));
            for (int k = 0; k < nameBytes; k += 2)
                slot.name += QChar(char16_t(get16(def, nameAt + 2 + k)));
            nameAt += 2 + nameBytes;
            layout.columnCount = std::max(layout.columnCount, slot.number + 1);
            layout.columns.push_back(slot);
        }
        layout.varCount = int(get16(def, 43));
        return layout;
    }

    // The pages a type 0 usage map lists.
    std::vector<quint32> mapPages(quint32 pointer) const
    {
        const QByteArray map = row(pointer);
        if (map.size() < 5 || map[0] != '\0')
            throw unusable(QStringLiteral("使用图不是位图"));
        std::vector<quint32> pages;
        // Bit k of the bitmap that starts at byte 5 stands for page first + k; e.g. first page 10
        // and a first bitmap byte of 0x05 give pages 10 and 12.
        for (int bit = 0; bit < (map.size() - 5) * 8; ++bit)
            if ((quint8(map[5 + bit / 8]) >> (bit % 8)) & 1)
                pages.push_back(get32(map, 1) + quint32(bit));
        return pages;
    }

    // Sets or clears a page's bit in a type 0 usage map; false when the map
    // does not reach that page.
    bool mark(quint32 pointer, quint32 number, bool on)
    {
        const auto [at, length] = rowAt(pointer);
        const qint64 bit = qint64(number) - qint64(get32(bytes_, at + 1));
        // Beyond the map's reach, or for a map that is not type 0, nothing is changed and the
        // caller decides what to do.
        if (bytes_[at] != '\0' || bit < 0 || bit >= qint64(length - 5) * 8)
            return false;
        const int byte = at + 5 + int(bit / 8);
        const quint8 flag = quint8(1 << (bit % 8));
        bytes_[byte] = char(on ? (quint8(bytes_[byte]) | flag) : (quint8(bytes_[byte]) & ~flag));
        return true;
    }

    // Every row of a table, on the pages its usage map lists.
    std::vector<QByteArray> rows(quint32 definition) const
    {
        std::vector<QByteArray> rows;
        for (quint32 number : mapPages(get32(page(definition), 55))) {
            const QByteArray p = page(number);
            // Pages a map lists but that are not data pages of this table are skipped, not treated
            // as an error.
            if (p[0] != '\x01' || get32(p, 4) != definition)
                continue;
            for (int k = 0; k < int(get16(p, 12)); ++k)
                if (!(get16(p, DataHeader + 2 * k) & 0xc000)) // neither deleted nor moved
                    rows.push_back(row(rowPointer(number, k)));
        }
        return rows;
    }

    // Puts the row on a page of the table with room for it, or else on a
    // new page of its own (the template's catalogue has room for dozens).
    quint32 addRow(quint32 definition, const QByteArray& row, PageSink& sink)
    {
        QByteArray def = page(definition);
        for (quint32 number : mapPages(get32(def, 55))) {
            if (number >= pageCount())
                continue;
            QByteArray p = page(number);
            const int count = int(get16(p, 12));
            // A page already holding 255 rows is skipped because a row pointer keeps the row
            // number in its low byte.
            if (p[0] != '\x01' || get32(p, 4) != definition || count >= 255)
                continue;
            // The lowest offset is where free space ends on the page; the new row goes just below
            // it.
            int lowest = PageSize;
            for (int k = 0; k < count; ++k)
                lowest = std::min(lowest, int(get16(p, DataHeader + 2 * k) & 0x1fff));
            const int start = lowest - int(row.size());
            // The free space must also hold the new row's 2-byte offset entry: e.g. three rows,
            // the lowest at 3800, and a 120-byte row give start 3680, well above 14 + 2 × 4 = 22.
            if (start < DataHeader + 2 * (count + 1))
                continue;
            p.replace(start, row.size(), row);
            put16(p, DataHeader + 2 * count, quint32(start));
            put16(p, 12, quint32(count + 1));
            // The page's free-space count loses the row and its offset entry; the definition's row
            // count at 16 gains one.
            put16(p, 2, get16(p, 2) - quint32(row.size()) - 2);
            setPage(number, p);
            put32(def, 16, get32(def, 16) + 1);
            setPage(definition, def);
            return rowPointer(number, count);
        }
        // No page had room, so a new data page of the table is made and must be added to the
        // table's usage map, which has to reach that page number.
        DataPages more(sink, definition);
        const quint32 pointer = more.add(row);
        const quint32 number = more.finish().front();
        if (!mark(get32(def, 55), number, true))
            throw unusable(QStringLiteral("目录的使用图已满"));
        put32(def, 16, get32(def, 16) + 1);
        setPage(definition, def);
        return pointer;
    }

    // Files the rows just added (their values and pointers) in each of the
    // table's indexes, which must each be one leaf page. A row whose name
    // has no known key is left out of the indexes on the name.
    void index(quint32 definition, const RowLayout& layout,
               const std::vector<std::pair<QVariantList, quint32>>& rows)
    {
        QByteArray def = page(definition);
        const int realIndexes = int(get32(def, 51));
        // Index definitions come after the column entries and names; the skip reads past each
        // length-prefixed name.
        int at = 63 + 12 * realIndexes + 25 * int(get16(def, 45));
        for (int i = 0; i < int(get16(def, 45)); ++i)
            at += 2 + int(get16(def, at));
        for (int i = 0; i < realIndexes; ++i, at += 52) {
            std::vector<QByteArray> entries;
            std::set<QByteArray> keys; // the definition counts each index's distinct keys
            for (const auto& [values, pointer] : rows) {
                QByteArray key;
                // An index holds up to ten columns at 3-byte steps, with 0xffff marking an unused
                // place; the parts are joined in that order into one key.
                for (int k = 0; k < 10; ++k) {
                    const int column = int(get16(def, at + 4 + 3 * k));
                    if (column == 0xffff)
                        continue;
                    const auto slot = std::find_if(layout.columns.begin(), layout.columns.end(),
                                                   [&](const ColumnSlot& c) { return c.number == column; });
                    const QVariant& value = values[int(slot - layout.columns.begin())];
                    // Text columns use textKey, which may have no key for a value; every other
                    // column is keyed as a long integer.
                    const std::optional<QByteArray> part = slot->type == JetType::Text
                        ? textKey(value.toString())
                        : std::optional<QByteArray>(longKey(value.toInt()));
                    if (!part) {
                        key.clear();
                        break;
                    }
                    key += *part;
                }
                if (!key.isEmpty()) {
                    entries.push_back(indexEntry(key, pointer));
                    keys.insert(key);
                }
            }
            const quint32 root = get32(def, at + 38);
            QByteArray leaf = page(root);
            if (!addToLeaf(leaf, entries))
                throw unusable(layout.table + QStringLiteral(" 的索引页已满"));
            setPage(root, leaf);
            // The count of distinct keys is added to the real index's entry, 4 bytes into its
            // 12-byte record.
            put32(def, 63 + 12 * i + 4, get32(def, 63 + 12 * i + 4) + quint32(keys.size()));
        }
        setPage(definition, def);
    }

private:
    QByteArray bytes_;
};

int slotOf(const RowLayout& layout, const QString& name)
{
    // Names are matched without regard to case; a missing name makes the template unusable.
    for (size_t i = 0; i < layout.columns.size(); ++i)
        if (layout.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw unusable(layout.table + QStringLiteral(" 缺少字段 ") + name);
}

// A row of a system table from values by column name; the others empty.
QVariantList systemRow(const RowLayout& layout, const std::vector<std::pair<QString, QVariant>>& values)
{
    QVariantList row;
    for (size_t i = 0; i < layout.columns.size(); ++i)
        row << QVariant();
    for (const auto& [name, value] : values)
        row[slotOf(layout, name)] = value;
    return row;
}

// One written table's pages and maps.
struct Written {
    std::vector<quint32> dataPages;
    std::vector<std::pair<int, std::vector<quint32>>> longValuePages; // by column number
};

Written writeRows(const JetTable& table, const RowLayout& layout, quint32 definition, PageSink& sink)
{
    // The unique_ptrs own the stores; longValues runs parallel to the columns with null for each
    // non-memo column, as encodeRow expects.
    std::vector<std::unique_ptr<LongValues>> stores;
    std::vector<LongValues*> longValues;
    for (const ColumnSlot& slot : layout.columns) {
        if (slot.type == JetType::Memo) {
            stores.push_back(std::make_unique<LongValues>(sink));
            longValues.push_back(stores.back().get());
        } else {
            longValues.push_back(nullptr);
        }
    }
    DataPages data(sink, definition);
    for (size_t r = 0; r < table.rows.size(); ++r)
        data.add(encodeRow(layout, table.rows[r], int(r), longValues));
    Written written{data.finish(), {}};
    for (size_t i = 0; i < layout.columns.size(); ++i)
        if (longValues[i])
            written.longValuePages.emplace_back(layout.columns[i].number, longValues[i]->finish());
    return written;
}

// Every page from `first` on is in use; where the map of free pages does not
// reach that far, it becomes a map on a page of its own.
void markUsed(Template& file, PageSink& sink, quint32 first)
{
    bool reached = true;
    for (quint32 n = first; n < sink.end(); ++n)
        reached = file.mark(GlobalMap, n, false) && reached;
    if (reached)
        return;
    // The map page is reserved before end is read, so the new map covers itself.
    const quint32 mapPage = sink.reserve();
    const quint32 end = sink.end();
    if (end >= quint32(ReferenceMapBits))
        throw Error(QStringLiteral("数据太多，超出了数据库文件的大小。"), QStringLiteral("错误"));
    QByteArray bitmap(PageSize, '\0');
    bitmap[0] = 0x05;
    bitmap[1] = 0x01;
    // Pages from end to the map's limit are marked free; pages below end stay zero, that is, in
    // use.
    for (quint32 n = end; n < quint32(ReferenceMapBits); ++n)
        bitmap[4 + int(n / 8)] = char(quint8(bitmap[4 + int(n / 8)]) | (1 << (n % 8)));
    sink.set(mapPage, bitmap);
    const auto [at, length] = file.rowAt(GlobalMap);
    // The global map row turns into a type 1 map that refers to the new page, its other bytes
    // zero.
    QByteArray reference(length, '\0');
    reference[0] = 0x01;
    put32(reference, 1, mapPage);
    file.bytes().replace(at, length, reference);
}

} // namespace

QByteArray exchangeTemplate()
{
    QFile file(QStringLiteral(":/velmora/exchange/Osmerin.sdb"));
    if (!file.open(QIODevice::ReadOnly))
        throw unusable(file.errorString());
    return file.readAll();
}

QByteArray jetDatabase(const QByteArray& templateFile, const std::vector<JetTable>& tables,
                       const QString& password)
{
    Template file(templateFile);
    // The password is set before any page is appended, since it only touches the header page.
    setPassword(file.bytes(), password);
    const quint32 first = file.pageCount();
    PageSink sink(first);
    std::vector<quint32> definitions;
    // Definition pages are reserved first so that each table's number, which also serves as its
    // catalogue Id, is known before its rows are written.
    for (size_t t = 0; t < tables.size(); ++t)
        definitions.push_back(sink.reserve());

    std::vector<RowLayout> layouts;
    std::vector<Written> written;
    for (size_t t = 0; t < tables.size(); ++t) {
        layouts.push_back(layoutOf(tables[t]));
        written.push_back(writeRows(tables[t], layouts[t], definitions[t], sink));
    }

    // The usage maps: each table's data pages and its free pages (none:
    // every page is full as far as a later writer knows), and the same for
    // each memo column's long-value pages.
    DataPages maps(sink, 0);
    for (size_t t = 0; t < tables.size(); ++t) {
        const quint32 used = maps.add(usageMap(written[t].dataPages));
        const quint32 free = maps.add(usageMap({}));
        std::vector<LongValueMaps> longValueMaps;
        for (const auto& [column, pages] : written[t].longValuePages)
            longValueMaps.push_back({column, maps.add(usageMap(pages)), maps.add(usageMap({}))});
        sink.set(definitions[t], definitionPage(tables[t], layouts[t], used, free, longValueMaps));
    }
    maps.finish();

    // The catalogue lists each table, and each table gets the rights that
    // the tables folder passes on to new tables.
    const RowLayout catalog = file.layout(CatalogPage, QStringLiteral("MSysObjects"));
    quint32 rights = 0;
    const int nameSlot = slotOf(catalog, QStringLiteral("Name"));
    const int idSlot = slotOf(catalog, QStringLiteral("Id"));
    for (const QByteArray& row : file.rows(CatalogPage)) {
        const QVariantList values = decodeRow(catalog, row);
        if (values[nameSlot].toString() == QStringLiteral("MSysACEs"))
            rights = values[idSlot].toUInt() & 0x00ffffff;
    }
    if (rights == 0)
        throw unusable(QStringLiteral("没有 MSysACEs"));
    const RowLayout aces = file.layout(rights, QStringLiteral("MSysACEs"));
    std::vector<QVariantList> inherited;
    for (const QByteArray& row : file.rows(rights)) {
        const QVariantList values = decodeRow(aces, row);
        // Only the tables folder's inheritable entries are copied; each copy is given the new
        // table's id and made not inheritable.
        if (values[slotOf(aces, QStringLiteral("ObjectId"))].toInt() == TablesFolder
            && values[slotOf(aces, QStringLiteral("FInheritable"))].toBool())
            inherited.push_back(values);
    }

    const QDateTime now = QDateTime::currentDateTime();
    std::vector<std::pair<QVariantList, quint32>> catalogRows;
    std::vector<std::pair<QVariantList, quint32>> aceRows;
    for (size_t t = 0; t < tables.size(); ++t) {
        const qint32 id = qint32(definitions[t]);
        const QVariantList entry = systemRow(catalog, {{QStringLiteral("Id"), id},
                                                       {QStringLiteral("ParentId"), TablesFolder},
                                                       {QStringLiteral("Name"), tables[t].name},
                                                       {QStringLiteral("Type"), 1},
                                                       {QStringLiteral("DateCreate"), now},
                                                       {QStringLiteral("DateUpdate"), now},
                                                       {QStringLiteral("Owner"), QByteArray("\xa6\x33", 2)},
                                                       {QStringLiteral("Flags"), 0}});
        catalogRows.emplace_back(
            entry, file.addRow(CatalogPage,
                               encodeRow(catalog, entry, int(t), std::vector<LongValues*>(catalog.columns.size())),
                               sink));
        for (const QVariantList& ace : inherited) {
            QVariantList row = ace;
            row[slotOf(aces, QStringLiteral("ObjectId"))] = id;
            row[slotOf(aces, QStringLiteral("FInheritable"))] = false;
            aceRows.emplace_back(
                row, file.addRow(rights, encodeRow(aces, row, 0, std::vector<LongValues*>(aces.columns.size())),
                                 sink));
        }
    }
    // Indexing comes after all rows are added, with each row's values and the pointer addRow
    // returned.
    file.index(CatalogPage, catalog, catalogRows);
    file.index(rights, aces, aceRows);

    // Marking comes last, once the sink holds every page, including any map page markUsed itself
    // adds.
    markUsed(file, sink, first);
    QByteArray bytes = file.bytes();
    // Sink pages follow the template's pages in order, so page n lands at offset n × 4096.
    for (const QByteArray& page : sink.pages())
        bytes += page;
    return bytes;
}

} // namespace velmora
