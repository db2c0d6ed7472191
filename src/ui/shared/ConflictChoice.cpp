/*
 * Wraps a save in a transaction that first refuses changes another workstation made, and on a
 * RowConflict lets the operator keep their own input or the stored values.
 */
#include "ui/shared/ConflictChoice.h"

#include "core/data/Db.h"
#include "core/records/RowConflict.h"
#include "core/session/Prompter.h"

namespace velmora {

void saveAskingOnConflict(Db& db, RecordSet& set, Prompter& prompter, RecordSet::ConflictScope scope,
                          const std::function<void()>& save)
{
    try {
        Transaction tx(db);
        // Comes before save() so the check and the write share one transaction; a conflict throws
        // before commit() is reached.
        set.refuseConflicts(scope);
        save();
        tx.commit();
    } catch (const RowConflict& conflict) {
        if (prompter.confirm(conflict.message()
                                 + QStringLiteral("\n\n是否用您输入的覆盖？\n"
                                                  "选“是”保存您的输入，选“否”保留另一台工作站的修改。"),
                             conflict.caption(), Prompter::Buttons::YesNo))
            save();
        else
            set.keepStored(conflict.columns());
    }
}

void applyAskingOnConflict(Db& db, RecordSet& set, Prompter& prompter)
{
    saveAskingOnConflict(db, set, prompter, RecordSet::ConflictScope::ChangedColumns, [&] { set.apply(); });
}

} // namespace velmora
