#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Db;

// What goes to the timing computer: a session's timed events in the
// session's order, or the events named, in the order named; all of one meet.
struct StartFilesChoice {
    int meetId = 0;
    std::optional<int> sessionId;
    QList<int> eventIds;
};

// The three start files as text, lines ended CRLF:
// - lynx.evt: per heat "event,round,heat,name", then per entrant
//   ",ID,lane,name,,unit" in lane order (ID: the athlete's number, or the
//   unit's in a team event; the Chinese name in the last-name field, the
//   unit's short name as affiliation);
// - lynx.sch: "event,round,heat" per heat, in running order;
// - lynx.ppl: "ID,name,,unit" for every athlete of the meet.
// The event number is the meet event's key, which no later change moves;
// the round is 1, or the round the event is among the meet's events of its
// dictionary event, age group and sex (a next round is 2); the heat is the
// entries' RunGroup. Only timed events go (a session's others are left
// out); refuses an event named that is not timed or not of the meet, a
// session of another meet, an event with an entrant not yet in a heat, and
// a choice with no entrant.
struct StartFiles {
    QString events;   // lynx.evt
    QString schedule; // lynx.sch
    QString people;   // lynx.ppl
    int heats = 0;
    int entrants = 0;
};
StartFiles startFiles(Db& db, const StartFilesChoice& choice);

enum class StartFileEncoding { Gbk, Utf8 };

// Writes the start files into the folder (which must exist), replacing
// them whole, and returns their paths. In GBK (the default of Chinese
// Windows) a name GBK cannot hold is refused, naming it and the character,
// before any file is written; nothing is ever written as "?".
QStringList writeStartFiles(Db& db, const StartFilesChoice& choice, const QString& folder,
                            StartFileEncoding encoding);

// The encoding by its command-line word ("gbk", "utf-8"); none for another.
std::optional<StartFileEncoding> startFileEncodingNamed(const QString& word);

} // namespace velmora
