/*
 * Saves operator edits to combined-event component results and finds a component result by entry
 * and component name. Before anything is written, each draft is checked against its stored row: it
 * must belong to the event being saved, it must not end up both abandoned and fouled, and its mark
 * must fit the component's mask. saveComponentResults runs all drafts in one transaction, so a
 * throw from any draft leaves the whole save uncommitted.
 */
#include "core/results/ComponentResultEntry.h"

#include "core/Error.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/KeyedTables.h"
#include "core/marks/Mask.h"
#include "core/results/ResultEntry.h"
#include "core/setup/MeetEvent.h"

namespace velmora {

namespace {

// The component result as stored, read for the checks.
struct StoredComponent {
    // The row's ItemID, compared with the event being saved.
    int eventId = 0;
    // The entry's UnitName, used only in messages.
    QString athlete;
    QString component;
    QString recordUnit;
    // The component's own mask, the form in which a typed mark is stored.
    QString maskString;
    bool abandon = false;
    bool fault = false;

    // "“athlete”的“component”" in messages.
    QString who() const { return QStringLiteral("“%1”的“%2”").arg(athlete, component); }
};

QString componentGone(int componentId)
{
    return QStringLiteral("分项成绩记录 %1 不存在。").arg(componentId);
}

// One read serves every check. The LEFT JOIN keeps the component row even when its entry row is
// missing, and a missing component row throws.
StoredComponent storedComponent(Db& db, int componentId)
{
    const Row r = db.first(QStringLiteral("SELECT a.ItemID, b.UnitName, a.PlayItem, a.RecordUnit, a.MaskString, "
                                          "a.Abandon, a.Fault "
                                          "FROM GameUnitAlmightiness a LEFT JOIN GameUnit b ON a.GameUnitID=b.GameUnitID "
                                          "WHERE a.GameUnitAlmightinessID=?"),
                           {componentId});
    if (r.count() == 0)
        throw Error(componentGone(componentId));
    return {r.toInt(QStringLiteral("ItemID")),       r.text(QStringLiteral("UnitName")),
            r.text(QStringLiteral("PlayItem")),      r.text(QStringLiteral("RecordUnit")),
            r.text(QStringLiteral("MaskString")),    r.toBool(QStringLiteral("Abandon")),
            r.toBool(QStringLiteral("Fault"))};
}

// Converts the typed mark into the stored form. A mask error is rethrown naming the athlete, the
// component, what was typed and the record unit, with the mask's own message appended.
QString storedMark(const StoredComponent& stored, const QString& typed)
{
    try {
        return Mask::parse(stored.maskString).storeTyped(typed);
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1成绩“%2”不符合该分项的成绩格式（%3）：%4")
                        .arg(stored.who(), typed, stored.recordUnit, e.message()));
    }
}

void saveOne(Db& db, int eventId, const ComponentResultDraft& d)
{
    const StoredComponent stored = storedComponent(db, d.componentId);
    // Refuses a key that belongs to another event's rows.
    if (stored.eventId != eventId)
        throw Error(QStringLiteral("%1成绩（分项成绩记录 %2）不属于本项目。").arg(stored.who()).arg(d.componentId));
    // Checks the flags as they will be after the save: an unset draft flag falls back to the
    // stored one, so a draft that sets only one flag is checked against the other flag as stored.
    const QString refusal = flagRefusal(d.abandon.value_or(stored.abandon), d.fault.value_or(stored.fault), false, false);
    if (!refusal.isEmpty())
        throw Error(QStringLiteral("%1：%2").arg(stored.who(), refusal));
    // Only the fields the draft sets become columns, so a draft that sets nothing writes nothing.
    ColumnValues columns;
    if (d.mark)
        columns.append({QStringLiteral("Record"), storedMark(stored, *d.mark)});
    addIfSet(columns, QStringLiteral("Abandon"), d.abandon);
    addIfSet(columns, QStringLiteral("Fault"), d.fault);
    addIfSet(columns, QStringLiteral("RunGroup"), d.runGroup);
    addIfSet(columns, QStringLiteral("RunWay"), d.runWay);
    addIfSet(columns, QStringLiteral("StortNO"), d.place);
    addIfSet(columns, QStringLiteral("GetPay"), d.points);
    // updateRow receives the same not-found message that the read above uses.
    if (!columns.isEmpty())
        updateRow(db, tables::entryComponents, d.componentId, columns, componentGone(d.componentId));
}

} // namespace

void saveComponentResults(Db& db, int eventId, const QList<ComponentResultDraft>& drafts)
{
    Transaction tx(db);
    // Only refuses an unknown event before any draft is handled; the loaded event itself is not
    // used.
    loadMeetEvent(db, eventId);
    for (const ComponentResultDraft& d : drafts)
        saveOne(db, eventId, d);
    tx.commit();
}

// When an entry has several rows of the same component, the lowest key is returned. The name is
// trimmed for both the lookup and the message.
int componentResultOf(Db& db, int entryId, const QString& component)
{
    const QVariant id = db.scalar(QStringLiteral("SELECT GameUnitAlmightinessID FROM GameUnitAlmightiness "
                                                 "WHERE GameUnitID=? AND PlayItem=? "
                                                 "ORDER BY GameUnitAlmightinessID"),
                                  {entryId, component.trimmed()});
    // When there is no row, the message names the entry by its UnitName and asks for the
    // components to be generated first.
    if (id.isNull()) {
        const QString name =
            db.scalar(QStringLiteral("SELECT UnitName FROM GameUnit WHERE GameUnitID=?"), {entryId}).toString();
        throw Error(QStringLiteral("“%1”没有分项“%2”的成绩，请先产生分项。").arg(name, component.trimmed()));
    }
    return id.toInt();
}

} // namespace velmora
