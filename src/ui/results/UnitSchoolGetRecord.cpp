/*
 * Gives the shared event-order window its points-by-event workbook. The workbook is built for the
 * current meet, in the event order set in the events grid, and reports to the given progress.
 */
#include "ui/results/UnitSchoolGetRecord.h"

#include "core/results/PointsByEventWorkbook.h"
#include "core/session/SessionContext.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/results/EventOrderGrid.h"
#include "ui/shared/WindowContext.h"

using namespace velmora;

TFrmSchoolGetRecord::TFrmSchoolGetRecord(WindowContext& context, QWidget* parent)
    : EventOrderWindow(context, QStringLiteral("FrmSchoolGetRecord"),
                       QStringLiteral("各项目参赛单位获得分数"), parent)
{
}

Sheet TFrmSchoolGetRecord::workbook(const WorkbookProgress& progress)
{
    return pointsByEventWorkbook(context_.db, context_.session.CurrentGameID, eventsGrid_->order(),
                                 progress);
}
