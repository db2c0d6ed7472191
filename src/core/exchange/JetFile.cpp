#include "core/exchange/JetFile.h"

#include "core/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <mdbtools.h>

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
    return Error(QStringLiteral("无法打开报名数据库：") + shown(path), QStringLiteral("提示"),
                 detail);
}

Error damaged(const QString& table)
{
    return Error(QStringLiteral("报名数据库已损坏，无法读取数据表 ") + table);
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

} // namespace

struct JetFile::Handle {
    QString path;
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
    // definition pages inside the file, each met once: libmdb follows the
    // chain without looking.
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

    // The row count the catalogue's definition states.
    guint catalogRows()
    {
        const QByteArray bytes = page(CatalogPage);
        const int offset = pageSize == 2048 ? 12 : 16;
        return bytes.isEmpty() ? 0 : guint(mdb_get_int32(const_cast<char*>(bytes.constData()), offset));
    }

    MdbCatalogEntry* entry(const QString& table) const
    {
        for (guint i = 0; mdb->catalog && i < mdb->catalog->len; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)
                && QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return nullptr;
    }

    // The table with its columns read; Error when it is missing or damaged.
    TablePtr table(const QString& name)
    {
        MdbCatalogEntry* found = entry(name);
        if (!found)
            throw Error(QStringLiteral("报名数据库缺少数据表 ") + name);
        if (!soundDefinition(qint64(found->table_pg)))
            throw damaged(name);
        TablePtr def(mdb_read_table(found));
        if (!def || !soundUsageMap(*def) || !mdb_read_columns(def.get()))
            throw damaged(name);
        return def;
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
    h.path = path;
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
    // The catalogue lists every object: when libmdb finds fewer than its
    // definition counts, catalogue pages were missing or unreadable.
    const GPtrArray* catalog = mdb_read_catalog(h.mdb, MDB_ANY);
    if (!catalog || catalog->len != h.catalogRows())
        throw cannotOpen(path, QStringLiteral("目录页已损坏"));
}

JetFile::~JetFile() = default;

QStringList JetFile::tables() const
{
    QStringList names;
    GPtrArray* catalog = handle_->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

QStringList JetFile::columns(const QString& table) const
{
    const TablePtr def = handle_->table(table);
    QStringList names;
    for (guint i = 0; i < def->columns->len; ++i)
        names << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i))->name);
    return names;
}

namespace {

// One requested column bound to its buffer.
struct Bound {
    int type = 0;
    std::vector<char> buffer = std::vector<char>(BindSize + 1);
    int length = 0;
};

// A bound value in the type the header promises; an invalid QVariant when
// the text libmdb gave cannot be what the column holds.
QVariant typed(QStringDecoder& decoder, const Bound& b, bool& ok)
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
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(bytes),
                                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ok = when.isValid();
        return QVariant(when);
    }
    case MDB_TEXT:
    case MDB_MEMO:
        decoder.resetState();
        return QVariant(QString(decoder.decode(QByteArrayView(b.buffer.data(), b.length))));
    default:
        return QVariant(bytes);
    }
}

} // namespace

std::vector<QVariantList> JetFile::rows(const QString& table, const QStringList& columns) const
{
    Handle& h = *handle_;
    const TablePtr def = h.table(table);
    std::vector<Bound> bound(size_t(columns.size()));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        int number = 0;
        for (guint i = 0; i < def->columns->len && number == 0; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
            if (QString::fromUtf8(column->name).compare(columns[c], Qt::CaseInsensitive) == 0) {
                number = int(i) + 1;
                bound[size_t(c)].type = column->col_type;
            }
        }
        if (number == 0)
            throw Error(QStringLiteral("报名数据库的数据表 %1 缺少字段 %2").arg(table, columns[c]));
        mdb_bind_column(def.get(), number, bound[size_t(c)].buffer.data(), &bound[size_t(c)].length);
    }

    std::vector<QVariantList> rows;
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        QVariantList row;
        row.reserve(columns.size());
        for (const Bound& b : bound) {
            bool ok = true;
            row << typed(h.decoder, b, ok);
            if (!ok)
                throw damaged(table);
        }
        rows.push_back(std::move(row));
    }
    // Jet keeps the row count in the definition: fewer rows read means data
    // pages were missing or unreadable.
    if (rows.size() != def->num_rows)
        throw damaged(table);
    return rows;
}

} // namespace velmora
