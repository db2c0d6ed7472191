#pragma once

#include <QStringList>

namespace velmora {

class Db;

// The team list ("代表队名单") of a meet, one line of text an element: the
// heading, then for every unit with entries in the meet (in SchoolNO order)
// an empty line, its name and short name, its officials, its number of
// competing athletes, and per sex and age group of the meet's events the
// names of its athletes entered in that age group ("√" marks a sportsman),
// eight a line. Only athletes whose number stands in CS are named, in CS
// order. With no unit entered the text is the meet's name alone. Refuses an
// unknown meet.
QStringList teamList(Db& db, int gameId);

} // namespace velmora
