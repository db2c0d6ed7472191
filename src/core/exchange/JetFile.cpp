#include "core/exchange/JetFile.h"

#include "core/Error.h"
#include "core/exchange/JetPages.h"
#include "core/exchange/LibraryChatter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <mdbtools.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace velmora {

namespace {

using jet::fromJetDate;
using jet::get16;
using jet::get32;
using jet::readText;

constexpr int SignatureOffset = 4;
constexpr int VersionOffset = 0x14;
constexpr int CatalogPage = 2;
// A bound value holds at most this many bytes: a memo of 64K characters
// in UTF-8 with room to spare.
constexpr size_t BindSize = 256 * 1024;
const char* const DateFormat = "%Y-%m-%d %H:%M:%S";

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Error cannotOpen(const QString& path, const QString& detail)
{
    return Error(QStringLiteral("无法打开报名数据库：") + shown(path), QStringLiteral("错误"),
                 detail);
}

Error damaged(const QString& table, const QString& detail = {})
{
    return Error(QStringLiteral("报名数据库已损坏，无法读取数据表 ") + table, QStringLiteral("错误"), detail);
}

// Jet 3 pages are 2K, every later version's 4K.
qint64 pageSizeOf(quint8 version)
{
    return version == MDB_VER_JET3 ? 2048 : 4096;
}

struct TableDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDeleter>;

constexpr int CalculatedHeader = 16; // before a computed value's length and bytes
constexpr quint8 CalculatedFlags = 0xc0;
constexpr int LongValueField = 12;

// One requested column bound to its buffer.
struct Bound {
    MdbColumn* column = nullptr;
    int type = 0;
    bool calculated = false;
    std::vector<char> buffer = std::vector<char>(BindSize + 1);
    int length = 0;
};

} // namespace

