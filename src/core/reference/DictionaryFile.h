#pragma once

#include "core/reference/CombinedDefinitions.h"
#include "core/reference/DictionaryCommands.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// A dictionary file: text, one event a line, fields separated by
// commas (no quoting), after a header line naming the columns below. Blank
// lines and lines starting with "#" are skipped.
//
//   类别       径赛 | 田赛 | 游泳
//   组别       any text
//   项目名称   required
//   性别       男子 | 女子 | 混合
//   团体, 全能 是 | 否
//   成绩单位   one of the five record units
//   排序       从小到大排序 | 从大到小排序; empty: the unit's direction
//   大会纪录   the standing record in the unit's form; empty: the unit's placeholder
//   所属单位, 保持者  the record holder's unit and name
//   纪录时间   yyyy-MM-dd or empty
//   全能分项   a combined event's components in order, separated by ";",
//              each 名称/成绩单位 or 名称/成绩单位/评分标准; without a
//              standard the name must be one of the 27 scoring standards
//   备注       any text
QStringList dictionaryFileColumns();

struct DictionaryFileEvent {
    int line = 0; // where it stands in the file, for messages
    DictionaryEventDraft event;
    QList<CombinedComponentDraft> components; // setItemsId left 0
};

// Every event of the file, or an Error naming the first malformed line
// ("第N行：…").
QList<DictionaryFileEvent> parseDictionaryFile(const QString& text);

} // namespace velmora
