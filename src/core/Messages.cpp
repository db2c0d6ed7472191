/*
 * Returns the fixed operator texts shared by several commands and windows, so one wording is kept
 * in one place. The texts that name a record fill in its integer id, and statementFailed wraps a
 * database server's message.
 */
#include "core/Messages.h"

namespace velmora::messages {

QString caption() { return QStringLiteral("提示"); }
QString requiredFields() { return QStringLiteral("标有红色星号的项目必填，谢谢合作！"); }
QString confirmDelete() { return QStringLiteral("确认删除吗?"); }
QString entryGone() { return QStringLiteral("该报名记录已不存在，请刷新后再试。"); }
QString rowGone() { return QStringLiteral("该记录已不存在，可能已被其他用户删除，请刷新。"); }
QString sessionGone() { return QStringLiteral("该场次已不存在。"); }
QString athleteMissing() { return QStringLiteral("运动员不存在。"); }
QString unitMissing() { return QStringLiteral("单位不存在。"); }
QString teamEventTakesUnits() { return QStringLiteral("团体项目只能以单位报名。"); }
QString singleEventTakesAthletes() { return QStringLiteral("个人项目只能以运动员报名。"); }

QString meetMissing(int gameId)
{
    return QStringLiteral("编号为 %1 的运动会不存在。").arg(gameId);
}

QString meetEventMissing(int gameItemsId)
{
    return QStringLiteral("比赛项目 %1 不存在。").arg(gameItemsId);
}

QString dictionaryEventMissing(int setItemsId)
{
    return QStringLiteral("竞赛项目 %1 不存在。").arg(setItemsId);
}

// The server text is trimmed first, so any leading or trailing whitespace or newlines in it do not
// end up inside the operator's message.
QString statementFailed(const QString& serverText)
{
    return QStringLiteral("数据库执行出错：%1").arg(serverText.trimmed());
}

} // namespace velmora::messages