struct JetFile::Handle {
    QFile file; // read beside libmdb to check page chains before it follows them
    qint64 pageSize = 0;
    qint64 pageCount = 0;
    MdbHandle* mdb = nullptr;
    QStringDecoder decoder;

    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }

    QByteArray page(qint64 number)
    {
        if (number < 0 || number >= pageCount || !file.seek(number * pageSize))
            return {};
        const QByteArray bytes = file.read(pageSize);
        return bytes.size() == pageSize ? bytes : QByteArray();
    }

    // The table definition and the pages it continues on must all be
    // definition pages inside the file, each met once, so that libmdb never
    // reads a definition from past the end, from a data page or round a loop.
    bool soundDefinition(qint64 first)
    {
        std::set<qint64> seen;
        for (qint64 number = first; number != 0;) {
            const QByteArray bytes = page(number);
            if (bytes.isEmpty() || bytes[0] != char(MDB_PAGE_TABLE) || !seen.insert(number).second)
                return false;
            number = qint64(mdb_get_int32(const_cast<char*>(bytes.constData()), 4)) & 0xffffffff;
        }
        return true;
    }

    // libmdb walks the table's page map without checking it is there, or
    // that the map pages it names exist.
    bool soundUsageMap(const MdbTableDef& def)
    {
        constexpr size_t pointerSize = 4;
        if (!def.usage_map || def.map_sz <= pointerSize)
            return false;
        if (def.usage_map[0] == 0) // a bitmap held in the record
            return true;
        if (def.usage_map[0] != 1) // a list of bitmap pages
            return false;
        for (size_t at = 1; at + pointerSize <= def.map_sz; at += pointerSize) {
            const qint64 number = qint64(mdb_get_int32(def.usage_map, int(at))) & 0xffffffff;
            if (number == 0)
                continue;
            const QByteArray bitmap = page(number);
            if (bitmap.isEmpty() || bitmap[0] != char(MDB_PAGE_MAP))
                return false;
        }
        return true;
    }

    // The table's definition, all its pages one after the other.
    QByteArray definitionBytes(qint64 first)
    {
        QByteArray bytes = page(first);
        for (qint64 next = get32(bytes, 4); next != 0;) {
            const QByteArray more = page(next);
            bytes += more.mid(8);
            next = more.isEmpty() ? 0 : get32(more, 4);
        }
        return bytes;
    }

    // The columns whose values Access computes (ACE files), which it keeps
    // wrapped in a header of their own.
    QSet<QString> calculatedColumns(qint64 definition)
    {
        QSet<QString> names;
        if (pageSize != 4096)
            return names;
        const QByteArray def = definitionBytes(definition);
        if (def.size() < 63)
            return names;
        const qint64 count = get16(def, 45);
        const qint64 columnsAt = 63 + 12 * qint64(get32(def, 51));
        if (columnsAt + 25 * count > def.size())
            return names; // too short for its columns: no column is taken for a computed one
        int nameAt = int(columnsAt + 25 * count);
        for (int i = 0; i < count && nameAt + 2 <= def.size(); ++i) {
            const int nameBytes = int(get16(def, nameAt));
            if (quint8(def[int(columnsAt) + 25 * i + 16]) & CalculatedFlags)
                names.insert(readText(def.mid(nameAt + 2, nameBytes)));
            nameAt += 2 + nameBytes;
        }
        return names;
    }

    // A row of a data page, by its pointer; empty when it is not there.
    QByteArray rowAt(quint32 pointer)
    {
        const QByteArray p = page(pointer >> 8);
        const int row = int(pointer & 0xff);
        if (p.isEmpty() || p[0] != char(MDB_PAGE_DATA) || row >= int(get16(p, 12)))
            return {};
        const int start = int(get16(p, 14 + 2 * row) & 0x1fff);
        const int end = row == 0 ? int(pageSize) : int(get16(p, 12 + 2 * row) & 0x1fff);
        return start < end && end <= pageSize ? p.mid(start, end - start) : QByteArray();
    }

    // A long value's bytes from its field in the row: kept in the row, on
    // one page, or chained over several; empty when a page is missing.
    QByteArray longValue(const QByteArray& field)
    {
        if (field.size() < LongValueField)
            return {};
        const quint32 head = get32(field, 0);
        const int length = int(head & 0x3fffffff);
        if (head & 0x80000000u)
            return field.mid(LongValueField, length);
        if (head & 0x40000000u)
            return rowAt(get32(field, 4)).left(length);
        QByteArray value;
        std::set<quint32> seen;
        for (quint32 next = get32(field, 4); next != 0 && value.size() < length && seen.insert(next).second;) {
            const QByteArray piece = rowAt(next);
            if (piece.size() < 4)
                return {};
            next = get32(piece, 0);
            value += piece.mid(4);
        }
        return value.size() >= length ? value.left(length) : QByteArray();
    }

    // The bytes libmdb found for the column in the row just fetched.
    QByteArray stored(const MdbColumn& column) const
    {
        if (column.cur_value_start < 0 || column.cur_value_len < 0
            || column.cur_value_start + column.cur_value_len > pageSize)
            return {};
        return QByteArray(reinterpret_cast<const char*>(mdb->pg_buf) + column.cur_value_start, column.cur_value_len);
    }

    // A date from its stored days: libmdb's text covers only 1900 on.
    QVariant date(const Bound& b, bool& ok)
    {
        double days = 0;
        const QByteArray bytes = stored(*b.column);
        ok = bytes.size() == sizeof days;
        if (!ok)
            return {};
        std::memcpy(&days, bytes.constData(), sizeof days);
        const QDateTime when = fromJetDate(days);
        ok = when.isValid();
        return when;
    }

    // A computed value: a header, its length and its bytes (kept like a
    // memo for a long text), of the kind its ResultType property names.
    QVariant calculated(const Bound& b, bool& ok, const QString& table)
    {
        QByteArray bytes = stored(*b.column);
        if (b.type == MDB_TEXT && b.column->col_size == 0)
            bytes = longValue(bytes);
        const int length = bytes.size() >= CalculatedHeader + 4 ? int(get32(bytes, CalculatedHeader)) : -1;
        ok = length >= 0 && CalculatedHeader + 4 + length <= bytes.size();
        if (!ok)
            return {};
        const QByteArray value = bytes.mid(CalculatedHeader + 4, length);
        const char* resultType = mdb_col_get_prop(b.column, "ResultType");
        const int kind = resultType ? std::atoi(resultType) : b.type;
        const auto fits = [&](int size) { return value.size() >= size; };
        double number = 0;
        switch (kind) {
        case MDB_BOOL: return fits(1) && value[0] != 0;
        case MDB_BYTE: return fits(1) ? QVariant(qlonglong(quint8(value[0]))) : QVariant();
        case MDB_INT: return fits(2) ? QVariant(qlonglong(qint16(get16(value, 0)))) : QVariant();
        case MDB_LONGINT: return fits(4) ? QVariant(qlonglong(qint32(get32(value, 0)))) : QVariant();
        case MDB_MONEY:
            return fits(8) ? QVariant(double(qint64(get32(value, 0)) | (qint64(get32(value, 4)) << 32)) / 10000.0)
                           : QVariant();
        case MDB_FLOAT: {
            float single = 0;
            if (!fits(4))
                return {};
            std::memcpy(&single, value.constData(), sizeof single);
            return double(single);
        }
        case MDB_DOUBLE:
        case MDB_DATETIME: {
            if (!fits(8))
                return {};
            std::memcpy(&number, value.constData(), sizeof number);
            if (kind == MDB_DOUBLE)
                return number;
            const QDateTime when = fromJetDate(number);
            ok = when.isValid();
            return when;
        }
        case MDB_NUMERIC: {
            // Precision, scale, sign, then 96 bits: the high 32 first, the low 64 after.
            if (!fits(16))
                return {};
            const double high = double(get32(value, 4));
            const double low = double(quint64(get32(value, 8)) | (quint64(get32(value, 12)) << 32));
            const double magnitude = (high * 18446744073709551616.0 + low) / std::pow(10.0, quint8(value[2]));
            return (quint8(value[3]) & 0x80) ? -magnitude : magnitude;
        }
        case MDB_TEXT:
        case MDB_MEMO: return readText(value);
        default: break;
        }
        throw Error(QStringLiteral("报名数据库的数据表 %1 的字段 %2 是本程序不能读取的计算字段。")
                        .arg(table, decoded(b.column->name)),
                    QStringLiteral("错误"));
    }

    // Text as libmdb hands it over, in its target character set.
    QString decoded(const char* bytes, qsizetype length)
    {
        decoder.resetState();
        return decoder.decode(QByteArrayView(bytes, length));
    }
    QString decoded(const char* name) { return decoded(name, qsizetype(std::strlen(name))); }

    // The catalogue's tables (only its system tables when `system`), in order.
    std::vector<MdbCatalogEntry*> tableEntries(bool system) const
    {
        std::vector<MdbCatalogEntry*> entries;
        for (guint i = 0; mdb->catalog && i < mdb->catalog->len; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && bool(mdb_is_system_table(entry)) == system)
                entries.push_back(entry);
        }
        return entries;
    }

    MdbCatalogEntry* entry(const QString& table, bool system)
    {
        for (MdbCatalogEntry* entry : tableEntries(system))
            if (decoded(entry->object_name).compare(table, Qt::CaseInsensitive) == 0)
                return entry;
        return nullptr;
    }

    // The table's definition with its columns; null when it is damaged.
    TablePtr definition(MdbCatalogEntry* entry)
    {
        if (!soundDefinition(qint64(entry->table_pg)))
            return nullptr;
        TablePtr def(mdb_read_table(entry));
        if (!def || !soundUsageMap(*def) || !mdb_read_columns(def.get()))
            return nullptr;
        return def;
    }

    // The user table with its columns read; Error when it is missing or damaged.
    TablePtr table(const QString& name)
    {
        MdbCatalogEntry* found = entry(name, false);
        if (!found)
            throw Error(QStringLiteral("报名数据库缺少数据表 %1，不能导入。").arg(name), QStringLiteral("错误"));
        TablePtr def = definition(found);
        if (!def)
            throw damaged(name);
        return def;
    }

    QStringList columnNames(const MdbTableDef& def)
    {
        QStringList names;
        for (guint i = 0; i < def.columns->len; ++i)
            names << decoded(static_cast<MdbColumn*>(g_ptr_array_index(def.columns, i))->name);
        return names;
    }

    // Fetches every row, calling `each` after each; false when the scan finds
    // fewer rows than the definition counts, which means data pages are
    // missing or unreadable. More is no fault: Access does not always bring
    // the count up to date.
    template <typename Each>
    static bool scan(MdbTableDef& def, Each each)
    {
        guint found = 0;
        mdb_rewind_table(&def);
        while (mdb_fetch_row(&def)) {
            each();
            ++found;
        }
        return found >= def.num_rows;
    }

    // A bound value in the type the header promises; ok is false when the
    // text libmdb gave cannot be what the column holds.
    QVariant value(const Bound& b, bool& ok)
    {
        ok = true;
        if (b.type == MDB_BOOL)
            return QVariant(b.length > 0 && b.buffer[0] == '1');
        if (b.length <= 0)
            return QVariant();
        const QByteArray bytes(b.buffer.data(), b.length);
        switch (b.type) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return QVariant(bytes.toLongLong(&ok));
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            // printf under a locale with a decimal comma writes one
            return QVariant(QByteArray(bytes).replace(',', '.').toDouble(&ok));
        case MDB_TEXT:
        case MDB_MEMO:
            return QVariant(decoded(b.buffer.data(), b.length));
        default:
            return QVariant(bytes);
        }
    }
};

