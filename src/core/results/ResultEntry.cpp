/*
 * Checks and writes officials' result drafts for one event inside one transaction. saveResults
 * loads the event, then runs saveOne for each draft. saveOne reads the stored entry, checks that
 * it belongs to the event, and checks the flags as they will stand once the draft is merged onto
 * the stored ones. It then updates only the columns the draft sets. A draft carrying a mark also
 * replaces the entry's FinishTime row. tx.commit() is reached only when every draft has saved
 * without throwing.
 */
#include "core/results/ResultEntry.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/marks/Mask.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

namespace {

// The entry as stored, read for the checks.
struct StoredEntry {
    int eventId = 0;
    QString name;
    bool abandon = false;
    bool fault = false;
    bool midOut = false;
    bool isTest = false;
};

// Reads the stored flags so that the draft's unset fields can be merged against them. A missing
// entry throws, naming its id.
StoredEntry storedEntry(Db& db, int entryId)
{
    const Row r = db.first(QStringLiteral("SELECT ItemID, UnitName, Abandon, Fault, MidOut, IsTest "
                                          "FROM GameUnit WHERE GameUnitID=?"),
                           {entryId});
    if (r.count() == 0)
        throw Error(QStringLiteral("报名记录 %1 不存在。").arg(entryId));
    return {r.toInt(QStringLiteral("ItemID")), r.text(QStringLiteral("UnitName")),
            r.toBool(QStringLiteral("Abandon")), r.toBool(QStringLiteral("Fault")),
            r.toBool(QStringLiteral("MidOut")), r.toBool(QStringLiteral("IsTest"))};
}

// Turns the typed mark into its stored form through the event's mask. A parse error is thrown
// again with the entry's name, the text typed and the event's record unit, so the operator sees
// which line failed.
QString storedMark(const MeetEvent& event, const StoredEntry& entry, const QString& typed)
{
    try {
        return Mask::parse(event.maskString).storeTyped(typed);
    } catch (const Error& e) {
        throw Error(QStringLiteral("“%1”的成绩“%2”不符合本项目的成绩格式（%3）：%4")
                        .arg(entry.name, typed, event.recordUnit, e.message()));
    }
}

// Only the fields the draft sets become columns, so an unset field leaves the stored value as it
// is. A draft that sets nothing gives an empty list.
ColumnValues columnsOf(const MeetEvent& event, const StoredEntry& entry, const ResultDraft& d)
{
    ColumnValues columns;
    if (d.mark)
        columns.append({QStringLiteral("Record"), storedMark(event, entry, *d.mark)});
    addIfSet(columns, QStringLiteral("Abandon"), d.abandon);
    addIfSet(columns, QStringLiteral("Fault"), d.fault);
    addIfSet(columns, QStringLiteral("MidOut"), d.midOut);
    addIfSet(columns, QStringLiteral("IsTest"), d.isTest);
    addIfSet(columns, QStringLiteral("UnitName"), d.unitName);
    addIfSet(columns, QStringLiteral("RunGroup"), d.runGroup);
    addIfSet(columns, QStringLiteral("RunWay"), d.runWay);
    addIfSet(columns, QStringLiteral("StortNO"), d.place);
    addIfSet(columns, QStringLiteral("NewRecord"), d.newRecord);
    addIfSet(columns, QStringLiteral("PlayAgain"), d.playAgain);
    addIfSet(columns, QStringLiteral("GetPay"), d.points);
    return columns;
}

// An exact time belongs to the mark it came with; a mark typed by hand has none.
void storeExactTime(Db& db, int entryId, std::optional<qint64> exactTime)
{
    // The delete runs first so that a mark saved without an exact time clears an old one. For
    // example, a hand-typed correction after a photo-finish import leaves no FinishTime row.
    db.exec(QStringLiteral("DELETE FROM FinishTime WHERE GameUnitID=?"), {entryId});
    if (exactTime)
        db.exec(QStringLiteral("INSERT INTO FinishTime(GameUnitID, ExactTime) VALUES(?,?)"), {entryId, *exactTime});
}

void saveOne(Db& db, const MeetEvent& event, const ResultDraft& d)
{
    const StoredEntry entry = storedEntry(db, d.entryId);
    if (entry.eventId != event.id)
        throw Error(QStringLiteral("“%1”（报名记录 %2）不是本项目的参赛者。").arg(entry.name).arg(d.entryId));
    // Each unset draft flag falls back to the stored flag. So a draft setting only fault, on an
    // entry stored as abandoned, is refused even though it never mentions abandon.
    const QString refusal = flagRefusal(d.abandon.value_or(entry.abandon), d.fault.value_or(entry.fault),
                                        d.midOut.value_or(entry.midOut), d.isTest.value_or(entry.isTest));
    if (!refusal.isEmpty())
        throw Error(QStringLiteral("“%1”：%2").arg(entry.name, refusal));
    const ColumnValues columns = columnsOf(event, entry, d);
    // A draft carrying nothing but its entryId writes no columns here.
    if (!columns.isEmpty())
        updateRow(db, tables::entries, d.entryId, columns, messages::entryGone());
    // The exact time is touched only when a mark comes with the draft, so a draft that changes
    // just a flag keeps the stored FinishTime.
    if (d.mark)
        storeExactTime(db, d.entryId, d.exactTime);
}

} // namespace

QString flagRefusal(bool abandon, bool fault, bool midOut, bool isTest)
{
    // Abandon excludes all three other flags. Fault and midOut exclude each other, while isTest
    // may go with either of them.
    if (abandon && (fault || midOut || isTest))
        return QStringLiteral("弃权的参赛者不能再选犯规、中退或测试。");
    if (fault && midOut)
        return QStringLiteral("犯规和中退不能同时选中。");
    return {};
}

void saveResults(Db& db, int eventId, const QList<ResultDraft>& drafts)
{
    // The event is loaded inside the transaction, and commit comes only after the loop, so any
    // draft that throws stops the save before any commit.
    Transaction tx(db);
    const MeetEvent event = loadMeetEvent(db, eventId);
    for (const ResultDraft& d : drafts)
        saveOne(db, event, d);
    tx.commit();
}

} // namespace velmora
