/*
 * Rules behind the event dictionary window over SetItems: the listed query, the fixed category and
 * sex lists, the unit names from the dictionary unit table, and what a chosen record unit sets in
 * a row. setNewDictionaryEventDefaults fills an appended row and then applies the metres unit
 * through dictionaryUnitChange, passing the set's current state. dictionaryEditMask falls back on
 * the same unit table when a row stores no mask. For the selection window, it reads distinct
 * column values for the drop-downs and builds a prefix filter over every row.
 */
#include "core/reference/EventDictionary.h"

#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/marks/RecordUnits.h"
#include "core/records/LocalFilter.h"
#include "core/reference/DictionaryCommands.h"

namespace velmora {

namespace {

// Field names used more than once below.
const QString kRecordUnit = QStringLiteral("RecordUnit");
const QString kNewRecord = QStringLiteral("NewRecord");
const QString kMaskString = QStringLiteral("MaskString");

// Distinct non-empty values of one column, in text order.
QStringList distinctValues(Db& db, const QString& column)
{
    QStringList values;
    // column is one of the fixed names below, never operator text.
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT %1 FROM SetItems ORDER BY %1")
                                     .arg(column))) {
        const QString v = r.text(column);
        if (!v.isEmpty())
            values << v;
    }
    return values;
}

} // namespace

QString dictionarySql()
{
    return QStringLiteral("SELECT * FROM SetItems");
}

RecordSource dictionarySource()
{
    return {{dictionarySql()}, tables::dictionary};
}

ListQuery dictionaryList()
{
    // Ordered by SetItemsID, so repeated listings come out in the same order.
    return {dictionarySql() + QStringLiteral(" ORDER BY SetItemsID")};
}

QStringList dictionaryKinds()
{
    return {QStringLiteral("径赛"), QStringLiteral("田赛"), QStringLiteral("游泳")};
}

QStringList dictionarySexes()
{
    return {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")};
}

QStringList dictionaryUnitNames()
{
    QStringList names;
    // Names come in the order recordUnits returns them for the dictionary table.
    for (const RecordUnit& u : recordUnits(UnitTable::Dictionary))
        names << u.name;
    return names;
}

std::optional<DictionaryUnitChange> dictionaryUnitChange(const QString& unit,
                                                         RecordSet::State state)
{
    const std::optional<RecordUnit> row = unitByName(UnitTable::Dictionary, unit);
    // An unknown unit name yields none, so the caller leaves the fields unchanged.
    if (!row)
        return std::nullopt;
    DictionaryUnitChange change{row->mask, std::nullopt, std::nullopt};
    // Only a new row takes the placeholder record, so changing an existing row's unit never
    // overwrites a record already entered.
    if (state == RecordSet::State::Inserting)
        change.standingRecord = row->placeholderRecord;
    // Direction follows the unit in both inserting and editing; a row that is only browsed gets
    // none.
    if (state == RecordSet::State::Inserting || state == RecordSet::State::Editing)
        change.direction = row->direction;
    return change;
}

DictionaryUnitChange setNewDictionaryEventDefaults(RecordSet& set, const QString& shownKind,
                                                   const QString& shownSex)
{
    // The new row starts in metres whatever category is shown. The same text goes to
    // newDictionaryEvent and to the unit lookup, so the two agree.
    const QString metres = unit::Metres.toString();
    const DictionaryEventDraft event = newDictionaryEvent(shownKind, shownSex, metres);
    set.setField(QStringLiteral("Kind"), event.kind);
    set.setField(QStringLiteral("Sex"), event.sex);
    set.setField(kRecordUnit, event.recordUnit);
    set.setField(QStringLiteral("IsTeam"), event.isTeam);
    set.setField(QStringLiteral("IsAlmightiness"), event.isCombined);
    set.setField(kNewRecord, event.newRecord);
    // Precondition: the metres unit must exist in the dictionary unit table, because the optional
    // is dereferenced without a check.
    return *dictionaryUnitChange(metres, set.state());
}

QString dictionaryEditMask(const RecordSet& set)
{
    // A mask stored on the row wins over the unit's current mask. With neither, the result is
    // empty.
    const QString stored = set.field(kMaskString).toString();
    if (!stored.isEmpty())
        return stored;
    const std::optional<RecordUnit> row =
        unitByName(UnitTable::Dictionary, set.field(kRecordUnit).toString());
    return row ? row->mask : QString();
}

QString standingRecord(Db& db, int setItemsId)
{
    return db.scalar(QStringLiteral("SELECT NewRecord FROM SetItems WHERE SetItemsID=?"),
                     {setItemsId})
        .toString();
}

std::optional<int> combinedEventToDefine(const RecordSet& set)
{
    // Row -1 (no current row) or a plain event gives none, so only a combined event on a real row
    // yields a key.
    if (set.currentRow() < 0 || !set.field(QStringLiteral("IsAlmightiness")).toBool())
        return std::nullopt;
    return set.field(QStringLiteral("SetItemsID")).toInt();
}

DictionaryFilterLists dictionaryFilterLists(Db& db)
{
    return {distinctValues(db, QStringLiteral("Kind")), distinctValues(db, QStringLiteral("Sex")),
            distinctValues(db, QStringLiteral("AgeGroup"))};
}

LocalFilter dictionarySelectionFilter(const QString& kind, const QString& ageGroup, const QString& sex)
{
    // This term holds for every row whose key is not -1. It is the base that prefixFilter extends
    // with one starts-with term per chosen text.
    const LocalFilter everyRow{{.field = QStringLiteral("SetItemsID"),
                                .compare = FilterTerm::Compare::NotEqual,
                                .value = -1}};
    return prefixFilter(everyRow, {{QStringLiteral("Kind"), kind},
                                   {QStringLiteral("AgeGroup"), ageGroup},
                                   {QStringLiteral("Sex"), sex}});
}

} // namespace velmora
