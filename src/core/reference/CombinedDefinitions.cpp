#include "core/reference/CombinedDefinitions.h"

#include "core/marks/RecordUnits.h"
#include "core/reference/ScoringStandards.h"
#include "core/session/Prompter.h"

namespace velmora {

RecordSource combinedComponentsSource(int setItemsId)
{
    return {{QStringLiteral("SELECT * FROM SetAlmightinessItems where SetItemsID=?"), {setItemsId}},
            {QStringLiteral("SetAlmightinessItems"), QStringLiteral("SetAlmightinessItemsID"), QLatin1Char('C')}};
}

QStringList componentUnitNames()
{
    QStringList names;
    for (const RecordUnit& u : recordUnits(UnitTable::Components))
        names << u.name;
    return names;
}

QStringList componentOrderNumbers()
{
    QStringList numbers;
    for (int i = 1; i <= 10; ++i)
        numbers << QString::number(i);
    return numbers;
}

void setNewComponentDefaults(RecordSet& set)
{
    set.setField(QStringLiteral("RecordUnit"), unit::Metres.toString());
    set.setField(QStringLiteral("OrderIndex"), 1);
}

bool prepareComponentSave(RecordSet& set, int setItemsId, Prompter& prompter,
                          const StandardChooser& chooseStandard)
{
    std::optional<ScoringStandard> standard =
        scoringStandardByName(set.field(QStringLiteral("PlayItem")).toString());
    if (!standard) {
        prompter.information(kNonStandardComponentMessage);
        const std::optional<int> chosen = chooseStandard();
        if (!chosen)
            return false;
        standard = scoringStandard(*chosen);
        if (!standard)
            return false;
    }
    const std::optional<RecordUnit> unit =
        unitByName(UnitTable::Components, set.field(QStringLiteral("RecordUnit")).toString());
    set.setField(QStringLiteral("SetItemsID"), setItemsId);
    set.setField(QStringLiteral("Kind"), standard->kind);
    set.setField(QStringLiteral("PlayItemKey"), standard->index);
    set.setField(QStringLiteral("MaskString"), unit ? unit->mask : QString());
    set.setField(QStringLiteral("DefaultValue"), unit ? unit->emptyMark : QString());
    return true;
}

} // namespace velmora
