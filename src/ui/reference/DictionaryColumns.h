/*
 * Gives the columns for picking dictionary events, each pairing a record field with its column
 * title. The list order is the order the columns are shown in.
 */
#pragma once

#include "ui/grid/RecordSetModel.h"

namespace velmora {

// The columns under which the dictionary events are picked from.
inline QList<GridColumn> dictionaryPickColumns()
{
    return {{QStringLiteral("Kind"), QStringLiteral("类别")},
            {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
            {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
            {QStringLiteral("Sex"), QStringLiteral("性别")},
            {QStringLiteral("IsTeam"), QStringLiteral("团体")},
            {QStringLiteral("IsAlmightiness"), QStringLiteral("全能")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
            {QStringLiteral("Remark"), QStringLiteral("备注")}};
}

} // namespace velmora
