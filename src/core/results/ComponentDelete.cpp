/*
 * Deletes one combined-event component result after the operator confirms, through the Prompter, a
 * question that names the component.
 */
#include "core/results/ComponentDelete.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/session/Prompter.h"

namespace velmora {

bool deleteComponentResult(Db& db, Prompter& prompter, int componentResultId)
{
    const Row row = db.first(QStringLiteral("SELECT PlayItem FROM GameUnitAlmightiness "
                                            "WHERE GameUnitAlmightinessID=?"),
                             {componentResultId});
    // An unknown key throws before the operator is asked anything.
    if (row.count() == 0)
        throw Error(QStringLiteral("分项成绩 %1 不存在。").arg(componentResultId));
    // Declining returns false with the database untouched; no transaction has been opened at this
    // point.
    if (!prompter.confirm(QStringLiteral("确认删除分项:%1吗?").arg(row.text(QStringLiteral("PlayItem")))))
        return false;
    // The delete alone runs in the transaction; the read and the question come before it.
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM GameUnitAlmightiness WHERE GameUnitAlmightinessID=?"),
            {componentResultId});
    tx.commit();
    return true;
}

} // namespace velmora
