/*
 * Reads each table of a received entry database through ReceivedFile, in the fixed order of
 * receivedLayout(), and converts every value to its column's type before anything local is stored.
 * readTable asks the file for the layout's columns by name and converts each row with converted(),
 * which checks text against the local column widths from the schema. It also rejects a repeated
 * key. Any value that does not convert throws an Error naming the table, row and column, and a
 * file whose Game table has no rows is rejected as the wrong kind of file.
 */
#include "core/exchange/ReceivedEntries.h"

#include "core/Error.h"
#include "core/data/DateText.h"
#include "core/data/Schema.h"
#include "core/exchange/ReceivedFile.h"

#include <QDateTime>
#include <climits>
#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>

namespace velmora {

namespace {

using T = ReceivedType;

const QString kWrongFile = QStringLiteral("不是Kestrav网的报名数据库，不能导入");

// The row number is 1-based, counted in the order the file returns the rows.
Error badValue(const ReceivedTableLayout& table, int row, const ReceivedColumn& column, const QString& what)
{
    return Error(QStringLiteral("报名数据库的数据表 %1 第 %2 行的字段 %3 %4，不能导入。")
                     .arg(table.file)
                     .arg(row)
                     .arg(column.file, what),
                 QStringLiteral("错误"));
}

// Int and LongLong pass through. A double passes only without a fraction, so 12.0 gives 12 and
// 12.5 gives none. Anything else is parsed as trimmed text, so " 42 " gives 42.
std::optional<qlonglong> wholeNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == double(qlonglong(d)))
            return qlonglong(d);
        return std::nullopt;
    }
    default: {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qlonglong>(n) : std::nullopt;
    }
    }
}

// Trimmed text is matched case-insensitively against both lists. Here "-1" means yes and empty
// text means no, while anything else, such as "2", gives none, so the caller can fail the row.
std::optional<bool> yesNo(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed();
    static const QStringList yes{"1", "-1", "true", "yes", "是", "√"};
    static const QStringList no{"", "0", "false", "no", "否"};
    if (yes.contains(text, Qt::CaseInsensitive))
        return true;
    if (no.contains(text, Qt::CaseInsensitive))
        return false;
    return std::nullopt;
}

// Tries, in order: a driver date-time, the program's own date text, an ISO date-time, then an ISO
// date at midnight. An invalid result means none of them matched.
QDateTime dateTime(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return fromDriverDateTime(v.toDateTime());
    const QString text = v.toString().trimmed();
    QDateTime parsed = fromDateText(text);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    return parsed;
}

// How many characters the local column of each received column holds.
std::vector<int> localWidths(const ReceivedTableLayout& table)
{
    std::vector<int> widths;
    for (const ReceivedColumn& received : table.columns) {
        // The width is 255 when the local table has no column of that name (compared
        // case-insensitively) or gives it no positive width.
        int width = 255;
        for (const ColumnDef& c : schemaTable(table.local).columns)
            if (c.name.compare(received.local, Qt::CaseInsensitive) == 0 && c.width > 0)
                width = c.width;
        widths.push_back(width);
    }
    return widths;
}

// Empty means null, or a string that is blank after trimming. A Key must be present, while an
// empty Number becomes null, and both must fit in an int, so 3000000000 fails. A null YesNo
// becomes 0 and the rest are stored as 1 or 0. Text keeps its spacing and fails only when longer
// than the width, for example 256 characters against the default 255.
QVariant converted(const ReceivedTableLayout& table, int row, const ReceivedColumn& column, int width,
                   const QVariant& v)
{
    const auto empty = [&] {
        return v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
    };
    switch (column.type) {
    case T::Key:
    case T::Number: {
        if (empty()) {
            if (column.type == T::Key)
                throw badValue(table, row, column, QStringLiteral("是空的"));
            return QVariant();
        }
        const std::optional<qlonglong> n = wholeNumber(v);
        // The range is checked before narrowing, so int(*n) cannot wrap.
        if (!n || *n < INT_MIN || *n > INT_MAX)
            throw badValue(table, row, column, QStringLiteral("不是整数（%1）").arg(v.toString()));
        return int(*n);
    }
    case T::YesNo: {
        if (v.isNull())
            return 0;
        const std::optional<bool> b = yesNo(v);
        if (!b)
            throw badValue(table, row, column, QStringLiteral("不是“是/否”（%1）").arg(v.toString()));
        return *b ? 1 : 0;
    }
    case T::DateTime: {
        if (empty())
            return QVariant();
        const QDateTime d = dateTime(v);
        if (!d.isValid())
            throw badValue(table, row, column, QStringLiteral("不是日期（%1）").arg(v.toString()));
        return d;
    }
    case T::Text: {
        if (v.isNull())
            return QVariant();
        const QString text = v.toString();
        if (text.size() > width)
            throw badValue(table, row, column, QStringLiteral("超过 %1 个字符").arg(width));
        return text;
    }
    }
    // Reached only for a type value outside the listed cases; the value then passes through
    // unconverted.
    return v;
}

