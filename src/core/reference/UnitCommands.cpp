#include "core/reference/UnitCommands.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/TextFits.h"
#include "core/reference/Units.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

void checkDraft(const UnitDraft& d)
{
    const bool numbered = d.id == 0 || !d.number.trimmed().isEmpty();
    if (!numbered || d.name.trimmed().isEmpty() || d.shortName.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    requireFits(QStringLiteral("School"),
                {{QStringLiteral("SchoolNO"), d.number, QStringLiteral("编号")},
                 {QStringLiteral("ShortName"), d.shortName, QStringLiteral("简称")}});
}

// The columns both statements write, in School's order, with their values.
Params writtenValues(const UnitDraft& d)
{
    return {d.number, d.name, d.shortName, d.master, d.contact, d.phone, d.remark, d.accountNo,
            d.password};
}

int insertUnit(Db& db, UnitDraft d)
{
    const int id = Ids::allocate(db, QLatin1Char('D'));
    if (d.number.trimmed().isEmpty())
        d.number = QString::number(id);
    db.exec(QStringLiteral("INSERT INTO School(SchoolNO, Name, ShortName, Master, Contact, Phone, "
                           "Remark, AccountNO, Password, SchoolID) VALUES(?,?,?,?,?,?,?,?,?,?)"),
            writtenValues(d) + Params{id});
    return id;
}

void updateUnit(Db& db, const UnitDraft& d)
{
    const int changed = db.exec(QStringLiteral("UPDATE School SET SchoolNO=?, Name=?, ShortName=?, "
                                               "Master=?, Contact=?, Phone=?, Remark=?, "
                                               "AccountNO=?, Password=? WHERE SchoolID=?"),
                                writtenValues(d) + Params{d.id});
    if (changed == 0)
        throw Error(messages::unitMissing());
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
        updateUnit(db, draft);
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
    if (!prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    Transaction tx(db);
    requireUnitDeletable(db, schoolId);
    if (db.exec(QStringLiteral("DELETE FROM School WHERE SchoolID=?"), {schoolId}) == 0)
        throw Error(messages::unitMissing());
    tx.commit();
    return true;
}

} // namespace velmora
