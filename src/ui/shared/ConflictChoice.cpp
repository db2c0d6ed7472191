#include "ui/shared/ConflictChoice.h"

#include "core/records/RecordSet.h"
#include "core/records/RowConflict.h"
#include "core/session/Prompter.h"

namespace velmora {

void applyAskingOnConflict(RecordSet& set, Prompter& prompter)
{
    try {
        set.apply();
    } catch (const RowConflict& conflict) {
        if (prompter.confirm(conflict.message()
                                 + QStringLiteral("\n\n是否用您输入的覆盖？\n"
                                                  "选“是”保存您的输入，选“否”保留另一台工作站的修改。"),
                             conflict.caption(), Prompter::Buttons::YesNo))
            set.apply(RecordSet::OnConflict::Overwrite);
        else
            set.keepStored(conflict.columns());
    }
}

} // namespace velmora
