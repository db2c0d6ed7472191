#pragma once

#include "core/data/ListQuery.h"

#include <QString>

#include <vector>

namespace velmora {

class Db;

// The three judges' sheets printed for one meet event.
enum class RecordSheetKind {
    Height,   // vertical jumps: twelve heights of three attempts
    Distance, // horizontal jumps and throws: six rounds
    Fun,      // fun events: three marks, one line per competitor or team member
};

// What the head of a sheet says about its event.
struct RecordSheetHeader {
    QString meetName;
    QString event;    // age group, sex and event name run together
    QString time;     // the event's date and time
    QString bestMark; // the standing record, its empty fillers as "----"
};

// One ruled line of a sheet.
struct RecordSheetLine {
    QString bib; // empty on fun cards
    QString name;
    QString unit; // the unit's short name
};

struct RecordSheet {
    RecordSheetHeader header;
    std::vector<RecordSheetLine> lines;
};

// Every event of the meet, as the sheet windows list them.
ListQuery recordSheetEventsQuery(int meetId);

// The standing record as the sheet prints it: the empty-record fillers of
// the mark formats, wherever they occur in the text, become "----".
QString printedRecord(const QString& record);

// The sheet of an event, its lines in the order of competition (heat, then
// lane, as numbers; a heat or lane that is no number counts as 0). Height
// and distance sheets list the entries with an athlete; fun cards list
// every entry, or each member of a team event's entries. Refuses an
// unknown event, and with "该项目没有参赛运动员" when nobody is listed.
RecordSheet recordSheet(Db& db, int eventId, RecordSheetKind kind, const QString& meetName);

} // namespace velmora
