/*
 * Specialises the unit selection base so that it joins the ticked units to the current meet. The
 * constructor passes its layout section and title and turns auto-default off on three buttons.
 */
#include "ui/setup/UnitSelectSchoolForGameItems.h"

#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "core/setup/ParticipatingUnits.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/SharedDialog.h"
#include "ui/shared/WindowContext.h"

#include <QPushButton>

using namespace velmora;

TFrmSelectSchoolForGameItems::TFrmSelectSchoolForGameItems(WindowContext& context, QWidget* parent)
    : TFrmSelectSchool(context, parent,
                       {QStringLiteral("FrmSelectSchoolForGameItems"), QStringLiteral("参赛单位选择")})
{
    for (QPushButton* b : {refreshButton_, selectButton_, cancelButton_})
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
    // The ticked SchoolIDs are joined in one call; the dialog closes only when no error was
    // raised, and otherwise stays open with its ticks.
    if (runShowingErrors(context_.prompter, [this] {
            joinUnitsToMeet(context_.db, context_.session, unitsGrid_->tickedKeys(QStringLiteral("SchoolID")));
        }))
        accept();
}
