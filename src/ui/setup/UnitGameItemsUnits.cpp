/*
 * A tab listing the units taking part in the current meet, with their totals, read by one record
 * set from participatingUnitsSql. The meet parameter is -1 until refresh puts in the session's
 * CurrentGameID. Each button's enabled state comes from SetTheButton, which runs after every
 * reload of rows. New only needs the mirrored rights tag; delete, print and export also need rows.
 * open restores the grid layout once and then refreshes, and close saves the layout only if the
 * tab was opened.
 */
#include "ui/setup/UnitGameItemsUnits.h"

#include "core/Messages.h"
#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/ParticipatingUnits.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/setup/UnitSelectSchoolForGameItems.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {
// The settings section shared by open, which restores the grid layout, and close, which saves it.
const QString kLayoutSection = QStringLiteral("FrmGameItems_4");
}

TGameItemsUnitsTab::TGameItemsUnitsTab(WindowContext& context, RightsFrom rights, QWidget* parent)
    : QWidget(parent), context_(context), rights_(rights),
      set_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto* notice = new QLabel(QStringLiteral("运动会开始比赛后，请不要删除参赛单位。"), this);
    notice->setObjectName(QStringLiteral("LblSchoolNotice"));
    notice->setStyleSheet(QStringLiteral("color: red;"));

    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBar2"));
    auto* buttons = new QHBoxLayout(toolBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    newSchoolButton_ = addButton(QStringLiteral("新 增"), "BtnNewSchool");
    deleteSchoolButton_ = addButton(QStringLiteral("删 除"), "BtnDeleteSchool");
    printSchoolButton_ = addButton(QStringLiteral(" 打 印  "), "BtnPrintSchool");
    filterSchoolButton_ = addButton(QStringLiteral("过 滤"), "BtnFilterSchool");
    exportSchoolButton_ = addButton(QStringLiteral(" 导 出 "), "BtnExportSchool");
    exitSchoolButton_ = addButton(QStringLiteral(" 退 出 "), "BtnExitSchool");
    refreshSchoolButton_ = addButton(QStringLiteral("刷 新"), "BtnRefreshSchool");
    for (QToolButton* b : {newSchoolButton_, deleteSchoolButton_, printSchoolButton_, filterSchoolButton_,
                           exportSchoolButton_, exitSchoolButton_, refreshSchoolButton_})
        buttons->addWidget(b);
    buttons->addStretch();

    // -1 stands in as the meet id until refresh supplies the session's current meet.
    set_->setBaseSql(participatingUnitsSql(), {-1});
    unitsGrid_ = new DataGrid(this);
    unitsGrid_->setObjectName(QStringLiteral("DBGridEh4"));
    unitsGrid_->setRecordSet(set_, {{QStringLiteral("SchoolNO"), QStringLiteral("单位编号")},
                                   {QStringLiteral("Name"), QStringLiteral("单位名称")},
                                   {QStringLiteral("MaleTotal"), QStringLiteral("男子总分")},
                                   {QStringLiteral("FemaleTotal"), QStringLiteral("女子总分")},
                                   {QStringLiteral("MixTotal"), QStringLiteral("混合总分")},
                                   {QStringLiteral("RunTotal"), QStringLiteral("总得分")}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(toolBar);
    layout->addWidget(unitsGrid_, 1);

    connect(newSchoolButton_, &QToolButton::clicked, this, &TGameItemsUnitsTab::BtnNewSchoolClick);
    connect(deleteSchoolButton_, &QToolButton::clicked, this, &TGameItemsUnitsTab::BtnDeleteSchoolClick);
    connect(printSchoolButton_, &QToolButton::clicked, this, &TGameItemsUnitsTab::BtnPrintSchoolClick);
    // The filter works on the grid directly and needs no slot of its own.
    connect(filterSchoolButton_, &QToolButton::clicked, this, [this] { openColumnFilter(this, unitsGrid_); });
    connect(exportSchoolButton_, &QToolButton::clicked, this, &TGameItemsUnitsTab::BtnExportSchoolClick);
    // Exit only emits exitRequested; closing is left to whoever listens.
    connect(exitSchoolButton_, &QToolButton::clicked, this, &TGameItemsUnitsTab::exitRequested);
    connect(refreshSchoolButton_, &QToolButton::clicked, this, &TGameItemsUnitsTab::BtnRefreshSchoolClick);
    // Any reload of rows re-evaluates the buttons, whatever caused it.
    connect(set_, &RecordSet::rowsReset, this, &TGameItemsUnitsTab::SetTheButton);
    SetTheButton();
}

QToolButton* TGameItemsUnitsTab::addButton(const QString& caption, const char* name)
{
    return toolButton(this, QString::fromLatin1(name), caption);
}

void TGameItemsUnitsTab::open()
{
    // The layout is restored only on the first open; later opens just re-read the list.
    if (!opened_) {
        opened_ = true;
        restoreGridLayout(unitsGrid_, kLayoutSection);
    }
    refresh();
}

void TGameItemsUnitsTab::close()
{
    // A tab that was never opened does not overwrite the saved layout with its default columns.
    if (opened_)
        saveGridLayout(unitsGrid_, kLayoutSection);
}

void TGameItemsUnitsTab::refresh()
{
    // Errors are shown through the prompter, and the buttons are reset afterwards in either case.
    runShowingErrors(context_.prompter, [this] {
        // The SQL is set again each time, so a change of the session's current meet is picked up.
        set_->setBaseSql(participatingUnitsSql(), {context_.session.CurrentGameID});
        set_->open();
    });
    SetTheButton();
}

void TGameItemsUnitsTab::SetTheButton()
{
    const bool rows = !set_->isEmpty();
    // New depends only on the rights tag, so a unit can be added to an empty list.
    newSchoolButton_->setEnabled(rightsTag(rights_.newButton) == 1);
    deleteSchoolButton_->setEnabled(rows && rightsTag(rights_.deleteButton) == 1);
    printSchoolButton_->setEnabled(rows && rightsTag(rights_.printButton) == 1);
    exportSchoolButton_->setEnabled(rows && rightsTag(rights_.exportButton) == 1);
}

void TGameItemsUnitsTab::BtnNewSchoolClick()
{
    // The shared selection dialog is reused, and the list is re-read only when it is accepted.
    if (TFrmSelectSchoolForGameItems::shared(context_, this).exec() == QDialog::Accepted)
        refresh();
}

// Only the unit's place in the meet goes; its entries and athletes stay.
void TGameItemsUnitsTab::BtnDeleteSchoolClick()
{
    // Needs rows and a current row, because the unit's SchoolID is read from that row.
    if (set_->isEmpty() || set_->currentRow() < 0)
        return;
    if (!context_.prompter.confirm(messages::confirmDelete(), QStringLiteral("提示"),
                                   Prompter::Buttons::YesNo))
        return;
    // The list is re-read only when the removal ran without error.
    if (runShowingErrors(context_.prompter, [this] {
            removeUnitFromMeet(context_.db, context_.session, set_->field(QStringLiteral("SchoolID")).toInt());
        }))
        refresh();
}

void TGameItemsUnitsTab::BtnPrintSchoolClick()
{
    const SessionContext& s = context_.session;
    runShowingErrors(context_.prompter, [&] {
        // The print header is the meet's name joined to the list title, with operator, site tag
        // and product title from the session.
        printGrid(this, unitsGrid_,
                  {s.CurrentGameName + QStringLiteral("参赛单位及得分列表"), s.OperatorName, s.SiteTag,
                   s.ProductTitle});
    });
}

void TGameItemsUnitsTab::BtnExportSchoolClick()
{
    runShowingErrors(context_.prompter, [this] { exportGrid(this, unitsGrid_); });
}

void TGameItemsUnitsTab::BtnRefreshSchoolClick()
{
    refresh();
}
