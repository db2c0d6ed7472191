/*
 * Turns the next-round window's typed text into checked NextRoundSettings, and computes the
 * window's starting values from the source event and the session defaults. Each conversion raises
 * Error with a message naming the field before anything is written.
 */
#include "core/scheduling/NextRoundInput.h"

#include "core/Error.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEvent.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

namespace {

int typedNumber(const QString& text, const QString& field)
{
    bool ok = false;
    // Base 10 after trimming, so surrounding spaces pass and any other character fails.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw Error(QStringLiteral("%1“%2”不是有效的整数。").arg(field, text));
    return value;
}

int typedCount(const QString& text, const QString& field, int minimum, int maximum)
{
    const int value = typedNumber(text, field);
    // Both bounds are inclusive: places accepts 0 through kMostPlaces.
    if (value < minimum)
        throw Error(QStringLiteral("%1不能小于%2。").arg(field).arg(minimum));
    if (value > maximum)
        throw Error(QStringLiteral("%1不能大于%2。").arg(field).arg(maximum));
    return value;
}

QTime typedTime(const QString& text)
{
    // The time mask leaves a blank for an hour typed with one digit.
    const QString t = text.trimmed().replace(QLatin1Char('_'), QString());
    // H accepts one or two hour digits, so "9:30" and "09:30" both parse once the mask's
    // underscores are gone.
    const QTime time = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!time.isValid())
        throw Error(QStringLiteral("比赛时间“%1”不是有效的时间。").arg(text));
    return time;
}

} // namespace

QString nextRoundName(const QString& sourceName)
{
    return QString(sourceName).remove(QStringLiteral("预赛")) + QStringLiteral("决赛");
}

NextRoundDefaults nextRoundDefaults(Db& db, const SessionContext& session, int sourceEventId)
{
    const MeetEvent source = loadMeetEvent(db, sourceEventId);
    NextRoundDefaults d;
    d.ageGroup = source.ageGroup;
    d.sex = source.sex;
    d.name = nextRoundName(source.playItem);
    d.lanes = session.DefaultRunWay;
    d.places = session.DefaultConfig;
    // A missing or negative DefaultConfig gives 0 qualifiers, while places keeps the raw optional.
    d.qualifiers = qMax(0, session.DefaultConfig.value_or(0));
    // Empty text when the source has no order index.
    d.orderIndex = source.orderIndex ? QString::number(*source.orderIndex) : QString();
    return d;
}

int sourceMeetId(Db& db, int sourceEventId)
{
    return loadMeetEvent(db, sourceEventId).meetId;
}

NextRoundSettings nextRoundSettings(const NextRoundInput& input)
{
    NextRoundSettings s;
    s.sourceEventId = input.sourceEventId;
    // Checks run in field order and the first failure raises; the order index is converted but not
    // range-checked.
    if (input.qualifiers < 0)
        throw Error(QStringLiteral("进入复/决赛的人数不能小于0。"));
    s.qualifiers = input.qualifiers;
    s.name = input.name.trimmed();
    if (s.name.isEmpty())
        throw Error(QStringLiteral("请输入项目名称。"));
    if (!input.date.isValid())
        throw Error(QStringLiteral("请设定比赛日期。"));
    s.runDate = QDateTime(input.date, typedTime(input.time));
    s.lanes = typedCount(input.lanes, QStringLiteral("赛道数目"), 1, kMostLanes);
    s.places = typedCount(input.places, QStringLiteral("奖励名次"), 0, kMostPlaces);
    s.orderIndex = typedNumber(input.orderIndex, QStringLiteral("显示次序"));
    s.pointsEvent = input.pointsEvent;
    return s;
}

} // namespace velmora
