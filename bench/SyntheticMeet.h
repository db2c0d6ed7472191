#pragma once

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace velmora {

class Db;

// Size of a synthetic meet; the default is a large district meet.
struct MeetSize {
    int units = 200;
    int athletes = 6000;
    int events = 300;
    int entries = 15000;

    // The default meet times scale: units, athletes, events and entries alike.
    static MeetSize scaled(int scale);
};

// Reads "--scale=N" (1 unless given) out of a bench program's arguments,
// before the benchmark library sees them; requestedMeetSize() then gives
// the default meet times N.
void takeScaleArgument(int& argc, char** argv);
MeetSize requestedMeetSize();

struct SyntheticMeet {
    int gameId = 0;
    int firstEventId = 0;
    int firstUnitId = 0;
};

// Writes one open meet with its units, athletes, events and individual
// entries, in one transaction, keys taken from the counters.
SyntheticMeet generateSyntheticMeet(Db& db, const MeetSize& size = {});

// The rows such a meet consists of, table by table in the order they are
// written, under the given keys (each "first" key starts a block).
struct SyntheticKeys {
    int game = 0;
    int firstUnit = 0;
    int firstAthlete = 0;
    int firstEvent = 0;
    int firstEntry = 0;
};
struct SyntheticTable {
    QString name;
    QStringList columns;
    std::vector<QVariantList> rows;
};
std::vector<SyntheticTable> syntheticMeetRows(const MeetSize& size, const SyntheticKeys& keys);

// The two halves of generating, for a benchmark that times them apart from
// building the rows: the meet's key blocks taken from the counters, and the
// rows written through the program's bulk inserts. Both run in the caller's
// transaction.
SyntheticKeys allocateSyntheticKeys(Db& db, const MeetSize& size);
void writeSyntheticTables(Db& db, std::vector<SyntheticTable> tables);

} // namespace velmora
