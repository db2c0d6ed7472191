/*
 * Builds four variants of the record-unit table, each from copies of one five-row dictionary list,
 * and keeps them in function-local statics built on the first call of recordUnits. Lookups by name
 * or by drop-down position scan the chosen table and return a copy of the first match.
 */
#include "core/marks/RecordUnits.h"

#include <algorithm>

namespace velmora {

namespace {

using D = Direction;

std::vector<RecordUnit> dictionaryUnits()
{
    return {
        {unit::Metres.toString(), 0, D::LargerIsBetter, "!90.00;1;_", "00.00", "99.99"},
        {unit::Score.toString(), 1, D::LargerIsBetter, "!9999.00;1;_", "0000.00", "9999.99"},
        {unit::Seconds.toString(), 2, D::SmallerIsBetter, "!90.00;1;_", "99.99", "00.00"},
        {unit::Minutes.toString(), 3, D::SmallerIsBetter, "!90:00.00;1;_", "99:99.99", "00:00.00"},
        {unit::Hours.toString(), 4, D::SmallerIsBetter, "!90:00:00.00;1;_", "99:99:99.99",
         "00:00:00.00"},
    };
}

RecordUnit& row(std::vector<RecordUnit>& units, QStringView name)
{
    // Precondition: the name is present in units, as it is for every call here, since the found
    // iterator is dereferenced directly.
    return *std::find_if(units.begin(), units.end(),
                         [&](const RecordUnit& u) { return u.name == name; });
}

// Meet events hold no standing record text, and scores get three integer digits.
std::vector<RecordUnit> meetEventUnits()
{
    std::vector<RecordUnit> units = dictionaryUnits();
    for (RecordUnit& u : units)
        u.placeholderRecord.clear();
    RecordUnit& score = row(units, unit::Score);
    score.mask = QStringLiteral("!990.00;1;_");
    score.emptyMark = QStringLiteral("000.00");
    return units;
}

std::vector<RecordUnit> componentUnits()
{
    std::vector<RecordUnit> all = meetEventUnits();
    // These are copies of the meet-event rows, so components also carry no placeholder record and
    // keep the narrower score mask.
    std::vector<RecordUnit> units{row(all, unit::Metres), row(all, unit::Seconds),
                                  row(all, unit::Minutes)};
    // Positions are renumbered 0, 1, 2 (minutes was 3) so a drop-down index still matches a row's
    // position.
    for (int i = 0; i < int(units.size()); ++i)
        units[i].position = i;
    return units;
}

// The corrections never assign hours, and write the best mark as the empty
// minutes template.
std::vector<RecordUnit> importCorrectionUnits()
{
    std::vector<RecordUnit> units = dictionaryUnits();
    // Hours is the last dictionary row, so dropping the back removes it.
    units.pop_back();
    row(units, unit::Minutes).emptyMark = QStringLiteral("00:00.00");
    return units;
}

} // namespace

const std::vector<RecordUnit>& recordUnits(UnitTable table)
{
    static const std::vector<RecordUnit> dictionary = dictionaryUnits();
    static const std::vector<RecordUnit> meetEvents = meetEventUnits();
    static const std::vector<RecordUnit> components = componentUnits();
    static const std::vector<RecordUnit> imports = importCorrectionUnits();
    switch (table) {
    case UnitTable::Dictionary:
        return dictionary;
    case UnitTable::MeetEvents:
        return meetEvents;
    case UnitTable::Components:
        return components;
    case UnitTable::ImportCorrections:
        return imports;
    }
    // Reached only for a value outside the enumerators.
    return dictionary;
}

std::optional<RecordUnit> unitByName(UnitTable table, const QString& name)
{
    for (const RecordUnit& u : recordUnits(table))
        if (u.name == name)
            return u;
    return std::nullopt;
}

std::optional<RecordUnit> unitAtPosition(UnitTable table, int position)
{
    for (const RecordUnit& u : recordUnits(table))
        if (u.position == position)
            return u;
    return std::nullopt;
}

} // namespace velmora