bool JetFile::looksLikeJet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(SignatureOffset + 16);
    if (head.size() < SignatureOffset + 16 || head[0] != '\0')
        return false;
    const QByteArray signature = head.mid(SignatureOffset, 16);
    return signature == QByteArray("Standard Jet DB", 16) || signature == QByteArray("Standard ACE DB", 16);
}

JetFile::JetFile(const QString& path) : handle_(std::make_unique<Handle>())
{
    Handle& h = *handle_;
    h.file.setFileName(path);
    if (!h.file.open(QIODevice::ReadOnly))
        throw cannotOpen(path, h.file.errorString());
    if (!looksLikeJet(path))
        throw cannotOpen(path, QStringLiteral("不是 Access 数据库文件"));
    h.file.seek(VersionOffset);
    const QByteArray version = h.file.read(1);
    h.pageSize = pageSizeOf(version.isEmpty() ? 0 : quint8(version[0]));
    // A file cut short, or without the catalogue's page, is not handed to
    // libmdb, which reads pages past the end without noticing.
    if (h.file.size() % h.pageSize != 0 || h.file.size() <= CatalogPage * h.pageSize)
        throw cannotOpen(path, QStringLiteral("文件不完整"));
    h.pageCount = h.file.size() / h.pageSize;
    if (!h.soundDefinition(CatalogPage))
        throw cannotOpen(path, QStringLiteral("目录页已损坏"));

    const LibraryChatter chatter;
    h.mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!h.mdb)
        throw cannotOpen(path, QStringLiteral("文件头已损坏"));
    // Values come back as text in the form set here, whatever the locale.
    mdb_set_date_fmt(h.mdb, DateFormat);
    mdb_set_shortdate_fmt(h.mdb, DateFormat);
    mdb_set_boolean_fmt_numbers(h.mdb);
    mdb_set_bind_size(h.mdb, BindSize);
    // libmdb converts text to the character set MDBICONV names (UTF-8 when unset).
    h.decoder = QStringDecoder(mdb_target_charset(h.mdb));
    if (!h.decoder.isValid())
        h.decoder = QStringDecoder(QStringDecoder::Utf8);
    // The catalogue is a table of its own, MSysObjects, listing itself: all
    // of it must be there.
    mdb_read_catalog(h.mdb, MDB_TABLE);
    MdbCatalogEntry* catalog = h.entry(QStringLiteral("MSysObjects"), true);
    const TablePtr def = catalog ? h.definition(catalog) : nullptr;
    if (!def || !Handle::scan(*def, [] {}) || chatter.reportsFailure())
        throw cannotOpen(path, (QStringLiteral("目录页已损坏\n") + chatter.text()).trimmed());
}

