#pragma once

// The files the kill trials' imports read, written once into the scratch
// folder: a dictionary, grade standards and team-list numbers large enough
// for a kill to land mid-way, and the completed entry database a site would
// return for the prepared meet.
#include "FaultSuite.h"

namespace velmora::faults {

struct ImportFiles {
    QString dictionary;
    QString grades;
    QString numbers;
    QString received;
};

ImportFiles writeImportFiles(Scratch& scratch, const BaseMeet& meet);

// The completed entry database alone: the prepared meet as produced, with
// athletes the site added under the keys the database would hand out next,
// each entered in a few events, so receiving it takes a while.
QString writeReceivedFile(Scratch& scratch, const BaseMeet& meet);

} // namespace velmora::faults
