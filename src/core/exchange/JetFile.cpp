#include "core/exchange/JetFile.h"

#include "core/Error.h"
#include "core/exchange/LibraryChatter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <mdbtools.h>

#include <cstring>
#include <memory>
#include <set>

namespace velmora {

namespace {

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

// One requested column bound to its buffer.
struct Bound {
    int type = 0;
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
    // more or fewer rows than the definition counts (Jet keeps that count
    // exact), which means data pages are missing or unreadable.
    template <typename Each>
    static bool scan(MdbTableDef& def, Each each)
    {
        guint found = 0;
        mdb_rewind_table(&def);
        while (mdb_fetch_row(&def)) {
            each();
            ++found;
        }
        return found == def.num_rows;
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
        case MDB_DATETIME: {
            const QDateTime when =
                QDateTime::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            ok = when.isValid();
            return QVariant(when);
        }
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
    std::vector<Bound> bound(size_t(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        qsizetype i = 0; // Jet matches names in any case
        while (i < names.size() && names[i].compare(columns[c], Qt::CaseInsensitive) != 0)
            ++i;
        if (i == names.size())
            throw Error(QStringLiteral("报名数据库的数据表 %1 缺少字段 %2，不能导入。").arg(table, columns[c]),
                        QStringLiteral("错误"));
        Bound& b = bound[size_t(c)];
        b.type = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, guint(i)))->col_type;
        mdb_bind_column(def.get(), int(i) + 1, b.buffer.data(), &b.length);
    }

    std::vector<QVariantList> rows;
    const bool complete = Handle::scan(*def, [&] {
        QVariantList row;
        row.reserve(columns.size());
        for (const Bound& b : bound) {
            bool ok = true;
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
