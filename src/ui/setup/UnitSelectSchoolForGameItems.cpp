#include "UnitSelectSchoolForGameItems.h"

#include "CommandErrors.h"
#include "data/RecordSet.h"
#include "grid/SelectionGrid.h"
#include "session/Prompter.h"
#include "setup/ParticipatingUnits.h"
#include "SharedDialog.h"
#include "WindowContext.h"

#include <QPushButton>

using namespace velmora;

TFrmSelectSchoolForGameItems::TFrmSelectSchoolForGameItems(WindowContext& context, QWidget* parent)
    : TFrmSelectSchool(context, parent,
                       {QStringLiteral("FrmSelectSchoolForGameItems"), QStringLiteral("参赛单位选择")})
{
    for (QPushButton* b : {BtnRefresh, BtnSelect, BtnCancel})
        b->setAutoDefault(false);
}

TFrmSelectSchoolForGameItems& TFrmSelectSchoolForGameItems::shared(WindowContext& context, QWidget* caller)
{
    return sharedDialog<TFrmSelectSchoolForGameItems>(context, caller);
}

void TFrmSelectSchoolForGameItems::BtnSelectClick()
{
    if (set_->isEmpty())
        return;
    if (runShowingErrors(context_.prompter, [this] {
            joinUnitsToMeet(context_.db, context_.session, DBGridEh1->tickedKeys(QStringLiteral("SchoolID")));
        }))
        accept();
}
