#pragma once

#include "core/records/RecordSource.h"

#include <QString>

namespace velmora {

class Db;

// Every unit, by key, so an edited unit keeps its place on every backend;
// the units window and the unit selection list them so.
QString unitsSql();
// The units window: that list, saved into School keyed by counter 'D'.
RecordSource unitsSource();

// Why unit schoolId may not be deleted, checked in this order: it takes
// part in a meet or has entries ("该学校已经参加过相关的运动会，…"), or athletes
// belong to it ("有学校属于该学校，…"). Empty when it may be deleted.
QString unitDeleteRefusal(Db& db, int schoolId);

// The same check inside the deleting transaction, so a unit taken into use
// meanwhile by another workstation is not deleted after all; throws
// velmora::Error with the refusal.
void requireUnitDeletable(Db& db, int schoolId);

} // namespace velmora
