/*
 * Adds a "first N places" spin box to the shared event-order window. The ranking-lists workbook is
 * built for the current meet from that N and the event order set in the events grid.
 */
#include "ui/results/UnitItemOrder.h"

#include "core/results/RankingListsWorkbook.h"
#include "core/session/SessionContext.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/results/EventOrderGrid.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

using namespace velmora;

TFrmItemOrder::TFrmItemOrder(WindowContext& context, QWidget* parent)
    : EventOrderWindow(context, QStringLiteral("FrmItemOrder"),
                       QStringLiteral("各项目参赛体名次列表"), parent)
{
    addOptions(buildPlaces());
}

QWidget* TFrmItemOrder::buildPlaces()
{
    auto* panel = named(new QWidget(this), "PanelPlaces");
    placesEdit_ = named(new QSpinBox(panel), "EditTop");
    // Whatever the operator types is kept within 1..kMaxRankingPlaces, starting at
    // kDefaultRankingPlaces.
    placesEdit_->setRange(1, kMaxRankingPlaces);
    placesEdit_->setValue(kDefaultRankingPlaces);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(named(new QLabel(QStringLiteral("导出前"), panel), "Label3"));
    row->addWidget(placesEdit_);
    row->addWidget(named(new QLabel(QStringLiteral("名到Excel"), panel), "Label4"));
    row->addStretch();
    return panel;
}

Sheet TFrmItemOrder::workbook(const WorkbookProgress& progress)
{
    // The spin box value is read when the workbook is built, and `progress` is passed through to
    // the builder.
    return rankingListsWorkbook(context_.db, context_.session.CurrentGameID, placesEdit_->value(),
                                eventsGrid_->order(), progress);
}
