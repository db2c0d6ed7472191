/*
 * Saves and deletes units in the School table. saveUnit checks the draft before opening a
 * transaction, then either inserts under a fresh key from the units counter or updates the given
 * row. deleteUnit checks that the unit exists, reports any unitDeleteRefusal to the operator, asks
 * for confirmation, and only then deletes. The delete runs inside a transaction that repeats the
 * in-use check.
 */
#include "core/reference/UnitCommands.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/ColumnWrites.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/KeyedTables.h"
#include "core/data/TextFits.h"
#include "core/reference/Units.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

void checkDraft(const UnitDraft& d)
{
    // A number is required only when editing; a new unit may leave it blank and receive its key as
    // its number.
    const bool numbered = d.id == 0 || !d.number.trimmed().isEmpty();
    if (!numbered || d.name.trimmed().isEmpty() || d.shortName.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    // Only the number and the short name are checked against their School column sizes; the labels
    // name the field in the message.
    requireFits(QStringLiteral("School"),
                {{QStringLiteral("SchoolNO"), d.number, QStringLiteral("编号")},
                 {QStringLiteral("ShortName"), d.shortName, QStringLiteral("简称")}});
}

// The columns every save writes, with their values.
ColumnValues savedColumns(const UnitDraft& d)
{
    return {{QStringLiteral("SchoolNO"), d.number},
            {QStringLiteral("Name"), d.name},
            {QStringLiteral("ShortName"), d.shortName},
            {QStringLiteral("Master"), d.master},
            {QStringLiteral("Contact"), d.contact},
            {QStringLiteral("Phone"), d.phone},
            {QStringLiteral("Remark"), d.remark},
            {QStringLiteral("AccountNO"), d.accountNo},
            {QStringLiteral("Password"), d.password}};
}

// A new unit without a number is numbered with its key.
int insertUnit(Db& db, UnitDraft d)
{
    const int id = Ids::allocate(db, tables::units.keyMark);
    // The key is allocated first so that a blank number can become the key as text; key 57 gives
    // number "57".
    if (d.number.trimmed().isEmpty())
        d.number = QString::number(id);
    insertRow(db, tables::units, id, savedColumns(d));
    return id;
}

} // namespace

int saveUnit(Db& db, const UnitDraft& draft)
{
    checkDraft(draft);
    Transaction tx(db);
    int id = draft.id;
    if (id == 0)
        id = insertUnit(db, draft);
    else
        updateRow(db, tables::units, id, savedColumns(draft), messages::unitMissing());
    tx.commit();
    return id;
}

bool deleteUnit(Db& db, Prompter& prompter, int schoolId)
{
    if (!db.exists(QStringLiteral("SELECT SchoolID FROM School WHERE SchoolID=?"), {schoolId}))
        throw Error(messages::unitMissing());
    const QString refusal = unitDeleteRefusal(db, schoolId);
    if (!refusal.isEmpty()) {
        prompter.information(refusal, messages::caption());
        return false;
    }
    // Even after the unit passes the in-use check, the operator can still decline here.
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    // Checked again inside the transaction, because the unit may have gained references while the
    // operator was answering.
    requireUnitDeletable(db, schoolId);
    // Zero affected rows means the unit disappeared after the first existence check; the throw
    // happens before commit.
    if (db.exec(QStringLiteral("DELETE FROM School WHERE SchoolID=?"), {schoolId}) == 0)
        throw Error(messages::unitMissing());
    tx.commit();
    return true;
}

} // namespace velmora