JetFile::~JetFile() = default;

QStringList JetFile::tables() const
{
    QStringList names;
    for (MdbCatalogEntry* entry : handle_->tableEntries(false))
        names << handle_->decoded(entry->object_name);
    return names;
}

QStringList JetFile::columns(const QString& table) const
{
    const LibraryChatter chatter;
    const QStringList names = handle_->columnNames(*handle_->table(table));
    if (chatter.reportsFailure())
        throw damaged(table, chatter.text());
    return names;
}

std::vector<QVariantList> JetFile::rows(const QString& table, const QStringList& columns) const
{
    Handle& h = *handle_;
    const LibraryChatter chatter;
    const TablePtr def = h.table(table);
    const QStringList names = h.columnNames(*def);
    const QSet<QString> calculated = h.calculatedColumns(qint64(def->entry->table_pg));
    std::vector<Bound> bound(size_t(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        qsizetype i = 0; // Jet matches names in any case
        while (i < names.size() && names[i].compare(columns[c], Qt::CaseInsensitive) != 0)
            ++i;
        if (i == names.size())
            throw Error(QStringLiteral("报名数据库的数据表 %1 缺少字段 %2，不能导入。").arg(table, columns[c]),
                        QStringLiteral("错误"));
        Bound& b = bound[size_t(c)];
        b.column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, guint(i)));
        b.type = b.column->col_type;
        b.calculated = calculated.contains(names[i]);
        mdb_bind_column(def.get(), int(i) + 1, b.buffer.data(), &b.length);
    }

    std::vector<QVariantList> rows;
    const bool complete = Handle::scan(*def, [&] {
        QVariantList row;
        row.reserve(columns.size());
        for (const Bound& b : bound) {
            bool ok = true;
            // libmdb reads a computed value as its declared kind, often as
            // nothing: whether there is one, its stored bytes tell.
            if (b.calculated)
                row << (h.stored(*b.column).isEmpty() ? QVariant() : h.calculated(b, ok, table));
            else if (b.length <= 0 && b.type != MDB_BOOL)
                row << QVariant();
            else if (b.type == MDB_DATETIME)
                row << h.date(b, ok);
            else
                row << h.value(b, ok);
            if (!ok)
                throw damaged(table);
        }
        rows.push_back(std::move(row));
    });
    // libmdb passes over a page it cannot read, saying so only on standard error.
    if (!complete || chatter.reportsFailure())
        throw damaged(table, chatter.text());
    return rows;
}

