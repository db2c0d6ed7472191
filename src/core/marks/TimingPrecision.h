#pragma once

#include <QString>

namespace velmora {

class Db;

enum class TimingPrecision {
    HandTenths,            // "手动十分一秒"
    ElectronicHundredths,  // "电计百分一秒"
};

// Input mask of a time unit at the given precision; empty for metres and
// scores, whose masks do not depend on timing.
QString timeMask(const QString& recordUnit, TimingPrecision precision);

// Rewrites the masks of the meet's time events; marks already stored keep
// their form, and the next start brings every mask back to hundredths.
// Returns the message to show (caption "提示").
QString setTimingPrecision(Db& db, int gameId, TimingPrecision precision);

} // namespace velmora
