#pragma once

#include "core/marks/Direction.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

// The unit a standard's formula expects its value in.
enum class StandardMeasure {
    Seconds,     // track: minutes and seconds become seconds
    Metres,      // throws
    Centimetres, // jumps and vaults: the metre value times 100
};

// One of the 27 combined-event scoring standards. PlayItemKey stores `index`.
struct ScoringStandard {
    int index = 0;
    QString name; // "男子100米" …
    QString kind; // "径赛" or "田赛"; a component's Kind follows it
    StandardMeasure measure = StandardMeasure::Seconds;
    double a = 0; // points formula constants: A × |B − value|^C
    double b = 0;
    double c = 0;

    bool isTrack() const { return measure == StandardMeasure::Seconds; }
    Direction direction() const
    {
        return isTrack() ? Direction::SmallerIsBetter : Direction::LargerIsBetter;
    }
};

// All 27 standards in index order 0..26.
const std::vector<ScoringStandard>& scoringStandards();

// The standard with this PlayItemKey; none outside 0..26.
std::optional<ScoringStandard> scoringStandard(int index);

// The standard whose name equals this text exactly; none for any other name.
std::optional<ScoringStandard> scoringStandardByName(const QString& name);

// The 27 names in index order, for drop-downs.
QStringList scoringStandardNames();

} // namespace velmora