JetTable JetFile::wholeTable(const QString& name) const
{
    Handle& h = *handle_;
    const LibraryChatter chatter;
    JetTable table{name, {}, {}};
    {
        const TablePtr def = h.table(name);
        for (guint i = 0; i < def->columns->len; ++i) {
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
            JetColumn kept{h.decoded(column->name)};
            switch (column->col_type) {
            case MDB_BOOL: kept.type = JetType::YesNo; break;
            case MDB_BYTE:
            case MDB_INT: kept.type = JetType::Integer; break;
            case MDB_LONGINT: kept.type = JetType::LongInteger; break;
            case MDB_MONEY:
            case MDB_FLOAT:
            case MDB_DOUBLE:
            case MDB_NUMERIC: kept.type = JetType::Double; break;
            case MDB_DATETIME: kept.type = JetType::DateTime; break;
            case MDB_TEXT:
                kept.type = JetType::Text;
                // Jet 3 counts a text column's length in characters, later versions in bytes.
                kept.length = h.pageSize == 2048 ? column->col_size : column->col_size / 2;
                break;
            case MDB_MEMO: kept.type = JetType::Memo; break;
            default:
                throw Error(QStringLiteral("数据表 %1 的字段 %2 是本程序不能保留的类型。").arg(name, kept.name),
                            QStringLiteral("错误"));
            }
            table.columns.push_back(kept);
        }
    }
    if (chatter.reportsFailure())
        throw damaged(name, chatter.text());
    QStringList names;
    for (const JetColumn& column : table.columns)
        names << column.name;
    table.rows = rows(name, names);
    return table;
}

} // namespace velmora
