#pragma once

#include "core/report/Report.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora {

class Db;

// One cell of the posting sheet: a place or a lane with its entrants.
struct PostingCell {
    QString heading; // "第 3 名" or "第 4 道"
    QString names;   // each entrant's name and "[" unit "]"; a team only its unit
    QString mark;    // as posted, flagged when it broke a record
};

// What the head of the sheet says.
struct PostingSheetHead {
    QString meetName;
    QString title; // the event title and "成绩排名表" or "第" heat "组成绩表"
    QString recordUnit;
    QString winds; // the wind line of the heat, or of every heat; empty for none
};

// Places 1 to N of the event, one cell each: tied entrants share their
// place's cell under the mark of the first of them; a place nobody holds
// stays empty. Non-starters and fouled entrants hold no place here.
std::vector<PostingCell> placeCells(Db& db, int eventId, int places);

// The entrants of one heat by lane (lanes as numbers), non-starters and
// fouls marked.
std::vector<PostingCell> heatCells(Db& db, int eventId, const QString& heat);

QString placesTitle(const QString& eventTitle);
QString heatTitle(const QString& eventTitle, const QString& heat);

// On A4 portrait: the head, then the cells eight across.
report::Report postingSheetReport(const PostingSheetHead& head, const std::vector<PostingCell>& cells,
                                  const QDateTime& printed);

} // namespace velmora
