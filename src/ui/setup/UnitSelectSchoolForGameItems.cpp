#include "UnitSelectSchoolForGameItems.h"

#include "Named.h"
#include "Error.h"
#include "WindowContext.h"
#include "data/RecordSet.h"
#include "grid/GridServices.h"
#include "grid/SelectionGrid.h"
#include "session/Prompter.h"
#include "setup/ParticipatingUnits.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kLayoutSection = QStringLiteral("FrmSelectSchoolForGameItems");

} // namespace

TFrmSelectSchoolForGameItems::TFrmSelectSchoolForGameItems(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), set_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmSelectSchoolForGameItems"));
    setWindowTitle(QStringLiteral("参赛单位选择"));

    set_->setBaseSql(QStringLiteral("SELECT * FROM School ORDER BY SchoolID"));
    DBGridEh1 = named(new SelectionGrid(this), "DBGridEh1");
    DBGridEh1->setRecordSet(set_, {{QStringLiteral("SchoolNO"), QStringLiteral("编号")},
                                   {QStringLiteral("Name"), QStringLiteral("单位名称")},
                                   {QStringLiteral("ShortName"), QStringLiteral("单位简称")}});
    ChkAll = named(new QCheckBox(this), "ChkAll");
    bindSelectAll(ChkAll, DBGridEh1);
    BtnRefresh = named(new QPushButton(QStringLiteral("刷新"), this), "BtnRefresh");
    BtnSelect = named(new QPushButton(QStringLiteral("选中"), this), "BtnSelect");
    BtnCancel = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    for (QPushButton* b : {BtnRefresh, BtnSelect, BtnCancel})
        b->setAutoDefault(false);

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

    connect(BtnRefresh, &QPushButton::clicked, this, &TFrmSelectSchoolForGameItems::BtnRefreshClick);
    connect(BtnSelect, &QPushButton::clicked, this, &TFrmSelectSchoolForGameItems::BtnSelectClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TFrmSelectSchoolForGameItems::BtnSelectClick);
    BtnRefreshClick();
}

TFrmSelectSchoolForGameItems& TFrmSelectSchoolForGameItems::shared(WindowContext& context,
                                                                   QWidget* caller)
{
    QWidget* top = caller;
    while (top->parentWidget())
        top = top->parentWidget();
    auto* existing =
        top->findChild<TFrmSelectSchoolForGameItems*>(QString(), Qt::FindDirectChildrenOnly);
    return existing ? *existing : *new TFrmSelectSchoolForGameItems(context, top);
}

// Every row unticked again.
void TFrmSelectSchoolForGameItems::BtnRefreshClick()
{
    try {
        set_->open();
    } catch (const Error& e) {
        context_.prompter.warning(e.message(), e.caption());
    }
    resetSelectAll(ChkAll);
}

void TFrmSelectSchoolForGameItems::BtnSelectClick()
{
    if (set_->isEmpty())
        return;
    const QList<int> schools = DBGridEh1->tickedKeys(QStringLiteral("SchoolID"));
    try {
        joinUnitsToMeet(context_.db, context_.session, schools);
    } catch (const Error& e) {
        context_.prompter.warning(e.message(), e.caption());
        return;
    }
    accept();
}

void TFrmSelectSchoolForGameItems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    restoreGridLayout(DBGridEh1, kLayoutSection);
}

void TFrmSelectSchoolForGameItems::done(int result)
{
    saveGridLayout(DBGridEh1, kLayoutSection);
    QDialog::done(result);
}
