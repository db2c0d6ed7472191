#pragma once

#include "core/results/ResultEntry.h"
#include "core/timing/ResultFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class Db;

// Why a result line waits for the operator instead of going in.
enum class ReviewReason {
    UnknownEvent,   // the file's event is not an event of the meet with times
    UnknownHeat,    // the event has no such heat
    Unreadable,     // the line's place code or time cannot be read
    UnknownNumber,  // no entry of the event has the ID
    SharedNumber,   // several entries of the event have it
    OtherHeat,      // the entrant runs in another heat
    LaneDiffers,    // the file's lane is not the drawn one
    Repeated,       // two lines name one entrant
    MarkDoesNotFit, // the time does not fit the event's mark form
    ChangesStored,  // the entry already holds a different mark or status
};

// A line of the file as it stands against the heat's entries.
struct HeatLine {
    int line = 0; // in the file
    QString id;
    QString name;     // as the file gives it
    QString incoming; // the mark as stored, or the status caption
    QString stored;   // what the entry holds now (mark and status captions)
    int entryId = 0;  // the matched entry; 0 when none
    std::optional<ReviewReason> reason;
    QString why; // the operator's reading of the reason
    // What entering the line writes; none when nothing can be entered.
    std::optional<ResultDraft> draft;
};

// A result file read against the database: the lines that go in at once,
// those that wait for review, and those that change nothing.
struct HeatReading {
    HeatHeader header;
    int eventId = 0; // 0 when the file names no event of ours
    QString eventTitle;
    QString encoding;
    QList<HeatLine> clean;
    QList<HeatLine> review;
    int unchanged = 0; // lines the entry already holds as they are
    int noMark = 0;    // lines without a mark or a status
    int entered = 0;   // lines written by enterHeat
};

struct HeatImportOptions {
    std::optional<int> meetId; // only the events of this meet are matched
    bool overwrite = false;    // a line changing a stored mark or status goes in too
};

// Matches the file's lines to the entries of its event (the meet event whose
// key is the file's event number) and heat (RunGroup): by the ID (the
// athlete's number, or the unit's in a team event), then checked against the
// lane. A line goes in at once only when it names one entrant of the heat,
// in its drawn lane (where both give one), once in the file, with a time
// that fits the event's mark form, and the entry holds no mark or status
// yet. Everything else waits for review, naming why. A time becomes a
// mark by timedMark; DNS is "弃权", DNF "中退", a code holding Q "犯规".
// Reads only.
HeatReading readHeat(Db& db, const ResultFile& file, const HeatImportOptions& options = {});

// readHeat and entering its clean lines (with overwrite also the lines that
// change a stored mark or status), and the heat's wind, in one transaction
// through saveResults. Returns the reading, the lines entered moved from
// review to clean.
HeatReading enterHeat(Db& db, const ResultFile& file, const HeatImportOptions& options = {});

// Enters a line the operator accepted from review, through saveResults and
// its checks. Refuses a line that names nothing to enter.
void acceptHeatLine(Db& db, int eventId, const HeatLine& line);

// The file's bytes read as a result file; refuses an unreadable file with
// the reason, naming the file.
ResultFile readResultFile(const QString& path);

} // namespace velmora
