#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace velmora {

class Db;

// The members' names of every entry in the events, each entry's in row order.
std::map<int, QStringList> teamMembersOfEvents(Db& db, const QList<int>& eventIds);

// Names two to a line: "甲,乙\n丙,丁\n戊".
QString teamNamesText(const QStringList& names);

} // namespace velmora
