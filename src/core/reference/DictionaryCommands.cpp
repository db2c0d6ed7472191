#include "core/reference/DictionaryCommands.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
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
    requireFits(QStringLiteral("SetItems"),
                {{QStringLiteral("Kind"), d.kind, QStringLiteral("类别")},
                 {QStringLiteral("AgeGroup"), d.ageGroup, QStringLiteral("组别")},
                 {QStringLiteral("Sex"), d.sex, QStringLiteral("性别")},
                 {QStringLiteral("RecordUnit"), d.recordUnit, QStringLiteral("成绩单位")},
                 {QStringLiteral("NewRecord"), d.newRecord, QStringLiteral("大会纪录")}});
}

// The columns both statements write, in SetItems' order, with their values.
Params writtenValues(const DictionaryEventDraft& d)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, d.recordUnit);
    return {d.kind,
            d.ageGroup,
            d.playItem,
            d.sex,
            d.isTeam,
            d.isCombined,
            d.recordUnit,
            d.newRecord,
            d.nrSchool,
            d.nrKeeper,
            d.nrTime.isValid() ? QVariant(d.nrTime) : QVariant(),
            orderTypeOf(d.direction),
            d.remark,
            unit ? unit->mask : QString(),
            unit ? unit->emptyMark : QString()};
}

int insertEvent(Db& db, const DictionaryEventDraft& d)
{
    const int id = Ids::allocate(db, QLatin1Char('A'));
    db.exec(QStringLiteral("INSERT INTO SetItems(Kind, AgeGroup, PlayItem, Sex, IsTeam, "
                           "IsAlmightiness, RecordUnit, NewRecord, NRSchool, NRKeeper, NRTime, "
                           "OrderType, Remark, MaskString, DefaultValue, SetItemsID) "
                           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            writtenValues(d) + Params{id});
    return id;
}

void updateEvent(Db& db, const DictionaryEventDraft& d)
{
    const int changed = db.exec(
        QStringLiteral("UPDATE SetItems SET Kind=?, AgeGroup=?, PlayItem=?, Sex=?, IsTeam=?, "
                       "IsAlmightiness=?, RecordUnit=?, NewRecord=?, NRSchool=?, NRKeeper=?, "
                       "NRTime=?, OrderType=?, Remark=?, MaskString=?, DefaultValue=? "
                       "WHERE SetItemsID=?"),
        writtenValues(d) + Params{d.id});
    if (changed == 0)
        throw Error(messages::dictionaryEventMissing(d.id));
}

} // namespace

DictionaryEventDraft newDictionaryEvent(const QString& kind, const QString& sex,
                                        const QString& unit)
{
    DictionaryEventDraft d;
    d.kind = kind;
    d.sex = sex;
    d.recordUnit = unit;
    d.direction = Direction::SmallerIsBetter;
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
    if (id == 0)
        id = insertEvent(db, draft);
    else
        updateEvent(db, draft);
    tx.commit();
    return id;
}

bool deleteDictionaryEvent(Db& db, Prompter& prompter, int setItemsId)
{
    if (!db.exists(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE SetItemsID=?"), {setItemsId}))
        throw Error(messages::dictionaryEventMissing(setItemsId));
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SetAlmightinessItems WHERE SetItemsID=?"), {setItemsId});
    if (db.exec(QStringLiteral("DELETE FROM SetItems WHERE SetItemsID=?"), {setItemsId}) == 0)
        throw Error(messages::dictionaryEventMissing(setItemsId));
    tx.commit();
    return true;
}

} // namespace velmora
