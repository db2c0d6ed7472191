#include "ui/reference/UnitSelectSchool.h"

#include "ui/shared/CommandErrors.h"
#include "core/records/RecordSet.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/shared/Named.h"
#include "core/reference/Units.h"
#include "core/session/Prompter.h"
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
    BtnSelect->setDefault(true);
}

TFrmSelectSchool::TFrmSelectSchool(WindowContext& context, QWidget* parent, const Names& names)
    : QDialog(parent), context_(context), set_(new RecordSet(context.db, RecordTarget{}, this)),
      layoutSection_(names.objectName)
{
    setObjectName(names.objectName);
    setWindowTitle(names.caption);

    set_->setBaseSql(unitsSql());
    DBGridEh1 = named(new SelectionGrid(this), "DBGridEh1");
    DBGridEh1->setRecordSet(set_, {{QStringLiteral("SchoolNO"), QStringLiteral("编号")},
                                   {QStringLiteral("Name"), QStringLiteral("单位名称")},
                                   {QStringLiteral("ShortName"), QStringLiteral("单位简称")}});
    ChkAll = named(new QCheckBox(this), "ChkAll");
    bindSelectAll(ChkAll, DBGridEh1);
    BtnRefresh = named(new QPushButton(QStringLiteral("刷新"), this), "BtnRefresh");
    BtnSelect = named(new QPushButton(QStringLiteral("选中"), this), "BtnSelect");
    BtnCancel = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ChkAll);
    buttons->addStretch();
    buttons->addWidget(BtnRefresh);
    buttons->addWidget(BtnSelect);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(buttons);
    resize(460, 420);

    connect(set_, &RecordSet::currentChanged, this, &TFrmSelectSchool::rememberRow);
    connect(BtnRefresh, &QPushButton::clicked, this, &TFrmSelectSchool::BtnRefreshClick);
    connect(BtnSelect, &QPushButton::clicked, this, &TFrmSelectSchool::BtnSelectClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TFrmSelectSchool::BtnSelectClick);
    BtnRefreshClick();
}

TFrmSelectSchool& TFrmSelectSchool::shared(WindowContext& context, QWidget* caller)
{
    return sharedDialog<TFrmSelectSchool>(context, caller);
}

bool TFrmSelectSchool::choose()
{
    return exec() == QDialog::Accepted && chosen_.SchoolID >= 0;
}

QList<TSelectedSchool> TFrmSelectSchool::tickedSchools() const
{
    QList<TSelectedSchool> schools;
    for (int row : DBGridEh1->tickedRows())
        schools << schoolAt(row);
    return schools;
}

// Every row unticked again.
void TFrmSelectSchool::BtnRefreshClick()
{
    runShowingErrors(context_.prompter, [this] { set_->open(); });
    resetSelectAll(ChkAll);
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
    if (row < 0 || row >= set_->rowCount())
        return {};
    return {set_->value(row, QStringLiteral("SchoolID")).toInt(),
            set_->value(row, QStringLiteral("ShortName")).toString()};
}

void TFrmSelectSchool::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    restoreGridLayout(DBGridEh1, layoutSection_);
}

void TFrmSelectSchool::done(int result)
{
    saveGridLayout(DBGridEh1, layoutSection_);
    QDialog::done(result);
}
