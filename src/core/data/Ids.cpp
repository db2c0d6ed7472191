#include "core/data/Ids.h"

#include "core/Error.h"
#include "core/data/Db.h"

namespace velmora {

const std::vector<CounterDef>& counters()
{
    static const std::vector<CounterDef> list = {
        {QLatin1Char('A'), QStringLiteral("SetItems"), QStringLiteral("SetItemsID")},
        {QLatin1Char('B'), QStringLiteral("Game"), QStringLiteral("GameID")},
        {QLatin1Char('C'), QStringLiteral("SetAlmightinessItems"),
         QStringLiteral("SetAlmightinessItemsID")},
        {QLatin1Char('D'), QStringLiteral("School"), QStringLiteral("SchoolID")},
        {QLatin1Char('E'), QStringLiteral("Player"), QStringLiteral("PlayerID")},
        {QLatin1Char('F'), QStringLiteral("GameItems"), QStringLiteral("GameItemsID")},
        {QLatin1Char('G'), QStringLiteral("GameAlmightinessItems"),
         QStringLiteral("GameAlmightinessItemsID")},
        {QLatin1Char('H'), QStringLiteral("Pay"), QStringLiteral("PayID")},
        {QLatin1Char('I'), QStringLiteral("GameUnit"), QStringLiteral("GameUnitID")},
        {QLatin1Char('J'), QStringLiteral("GameUnitPlayer"), QStringLiteral("GameUnitPlayerID")},
        {QLatin1Char('K'), QStringLiteral("GameUnitAlmightiness"),
         QStringLiteral("GameUnitAlmightinessID")},
        {QLatin1Char('L'), QStringLiteral("Scene"), QStringLiteral("SceneID")},
    };
    return list;
}

const CounterDef& counter(QChar mark)
{
    for (const CounterDef& c : counters())
        if (c.mark == mark.toUpper())
            return c;
    throw Error(QStringLiteral("未知的编号标记：%1（应为 A 到 L）").arg(mark));
}

namespace Ids {

namespace {

[[noreturn]] void missingCounter(const CounterDef& c)
{
    throw Error(QStringLiteral("编号计数器 %1（%2）不存在，请先初始化数据库。").arg(c.mark).arg(c.table));
}

int reserve(Db& db, QChar mark, int steps)
{
    const CounterDef& c = counter(mark);
    const QVariant first =
        db.scalar(QStringLiteral("UPDATE SysParameter SET TheNumber=TheNumber+Distance*? "
                                 "WHERE Mark=? RETURNING TheNumber-Distance*? AS FirstKey"),
                  {steps, QString(c.mark), steps});
    if (first.isNull())
        missingCounter(c);
    return first.toInt();
}

} // namespace

int allocate(Db& db, QChar mark)
{
    return reserve(db, mark, 1);
}

int allocateBlock(Db& db, QChar mark, int count)
{
    if (count < 1)
        throw Error(QStringLiteral("分配编号的数量必须大于0。"));
    return reserve(db, mark, count);
}

void resynchronise(Db& db)
{
    for (const CounterDef& c : counters())
        db.exec(QStringLiteral("UPDATE SysParameter SET TheNumber=(SELECT COALESCE(MAX(%1),0)+1 "
                               "FROM %2) WHERE Mark=?")
                    .arg(c.keyColumn, c.table),
                {QString(c.mark)});
}

void setNext(Db& db, QChar mark, int next)
{
    const CounterDef& c = counter(mark);
    if (db.exec(QStringLiteral("UPDATE SysParameter SET TheNumber=? WHERE Mark=?"),
                {next, QString(c.mark)})
        == 0)
        missingCounter(c);
}

int peekNext(Db& db, QChar mark)
{
    const CounterDef& c = counter(mark);
    const QVariant v =
        db.scalar(QStringLiteral("SELECT TheNumber FROM SysParameter WHERE Mark=?"), {QString(c.mark)});
    if (v.isNull())
        missingCounter(c);
    return v.toInt();
}

} // namespace Ids
} // namespace velmora
