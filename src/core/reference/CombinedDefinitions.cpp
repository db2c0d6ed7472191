/*
 * Provides the record source, pick lists and saving for combined-event components. Checking a
 * draft also resolves its scoring standard. The save then, inside a transaction, requires the
 * combined event and inserts or updates the row. Kind and PlayItemKey come from the standard, and
 * MaskString and DefaultValue come from the unit. insertCombinedComponent makes the same writes
 * inside a transaction the caller owns, and componentStandard picks a standard by name or asks the
 * operator.
 */
#include "core/reference/CombinedDefinitions.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/reference/ScoringStandards.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

const QString kComponentGone = QStringLiteral("该全能分项已不存在，请刷新后再试。");

// Returns the resolved standard so the save need not look it up again; a blank name is refused
// before the standard is looked up.
ScoringStandard checkDraft(const CombinedComponentDraft& d)
{
    if (d.playItem.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    const std::optional<ScoringStandard> standard = scoringStandard(d.standard);
    if (!standard)
        throw Error(QStringLiteral("未知的全能评分标准：%1").arg(d.standard));
    return *standard;
}

// The columns every save writes, with their values; mask and template come
// from the unit.
ColumnValues savedColumns(const CombinedComponentDraft& d, const ScoringStandard& standard)
{
    // An unknown unit name writes empty MaskString and DefaultValue instead of failing.
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Components, d.recordUnit);
    return {{QStringLiteral("SetItemsID"), d.setItemsId},
            {QStringLiteral("PlayItem"), d.playItem},
            {QStringLiteral("RecordUnit"), d.recordUnit},
            {QStringLiteral("MaskString"), unit ? unit->mask : QString()},
            {QStringLiteral("DefaultValue"), unit ? unit->emptyMark : QString()},
            {QStringLiteral("Kind"), standard.kind},
            {QStringLiteral("PlayItemKey"), standard.index},
            {QStringLiteral("OrderIndex"), d.orderIndex}};
}

void requireCombinedEventExists(Db& db, int setItemsId)
{
    if (!db.exists(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE SetItemsID=?"), {setItemsId}))
        throw Error(messages::dictionaryEventMissing(setItemsId));
}

} // namespace

RecordSource combinedComponentsSource(int setItemsId)
{
    return {{QStringLiteral("SELECT * FROM SetAlmightinessItems where SetItemsID=?"), {setItemsId}},
            tables::combinedComponents};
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
    // There are ten order numbers; the dictionary file also takes this count as the most
    // components an event may have.
    for (int i = 1; i <= 10; ++i)
        numbers << QString::number(i);
    return numbers;
}

void setNewComponentDefaults(RecordSet& set)
{
    // A default-constructed draft supplies the values, so the appended row and
    // CombinedComponentDraft share one set of defaults.
    const CombinedComponentDraft component;
    set.setField(QStringLiteral("RecordUnit"), component.recordUnit);
    set.setField(QStringLiteral("OrderIndex"), component.orderIndex);
}

std::optional<int> componentStandard(const QString& name, Prompter& prompter,
                                     const StandardChooser& chooseStandard)
{
    if (const std::optional<ScoringStandard> standard = scoringStandardByName(name))
        return standard->index;
    prompter.information(kNonStandardComponentMessage);
    const std::optional<int> chosen = chooseStandard();
    // A cancel and a chosen index that matches no known standard both give none.
    if (!chosen || !scoringStandard(*chosen))
        return std::nullopt;
    return chosen;
}

int saveCombinedComponent(Db& db, const CombinedComponentDraft& draft)
{
    const ScoringStandard standard = checkDraft(draft);
    Transaction tx(db);
    requireCombinedEventExists(db, draft.setItemsId);
    const ColumnValues columns = savedColumns(draft, standard);
    int id = draft.id;
    // A zero id inserts under a freshly allocated key; any other id updates that row, with
    // kComponentGone when the row is gone.
    if (id == 0)
        id = insertRow(db, tables::combinedComponents, columns);
    else
        updateRow(db, tables::combinedComponents, id, columns, kComponentGone);
    tx.commit();
    return id;
}

void insertCombinedComponent(Db& db, int key, const CombinedComponentDraft& draft)
{
    const ScoringStandard standard = checkDraft(draft);
    requireCombinedEventExists(db, draft.setItemsId);
    insertRow(db, tables::combinedComponents, key, savedColumns(draft, standard));
}

} // namespace velmora
