#include "core/reference/Meets.h"

#include "core/Error.h"

namespace velmora {

namespace {

const QString kRequired = QStringLiteral("标有红色星号的项目必填，谢谢合作！");
const QString kDateOrder = QStringLiteral("开幕日期不能在闭幕日期之后！");

// Limits land in integer columns; text there would be refused by one backend
// and stored as text by the other.
int limitValue(const QString& label, const QString& typed)
{
    bool whole = false;
    const int value = typed.trimmed().toInt(&whole);
    if (!whole || value < 0)
        throw Error(QStringLiteral("%1必须是不小于0的整数！").arg(label));
    return value;
}

} // namespace

QStringList meetStatusNames()
{
    return {QStringLiteral("举行中"), QStringLiteral("举行完毕")};
}

MeetLimits checkMeet(const MeetInput& meet)
{
    for (const QString* required : {&meet.name, &meet.limit1, &meet.limit2, &meet.limit3})
        if (required->trimmed().isEmpty())
            throw Error(kRequired);
    const MeetLimits limits{limitValue(QStringLiteral("每项限报"), meet.limit1),
                            limitValue(QStringLiteral("每人限报"), meet.limit2),
                            limitValue(QStringLiteral("每组别限报"), meet.limit3)};
    if (meet.fromDate.isValid() && meet.toDate.isValid() && meet.fromDate > meet.toDate)
        throw Error(kDateOrder);
    return limits;
}

} // namespace velmora
