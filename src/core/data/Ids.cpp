/*
 * Hands out keys from per-table counters in SysParameter. Each counter row, found by a table's
 * one-letter Mark, holds TheNumber (the next key) and Distance (the step between keys). reserve
 * advances a counter by steps times Distance in a single UPDATE … RETURNING and returns the old
 * value, refusing once the counter would pass the 32-bit maximum. The allocate functions build on
 * reserve, while resynchronise, setNext and peekNext read or set counters directly. Every
 * statement runs through the caller's Db, inside whatever transaction it has open.
 */
#include "core/data/Ids.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"

namespace velmora {

const RecordTarget& counter(QChar mark)
{
    // The mark is upper-cased before comparison, so 'b' also finds Game.
    for (const RecordTarget& t : tables::all())
        if (t.keyMark == mark.toUpper())
            return t;
    throw Error(QStringLiteral("未知的编号标记：%1（应为 A 到 L）").arg(mark));
}

namespace Ids {

namespace {

// This is the largest signed 32-bit value, 2^31 − 1.
constexpr qint64 kLargestKey = 2147483647;

[[noreturn]] void missingCounter(const RecordTarget& t)
{
    throw Error(QStringLiteral("编号计数器 %1（%2）不存在，请先初始化数据库。").arg(t.keyMark).arg(t.table));
}

// Worked example: TheNumber=100, Distance=2, steps=3. The check 100 <= 2147483647−6 holds,
// TheNumber becomes 106, and RETURNING gives 106−6 = 100, so the keys are 100, 102 and 104.
int reserve(Db& db, QChar mark, int steps)
{
    const RecordTarget& t = counter(mark);
    // Keys are 32-bit in every table: a counter that would pass the largest
    // one stops instead of wrapping round to negative keys.
    const QVariant first =
        db.scalar(QStringLiteral("UPDATE SysParameter SET TheNumber=TheNumber+Distance*? "
                                 "WHERE Mark=? AND TheNumber<=?-Distance*? "
                                 "RETURNING TheNumber-Distance*? AS FirstKey"),
                  {steps, QString(t.keyMark), kLargestKey, steps, steps});
    // No row was updated: either the mark has no counter row, or the next step would pass
    // kLargestKey. The existence check tells these two cases apart.
    if (first.isNull()) {
        if (!db.exists(QStringLiteral("SELECT Mark FROM SysParameter WHERE Mark=?"), {QString(t.keyMark)}))
            missingCounter(t);
        throw Error(QStringLiteral("编号计数器 %1（%2）已用尽，无法再分配编号。").arg(t.keyMark).arg(t.table));
    }
    return first.toInt();
}

} // namespace

int allocate(Db& db, QChar mark)
{
    return reserve(db, mark, 1);
}

int allocateBlock(Db& db, QChar mark, int count)
{
    // A zero or negative count would leave the counter where it is or move it back, so it is
    // refused.
    if (count < 1)
        throw Error(QStringLiteral("分配编号的数量必须大于0。"));
    return reserve(db, mark, count);
}

QList<int> allocateKeys(Db& db, QChar mark, int count)
{
    QList<int> keys;
    // Returns before allocateBlock, which would refuse a count of 0. A negative count still
    // reaches allocateBlock and is refused there.
    if (count == 0)
        return keys;
    const int first = allocateBlock(db, mark, count);
    // Distance is read after the block is reserved, and the keys are first, first+Distance, and so
    // on.
    const int distance =
        db.scalar(QStringLiteral("SELECT Distance FROM SysParameter WHERE Mark=?"), {QString(mark)})
            .toInt();
    for (int i = 0; i < count; ++i)
        keys << first + i * distance;
    return keys;
}

void resynchronise(Db& db)
{
    // The new value is the larger of max key + 1 and the current value. With max 57, a counter at
    // 40 becomes 58 and a counter at 90 stays at 90. An empty table counts as max 0.
    for (const RecordTarget& t : tables::all())
        db.exec(QStringLiteral("UPDATE SysParameter SET TheNumber=(SELECT CASE WHEN "
                               "COALESCE(MAX(%1),0)+1>SysParameter.TheNumber THEN COALESCE(MAX(%1),0)+1 "
                               "ELSE SysParameter.TheNumber END FROM %2) WHERE Mark=?")
                    .arg(t.keyColumn, t.table),
                {QString(t.keyMark)});
}

void setNext(Db& db, QChar mark, int next)
{
    const RecordTarget& t = counter(mark);
    // Zero affected rows means there is no counter row for this mark.
    if (db.exec(QStringLiteral("UPDATE SysParameter SET TheNumber=? WHERE Mark=?"),
                {next, QString(t.keyMark)})
        == 0)
        missingCounter(t);
}

int peekNext(Db& db, QChar mark)
{
    const RecordTarget& t = counter(mark);
    const QVariant v =
        db.scalar(QStringLiteral("SELECT TheNumber FROM SysParameter WHERE Mark=?"), {QString(t.keyMark)});
    // A null value means no counter row was found for this mark.
    if (v.isNull())
        missingCounter(t);
    return v.toInt();
}

} // namespace Ids
} // namespace velmora
