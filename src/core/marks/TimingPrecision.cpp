/*
 * Gives each time unit a tenths mask and a hundredths mask. It answers single lookups and rewrites
 * the masks of every time event of a meet in one transaction.
 */
#include "core/marks/TimingPrecision.h"

#include "core/data/Db.h"
#include "core/marks/RecordUnits.h"

namespace velmora {

namespace {

struct TimeMasks {
    QStringView unit;
    QStringView tenths;
    QStringView hundredths;
};

// Seconds, minutes and hours masks differ between precisions only in the last group: one decimal
// for tenths, two for hundredths.
constexpr TimeMasks kTimeMasks[] = {
    {unit::Seconds, u"!90.0;1;_", u"!90.00;1;_"},
    {unit::Minutes, u"!90:00.0;1;_", u"!90:00.00;1;_"},
    {unit::Hours, u"!90:00:00.0;1;_", u"!90:00:00.00;1;_"},
};

QString maskOf(const TimeMasks& masks, TimingPrecision precision)
{
    return (precision == TimingPrecision::HandTenths ? masks.tenths : masks.hundredths).toString();
}

} // namespace

QString timeMask(const QString& recordUnit, TimingPrecision precision)
{
    for (const TimeMasks& m : kTimeMasks)
        if (m.unit == recordUnit)
            return maskOf(m, precision);
    return {};
}

QString setTimingPrecision(Db& db, int gameId, TimingPrecision precision)
{
    Transaction tx(db);
    // Three updates, one per time unit, are committed together; metres and score rows match none
    // of them.
    for (const TimeMasks& m : kTimeMasks)
        db.exec(QStringLiteral("UPDATE GameItems SET MaskString=? WHERE RecordUnit=? AND GameID=?"),
                {maskOf(m, precision), m.unit.toString(), gameId});
    tx.commit();
    return precision == TimingPrecision::HandTenths
               ? QStringLiteral("已经设置成为手动十分一秒形式,比赛成绩输入的时候会格式化!")
               : QStringLiteral("已经设置成为电计百分一秒形式,比赛成绩输入的时候会格式化!");
}

} // namespace velmora
