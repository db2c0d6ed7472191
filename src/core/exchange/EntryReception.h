#pragma once

#include "core/exchange/ExchangeProgress.h"

#include <QString>

namespace velmora {

class Db;
struct ReceivedEntries;

// What a reception replaces (every meet of the database) and what it brings.
struct ReceptionPlan {
    int localMeets = 0;
    int localEvents = 0;
    int localEntries = 0;
    int localAthletes = 0;
    int receivedMeets = 0;
    int receivedEvents = 0;
    int receivedEntries = 0;
    int receivedAthletes = 0;
    int receivedUnits = 0;
};

ReceptionPlan planReception(Db& db, const ReceivedEntries& received);
// The plan as the operator reads it before agreeing.
QString describe(const ReceptionPlan& plan);

// Replaces the meets, the event dictionary, the units and athletes, their
// entries, points tables and sessions of the database by the received ones,
// in one transaction: every unit takes part in every received meet, the
// well-known events get their record units, every event the default points
// table (8 places; team events count double) with recordPoints for a record,
// and every key counter continues after the rows present. The combined-event
// components and component results of the replaced events and entries go
// too; the dictionary's component definitions follow their event when the
// received dictionary has it (same kind, age group, name and sex).
// The rows are taken: a caller done with them moves them in, so they are
// written without being copied.
void receiveEntries(Db& db, ReceivedEntries received, int recordPoints, const ExchangeProgress& progress = {});

} // namespace velmora
