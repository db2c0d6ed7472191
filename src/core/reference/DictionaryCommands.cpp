/*
 * Checks, builds, saves and deletes dictionary events in SetItems. Every save validates the draft
 * first, then writes columns derived from it: the unit supplies mask and template, and the
 * direction supplies OrderType. saveDictionaryEvent wraps the write in its own transaction, while
 * insertDictionaryEvent joins the caller's. A delete removes components before the event.
 */
#include "core/reference/DictionaryCommands.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/data/TextFits.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/EventDictionary.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

void checkDraft(const DictionaryEventDraft& d)
{
    if (d.playItem.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    // Only text fields are length-checked; the flags and the date have no width to fit.
    requireFits(QStringLiteral("SetItems"),
                {{QStringLiteral("Kind"), d.kind, QStringLiteral("类别")},
                 {QStringLiteral("AgeGroup"), d.ageGroup, QStringLiteral("组别")},
                 {QStringLiteral("PlayItem"), d.playItem, QStringLiteral("项目名称")},
                 {QStringLiteral("Sex"), d.sex, QStringLiteral("性别")},
                 {QStringLiteral("RecordUnit"), d.recordUnit, QStringLiteral("成绩单位")},
                 {QStringLiteral("NewRecord"), d.newRecord, QStringLiteral("大会纪录")},
                 {QStringLiteral("NRSchool"), d.nrSchool, QStringLiteral("所属单位")},
                 {QStringLiteral("NRKeeper"), d.nrKeeper, QStringLiteral("保持者")},
                 {QStringLiteral("Remark"), d.remark, QStringLiteral("备注")}});
}

// The columns every save writes, with their values; mask and template come
// from the unit.
ColumnValues savedColumns(const DictionaryEventDraft& d)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, d.recordUnit);
    return {{QStringLiteral("Kind"), d.kind},
            {QStringLiteral("AgeGroup"), d.ageGroup},
            {QStringLiteral("PlayItem"), d.playItem},
            {QStringLiteral("Sex"), d.sex},
            {QStringLiteral("IsTeam"), d.isTeam},
            {QStringLiteral("IsAlmightiness"), d.isCombined},
            {QStringLiteral("RecordUnit"), d.recordUnit},
            {QStringLiteral("NewRecord"), d.newRecord},
            {QStringLiteral("NRSchool"), d.nrSchool},
            {QStringLiteral("NRKeeper"), d.nrKeeper},
            {QStringLiteral("NRTime"), d.nrTime.isValid() ? QVariant(d.nrTime) : QVariant()},
            {QStringLiteral("OrderType"), orderTypeOf(d.direction)},
            {QStringLiteral("Remark"), d.remark},
            {QStringLiteral("MaskString"), unit ? unit->mask : QString()},
            {QStringLiteral("DefaultValue"), unit ? unit->emptyMark : QString()}};
}

} // namespace

DictionaryEventDraft newDictionaryEvent(const QString& kind, const QString& sex,
                                        const QString& unit)
{
    DictionaryEventDraft d;
    d.kind = kind;
    d.sex = sex;
    d.recordUnit = unit;
    // Smaller-is-better replaces the struct's larger-is-better default, so a unit with no fixed
    // change still starts smaller-is-better.
    d.direction = Direction::SmallerIsBetter;
    // When the unit has a change for the Inserting state, that change's standing record and
    // direction replace the defaults.
    if (const auto fixed = dictionaryUnitChange(unit, RecordSet::State::Inserting)) {
        d.newRecord = *fixed->standingRecord;
        d.direction = *fixed->direction;
    }
    return d;
}

int saveDictionaryEvent(Db& db, const DictionaryEventDraft& draft)
{
    checkDraft(draft);
    Transaction tx(db);
    int id = draft.id;
    // Id zero inserts under a newly allocated key. Any other id updates that row, and the
    // missing-event message names this id when the row is gone.
    if (id == 0)
        id = insertRow(db, tables::dictionary, savedColumns(draft));
    else
        updateRow(db, tables::dictionary, id, savedColumns(draft), messages::dictionaryEventMissing(id));
    tx.commit();
    return id;
}

void insertDictionaryEvent(Db& db, int key, const DictionaryEventDraft& draft)
{
    // The check and columns match saveDictionaryEvent, but no transaction is opened, so the writes
    // join whatever transaction the caller holds for its block of keys.
    checkDraft(draft);
    insertRow(db, tables::dictionary, key, savedColumns(draft));
}

bool deleteDictionaryEvent(Db& db, Prompter& prompter, int setItemsId)
{
    if (!db.exists(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE SetItemsID=?"), {setItemsId}))
        throw Error(messages::dictionaryEventMissing(setItemsId));
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    // Components go first. Their count may be zero, so only the SetItems delete decides whether
    // the event was still there.
    db.exec(QStringLiteral("DELETE FROM SetAlmightinessItems WHERE SetItemsID=?"), {setItemsId});
    // Zero rows means the event was deleted after the existence check; the throw comes before the
    // commit.
    if (db.exec(QStringLiteral("DELETE FROM SetItems WHERE SetItemsID=?"), {setItemsId}) == 0)
        throw Error(messages::dictionaryEventMissing(setItemsId));
    tx.commit();
    return true;
}

} // namespace velmora
