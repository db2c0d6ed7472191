/*
 * Validates and writes the components of combined meet events (GameAlmightinessItems) and copies
 * component lists from dictionary events or other meet events. saveMeetComponent derives mask and
 * template from the record unit under one of two rules. It then confirms the parent event exists
 * and inserts or updates inside a transaction. Both copy functions go through insertComponents,
 * which reads the same seven columns from any source row and bulk inserts them with new keys.
 */
#include "core/setup/MeetComponents.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/BulkInsert.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/ScoringStandards.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"

namespace velmora {

namespace {

// Being noreturn lets callers use the optional's value right after an `if (!unit)` that calls
// this.
[[noreturn]] void unknownUnit(const QString& recordUnit)
{
    throw Error(QStringLiteral("成绩单位“%1”不可用，请从列表中选择。").arg(recordUnit));
}

// The source rows (dictionary definitions or another event's components)
// share these columns; only where they come from differs.
QList<int> insertComponents(Db& db, const Rows& source, int gameItemsId)
{
    static const QStringList copied{QStringLiteral("PlayItem"),     QStringLiteral("RecordUnit"),
                                    QStringLiteral("MaskString"),   QStringLiteral("DefaultValue"),
                                    QStringLiteral("Kind"),         QStringLiteral("PlayItemKey"),
                                    QStringLiteral("OrderIndex")};
    std::vector<ColumnValues> rows;
    for (const Row& r : source) {
        ColumnValues columns{{QStringLiteral("GameItemsID"), gameItemsId}};
        for (const QString& c : copied)
            columns.append({c, r.value(c)});
        rows.push_back(columns);
    }
    return insertKeyedRows(db, tables::meetComponents, rows);
}

// What the draft's rule makes of its name and unit.
ColumnValues ruleColumns(const MeetComponentDraft& d)
{
    // FreeName writes only mask and template; leaving Kind, PlayItemKey and OrderIndex out of the
    // columns keeps an edited component's values for them unchanged.
    if (d.rule == ComponentRule::FreeName) {
        const UnitMask mask = meetEventUnitMask(d.recordUnit);
        return {{QStringLiteral("MaskString"), mask.maskString},
                {QStringLiteral("DefaultValue"), mask.defaultValue}};
    }
    // Throws before any column is built if the name is not a scoring standard or the unit is not a
    // component unit.
    const ComponentValues v = paneComponentValues(d.playItem, d.recordUnit);
    return {{QStringLiteral("MaskString"), v.maskString},
            {QStringLiteral("DefaultValue"), v.defaultValue},
            {QStringLiteral("Kind"), v.kind},
            {QStringLiteral("PlayItemKey"), v.playItemKey},
            {QStringLiteral("OrderIndex"), orNull(optionalWholeNumber(d.orderIndex))}};
}

} // namespace

int saveMeetComponent(Db& db, const MeetComponentDraft& draft)
{
    // The blank-name check runs before ruleColumns, so an empty name reports the required-fields
    // message rather than a scoring-standard error.
    if (draft.playItem.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    // The columns, including the rule lookups that can throw, are computed before the transaction
    // opens, so a refused name or unit never starts one.
    const ColumnValues columns = ColumnValues{{QStringLiteral("GameItemsID"), draft.gameItemsId},
                                              {QStringLiteral("PlayItem"), draft.playItem},
                                              {QStringLiteral("RecordUnit"), draft.recordUnit}}
                                 + ruleColumns(draft);
    Transaction tx(db);
    // The parent event is checked inside the transaction, just before the write.
    requireMeetEventExists(db, draft.gameItemsId);
    int id = draft.id;
    if (id == 0)
        id = insertRow(db, tables::meetComponents, columns);
    else
        updateRow(db, tables::meetComponents, id, columns, messages::rowGone());
    tx.commit();
    return id;
}

ComponentValues paneComponentValues(const QString& name, const QString& recordUnit)
{
    const std::optional<ScoringStandard> standard = scoringStandardByName(name);
    if (!standard)
        throw Error(QStringLiteral("“%1”不是标准的全能分项，请从列表中选择项目名称。").arg(name));
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Components, recordUnit);
    if (!unit)
        unknownUnit(recordUnit);
    // Kind and key come from the standard, while mask and template come from the unit, so any
    // standard combines with any component unit.
    return {standard->kind, standard->index, unit->mask, unit->emptyMark};
}

UnitMask meetEventUnitMask(const QString& recordUnit)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnit);
    if (!unit)
        unknownUnit(recordUnit);
    return {unit->mask, unit->emptyMark};
}

QList<int> copyDictionaryComponents(Db& db, int setItemsId, int gameItemsId)
{
    // Ordering by the dictionary key keeps the dictionary's sequence in the copies; OrderIndex is
    // copied as stored.
    return insertComponents(db,
                            db.query(QStringLiteral("SELECT * FROM SetAlmightinessItems WHERE "
                                                    "SetItemsID=? ORDER BY SetAlmightinessItemsID"),
                                     {setItemsId}),
                            gameItemsId);
}

QList<int> copyEventComponents(Db& db, int fromGameItemsId, int toGameItemsId)
{
    return insertComponents(db,
                            db.query(QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE "
                                                    "GameItemsID=? ORDER BY GameAlmightinessItemsID"),
                                     {fromGameItemsId}),
                            toGameItemsId);
}

RecordSource meetComponentsSource(int gameItemsId, ComponentOrder order)
{
    const QString orderBy = order == ComponentOrder::ByOrderIndex
        ? QStringLiteral("OrderIndex, GameAlmightinessItemsID")
        : QStringLiteral("GameAlmightinessItemsID");
    // Both orders end with the key, so rows with equal OrderIndex list in a fixed order.
    return {{QStringLiteral("SELECT * FROM GameAlmightinessItems WHERE GameItemsID=? ORDER BY ") + orderBy,
             {gameItemsId}},
            tables::meetComponents};
}

} // namespace velmora
