#pragma once

#include <QString>

// Operator messages that several commands and windows show, written once.
namespace velmora::messages {

QString caption();              // "提示"
QString requiredFields();       // "标有红色星号的项目必填，谢谢合作！"
QString confirmDelete();        // "确认删除吗?"
QString entryGone();            // "该报名记录已不存在，请刷新后再试。"
QString rowGone();              // "该记录已不存在，可能已被其他用户删除，请刷新。"
QString sessionGone();          // "该场次已不存在。"
QString athleteMissing();       // "运动员不存在。"
QString unitMissing();          // "单位不存在。"
QString teamEventTakesUnits();  // "团体项目只能以单位报名。"
QString singleEventTakesAthletes(); // "个人项目只能以运动员报名。"
QString meetMissing(int gameId);                // "编号为 N 的运动会不存在。"
QString meetEventMissing(int gameItemsId);      // "比赛项目 N 不存在。"
QString dictionaryEventMissing(int setItemsId); // "竞赛项目 N 不存在。"
QString statementFailed(const QString& serverText); // "数据库执行出错：…"

} // namespace velmora::messages