ReceivedRows readTable(const ReceivedFile& file, const ReceivedTableLayout& table)
{
    QStringList names;
    for (const ReceivedColumn& c : table.columns)
        names << c.file;
    const std::vector<int> widths = localWidths(table);
    ReceivedRows result{&table, {}};
    QSet<int> keys;
    int n = 0;
    // file.rows returns values in the order of names, so index i matches table.columns[i].
    // raw.value(i) gives a null QVariant for an index the row lacks.
    for (const QVariantList& raw : file.rows(table.file, names)) {
        ++n;
        QVariantList values;
        values.reserve(qsizetype(table.columns.size()));
        for (int i = 0; i < int(table.columns.size()); ++i)
            values << converted(table, n, table.columns[i], widths[i], raw.value(i));
        // The first column is the key, and converted() has already thrown for an empty or
        // non-integer key, so toInt here is exact.
        const int key = values.front().toInt();
        if (keys.contains(key))
            throw Error(QStringLiteral("报名数据库的数据表 %1 中编号 %2 重复，不能导入。").arg(table.file).arg(key),
                        QStringLiteral("错误"));
        keys.insert(key);
        result.rows.push_back(std::move(values));
    }
    return result;
}

} // namespace

// Each entry pairs a file table with a local table, then lists the file column, local column and
// type, with the key first. Some columns are renamed: SingleLimit fills Limit1, GameItemsID in
// GameUnit fills ItemID, and AgeGroup in Player fills Remark.
const std::vector<ReceivedTableLayout>& receivedLayout()
{
    static const std::vector<ReceivedTableLayout> layout{
        {"Game", "Game",
         {{"GameID", "GameID", T::Key}, {"GameName", "GameName", T::Text}, {"FromDate", "FromDate", T::DateTime},
          {"ToDate", "ToDate", T::DateTime}, {"SingleLimit", "Limit1", T::Number}, {"TeamLimit", "Limit2", T::Number}}},
        {"GameItems", "GameItems",
         {{"GameItemsID", "GameItemsID", T::Key}, {"GameID", "GameID", T::Number}, {"Kind", "Kind", T::Text},
          {"AgeGroup", "AgeGroup", T::Text}, {"PlayItem", "PlayItem", T::Text}, {"Sex", "Sex", T::Text},
          {"IsTeam", "IsTeam", T::YesNo}, {"IsAlmightiness", "IsAlmightiness", T::YesNo},
          {"RecordUnit", "RecordUnit", T::Text}, {"OrderType", "OrderType", T::YesNo},
          {"MaskString", "MaskString", T::Text}, {"DefaultValue", "DefaultValue", T::Text}}},
        {"GameUnit", "GameUnit",
         {{"GameUnitID", "GameUnitID", T::Key}, {"GameID", "GameID", T::Number}, {"SchoolID", "SchoolID", T::Number},
          {"PlayerID", "PlayerID", T::Number}, {"GameItemsID", "ItemID", T::Number},
          {"UnitName", "UnitName", T::Text}, {"CallRecord", "CallRecord", T::Text}}},
        {"Player", "Player",
         {{"PlayerID", "PlayerID", T::Key}, {"GameID", "GameID", T::Number}, {"SchoolID", "SchoolID", T::Number},
          {"PlayerNO", "PlayerNO", T::Text}, {"Name", "Name", T::Text}, {"Sex", "Sex", T::Text},
          {"Birth", "Birth", T::Text}, {"Height", "Height", T::Text}, {"Weight", "Weight", T::Text},
          {"IsSportMan", "IsSportMan", T::YesNo}, {"AgeGroup", "Remark", T::Text}}},
        {"School", "School",
         {{"SchoolID", "SchoolID", T::Key}, {"SchoolNO", "SchoolNO", T::Text}, {"FullName", "Name", T::Text},
          {"ShortName", "ShortName", T::Text}, {"Master", "Master", T::Text}, {"Contact", "Contact", T::Text},
          {"Phone", "Phone", T::Text}, {"Staff", "Remark", T::Text}}},
        {"GameUnitPlayer", "GameUnitPlayer",
         {{"GameUnitPlayerID", "GameUnitPlayerID", T::Key}, {"GameUnitID", "GameUnitID", T::Number},
          {"PlayerID", "PlayerID", T::Number}, {"PlayerName", "PlayerName", T::Text}}},
    };
    return layout;
}

// This is a linear search by local name, and it throws when that table was not read.
const ReceivedRows& ReceivedEntries::table(const QString& local) const
{
    for (const ReceivedRows& t : tables)
        if (t.layout->local == local)
            return t;
    throw Error(QStringLiteral("没有读取数据表 %1。").arg(local));
}

ReceivedRows& ReceivedEntries::table(const QString& local)
{
    // Reuses the const lookup; the object itself is non-const in this overload.
    return const_cast<ReceivedRows&>(std::as_const(*this).table(local));
}

ReceivedEntries readReceivedEntries(const QString& path)
{
    const ReceivedFile file(path);
    ReceivedEntries received;
    // Every table must read and convert before the caller changes anything. Game is first in the
    // layout, so a file with no meet fails before the other tables are scanned.
    for (const ReceivedTableLayout& table : receivedLayout()) {
        received.tables.push_back(readTable(file, table));
        if (table.local == QStringLiteral("Game") && received.tables.back().rows.empty())
            throw Error(kWrongFile, QStringLiteral("错误"));
    }
    return received;
}

} // namespace velmora
