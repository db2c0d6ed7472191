#pragma once

#include "core/marks/Direction.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace velmora {

// The record units, exactly as stored in RecordUnit columns.
namespace unit {
inline constexpr QStringView Metres = u"米";
inline constexpr QStringView Score = u"(分数)";
inline constexpr QStringView Seconds = u"秒.毫秒";
inline constexpr QStringView Minutes = u"分:秒.毫秒";
inline constexpr QStringView Hours = u"小时:分:秒.毫秒";
} // namespace unit

// What a record unit fixes for the events that use it.
struct RecordUnit {
    QString name;
    int position = 0; // place in the unit drop-down; selects the row
    Direction direction = Direction::LargerIsBetter;
    QString mask;             // MaskString
    QString emptyMark;        // DefaultValue: the worst mark, a new mark's first value
    QString placeholderRecord; // standing record of a new event; empty where none is set
};

// Each window that sets units writes its own variant of the table.
enum class UnitTable {
    Dictionary,        // event dictionary and results window: five units
    MeetEvents,        // meet events and their standalone components window: score is narrower
    Components,        // combined-event components: metres, seconds, minutes
    ImportCorrections, // units assigned by name after receiving entries: no hours
};

const std::vector<RecordUnit>& recordUnits(UnitTable table);
std::optional<RecordUnit> unitByName(UnitTable table, const QString& name);
std::optional<RecordUnit> unitAtPosition(UnitTable table, int position);

} // namespace velmora
