#include "ui/setup/UnitSelectTrackFieldDicForGameItems.h"

#include "core/records/RecordSet.h"
#include "core/Error.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/shared/Named.h"
#include "ui/reference/DictionaryColumns.h"
#include "core/reference/EventDictionary.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventsCreate.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kLayoutSection = QStringLiteral("FrmSelectTrackFieldDicForGameItems");

} // namespace

TFrmSelectTrackFieldDicForGameItems::TFrmSelectTrackFieldDicForGameItems(WindowContext& context,
                                                                         QWidget* parent)
    : QDialog(parent), context_(context), set_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmSelectTrackFieldDicForGameItems"));
    setWindowTitle(QStringLiteral("项目设置"));

    // Ordered by key: events are created in list order.
    set_->setBaseSql(dictionarySql() + QStringLiteral(" ORDER BY SetItemsID"));
    DBGridEh1 = named(new SelectionGrid(this), "DBGridEh1");
    DBGridEh1->setRecordSet(set_, dictionaryPickColumns());

    GroupFilter = named(new QGroupBox(QStringLiteral("简单过滤查找"), this), "GroupFilter");
    CmbKind = named(new QComboBox(GroupFilter), "CmbKind");
    CmbAgeGroup = named(new QComboBox(GroupFilter), "CmbAgeGroup");
    CmbSex = named(new QComboBox(GroupFilter), "CmbSex");
    auto* filterRow = new QHBoxLayout(GroupFilter);
    for (const auto& [caption, box] : {std::pair{"类别：", CmbKind}, std::pair{"组别：", CmbAgeGroup},
                                       std::pair{"性别：", CmbSex}}) {
        filterRow->addWidget(new QLabel(QString::fromUtf8(caption), GroupFilter));
        filterRow->addWidget(box, 1);
    }
    filters_ = new SelectionFilters(set_, dictionarySelectionFilter({}, {}, {}), this);
    filters_->add(CmbKind, QStringLiteral("Kind"));
    filters_->add(CmbAgeGroup, QStringLiteral("AgeGroup"));
    filters_->add(CmbSex, QStringLiteral("Sex"));

    ChkAll = named(new QCheckBox(this), "ChkAll");
    bindSelectAll(ChkAll, DBGridEh1);
    BtnRefresh = named(new QPushButton(QStringLiteral("刷新"), this), "BtnRefresh");

    GroupSettings = named(new QGroupBox(QStringLiteral("确定前请设置以下信息"), this), "GroupSettings");
    EditConfig = named(new QLineEdit(defaultText(context.session.DefaultConfig), GroupSettings), "EditConfig");
    EditRunWay = named(new QLineEdit(defaultText(context.session.DefaultRunWay), GroupSettings), "EditRunWay");
    DateRunDate = named(new QDateEdit(QDate::currentDate(), GroupSettings), "DateRunDate");
    DateRunDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateRunDate->setCalendarPopup(true);
    auto* settings = new QFormLayout(GroupSettings);
    settings->addRow(QStringLiteral("录取名额："), EditConfig);
    settings->addRow(QStringLiteral("赛道数目："), EditRunWay);
    settings->addRow(QStringLiteral("比赛时间："), DateRunDate);

    BtnOK = named(new QPushButton(QStringLiteral("确定"), this), "BtnOK");
    BtnCancel = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    for (QPushButton* b : {BtnRefresh, BtnOK, BtnCancel})
        b->setAutoDefault(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(GroupFilter, 1);
    tools->addWidget(ChkAll);
    tools->addWidget(BtnRefresh);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(GroupSettings, 1);
    bottom->addWidget(BtnOK, 0, Qt::AlignBottom);
    bottom->addWidget(BtnCancel, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    resize(760, 560);

    connect(BtnRefresh, &QPushButton::clicked, this, &TFrmSelectTrackFieldDicForGameItems::BtnRefreshClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmSelectTrackFieldDicForGameItems::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TFrmSelectTrackFieldDicForGameItems::BtnOKClick);
    BtnRefreshClick();
}

// Drop-downs and list read again, filter and ticks cleared.
void TFrmSelectTrackFieldDicForGameItems::BtnRefreshClick()
{
    try {
        const DictionaryFilterLists lists = dictionaryFilterLists(context_.db);
        fillChoices(CmbKind, lists.kinds);
        fillChoices(CmbAgeGroup, lists.ageGroups);
        fillChoices(CmbSex, lists.sexes);
        set_->setFilter({});
        set_->open();
    } catch (const Error& e) {
        context_.prompter.warning(e.message(), e.caption());
    }
    resetSelectAll(ChkAll);
}

void TFrmSelectTrackFieldDicForGameItems::BtnOKClick()
{
    if (set_->isEmpty())
        return;
    const QList<int> chosen = DBGridEh1->tickedKeys(QStringLiteral("SetItemsID"));
    try {
        createEventsFromDictionary(context_.db, context_.session, chosen,
                                   {EditConfig->text(), EditRunWay->text(), DateRunDate->date()});
    } catch (const Error& e) {
        context_.prompter.warning(e.message(), e.caption());
        return;
    }
    accept();
}

void TFrmSelectTrackFieldDicForGameItems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    restoreGridLayout(DBGridEh1, kLayoutSection);
}

void TFrmSelectTrackFieldDicForGameItems::done(int result)
{
    saveGridLayout(DBGridEh1, kLayoutSection);
    QDialog::done(result);
}
