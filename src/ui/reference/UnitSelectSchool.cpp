/*
 * A unit-picking dialog over a RecordSet opened on unitsSql and shown in a SelectionGrid with tick
 * boxes. Each current-row change reaches rememberRow, so SchoolID and ShortName reflect the last
 * row the cursor landed on. tickedSchools reads the grid's ticked rows through the same schoolAt
 * lookup. choose runs the dialog modally and succeeds only on accept with a valid unit. The grid
 * layout is restored on every show and saved on every close, under the object name given at
 * construction.
 */
#include "ui/reference/UnitSelectSchool.h"

#include "core/records/RecordSet.h"
#include "core/reference/Units.h"
#include "core/session/Prompter.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/SharedDialog.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmSelectSchool::TFrmSelectSchool(WindowContext& context, QWidget* parent)
    : TFrmSelectSchool(context, parent, {QStringLiteral("FrmSelectSchool"), QStringLiteral("单位选择")})
{
    // Only the public constructor makes "选中" the default button; windows built through the
    // protected constructor set this themselves.
    selectButton_->setDefault(true);
}

TFrmSelectSchool::TFrmSelectSchool(WindowContext& context, QWidget* parent, const Names& names)
    : QDialog(parent), context_(context), set_(new RecordSet(context.db, RecordTarget{}, this)),
      layoutSection_(names.objectName)
{
    setObjectName(names.objectName);
    setWindowTitle(names.caption);

    set_->setBaseSql(unitsSql());
    unitsGrid_ = named(new SelectionGrid(this), "DBGridEh1");
    unitsGrid_->setRecordSet(set_, {{QStringLiteral("SchoolNO"), QStringLiteral("编号")},
                                   {QStringLiteral("Name"), QStringLiteral("单位名称")},
                                   {QStringLiteral("ShortName"), QStringLiteral("单位简称")}});
    selectAllCheck_ = named(new QCheckBox(this), "ChkAll");
    bindSelectAll(selectAllCheck_, unitsGrid_);
    refreshButton_ = named(new QPushButton(QStringLiteral("刷新"), this), "BtnRefresh");
    selectButton_ = named(new QPushButton(QStringLiteral("选中"), this), "BtnSelect");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAllCheck_);
    buttons->addStretch();
    buttons->addWidget(refreshButton_);
    buttons->addWidget(selectButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(unitsGrid_, 1);
    layout->addLayout(buttons);
    resize(460, 420);

    // Connected before BtnRefreshClick runs below, so any current-row change during the first open
    // already reaches rememberRow.
    connect(set_, &RecordSet::currentChanged, this, &TFrmSelectSchool::rememberRow);
    connect(refreshButton_, &QPushButton::clicked, this, &TFrmSelectSchool::BtnRefreshClick);
    connect(selectButton_, &QPushButton::clicked, this, &TFrmSelectSchool::BtnSelectClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a row selects just as the "选中" button does.
    connect(unitsGrid_, &QTableView::doubleClicked, this, &TFrmSelectSchool::BtnSelectClick);
    // The list is read here once; showing the window again does not re-read it.
    BtnRefreshClick();
}

TFrmSelectSchool& TFrmSelectSchool::shared(WindowContext& context, QWidget* caller)
{
    return sharedDialog<TFrmSelectSchool>(context, caller);
}

bool TFrmSelectSchool::choose()
{
    // An accept with no current unit, such as on an empty list where SchoolID stays -1, counts as
    // no choice.
    return exec() == QDialog::Accepted && chosen_.SchoolID >= 0;
}

QList<TSelectedSchool> TFrmSelectSchool::tickedSchools() const
{
    QList<TSelectedSchool> schools;
    for (int row : unitsGrid_->tickedRows())
        schools << schoolAt(row);
    return schools;
}

// Every row unticked again.
void TFrmSelectSchool::BtnRefreshClick()
{
    // Failures while opening are handed to runShowingErrors with the prompter; the select-all box
    // is reset afterwards in either case.
    runShowingErrors(context_.prompter, [this] { set_->open(); });
    resetSelectAll(selectAllCheck_);
}

void TFrmSelectSchool::BtnSelectClick()
{
    accept();
}

void TFrmSelectSchool::rememberRow(int row)
{
    chosen_ = schoolAt(row);
}

TSelectedSchool TFrmSelectSchool::schoolAt(int row) const
{
    // Out-of-range rows, including -1 for no current row, give the default: SchoolID -1 and an
    // empty short name.
    if (row < 0 || row >= set_->rowCount())
        return {};
    return {set_->value(row, QStringLiteral("SchoolID")).toInt(),
            set_->value(row, QStringLiteral("ShortName")).toString()};
}

void TFrmSelectSchool::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base show runs first, and then the saved column layout is applied to the grid.
    restoreGridLayout(unitsGrid_, layoutSection_);
}

void TFrmSelectSchool::done(int result)
{
    // Saved before the base done, so the layout is kept on accept and reject alike.
    saveGridLayout(unitsGrid_, layoutSection_);
    QDialog::done(result);
}
