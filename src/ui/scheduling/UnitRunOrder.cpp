#include "ui/scheduling/UnitRunOrder.h"

#include "ui/shared/Named.h"
#include "ui/scheduling/UnitOrderExample.h"
#include "ui/scheduling/UnitRunOrderAdjust.h"

#include "core/Error.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"
#include "core/records/RecordSet.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/grid/SelectionGrid.h"
#include "core/scheduling/DrawEventList.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/LaneOrder.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kLayoutSection = QStringLiteral("FrmRunOrder1");
const QString kTickNote = QStringLiteral("请在第一列里打勾，选中的项目将进行排秩序");
const QString kKey = QStringLiteral("GameItemsID");
const QString kLanes = QStringLiteral("RunWay");

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

TFrmRunOrder::TFrmRunOrder(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      Query1(new RecordSet(context.db, RecordTarget{QStringLiteral("GameItems"), kKey, {}}, this)),
      filters_(new SelectionFilters(Query1, {}, this))
{
    setObjectName(QStringLiteral("FrmRunOrder"));
    setWindowTitle(QStringLiteral("秩序册"));

    PanelAdjust = new TRunOrderAdjustPanel(context, this);
    PanelAdjust->hide();
    BtnExit = named(new QPushButton(QStringLiteral("退 出"), this), "BtnExit");

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildDrawControls(), 1);
    lower->addWidget(buildExport());
    auto* exitRow = new QHBoxLayout;
    exitRow->addWidget(buildNotes(), 1);
    exitRow->addWidget(BtnExit, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters());
    layout->addWidget(PanelAdjust, 2);
    layout->addWidget(buildEventList(), 1);
    layout->addLayout(lower);
    layout->addLayout(exitRow);
    resize(1000, 760);

    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(BtnExit, &QPushButton::clicked, this, &TFrmRunOrder::BtnExitClick);
    connect(Query1, &RecordSet::currentChanged, this, &TFrmRunOrder::Query1AfterScroll);
}

// --- Building the window ---

QWidget* TFrmRunOrder::buildFilters()
{
    auto* box = named(new QGroupBox(QStringLiteral("简单过滤查找"), this), "GroupFilter");
    CmbKind = named(new QComboBox(box), "CmbKind");
    CmbAgeGroup = named(new QComboBox(box), "CmbAgeGroup");
    CmbSex = named(new QComboBox(box), "CmbSex");
    CBAll = named(new QCheckBox(box), "CBAll");
    auto* row = new QHBoxLayout(box);
    row->addWidget(label(box, "LblKind", QStringLiteral("类别：")));
    row->addWidget(CmbKind);
    row->addWidget(label(box, "LblAgeGroup", QStringLiteral("组别：")));
    row->addWidget(CmbAgeGroup);
    row->addWidget(label(box, "LblSex", QStringLiteral("性别：")));
    row->addWidget(CmbSex);
    row->addStretch();
    row->addWidget(CBAll);
    filters_->add(CmbKind, QStringLiteral("Kind"));
    filters_->add(CmbAgeGroup, QStringLiteral("AgeGroup"));
    filters_->add(CmbSex, QStringLiteral("Sex"));
    return box;
}

QWidget* TFrmRunOrder::buildEventList()
{
    DBGridEh1 = new SelectionGrid(this);
    DBGridEh1->setRecordSet(Query1,
                            {{QStringLiteral("Kind"), QStringLiteral("类别")},
                             {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                             {QStringLiteral("Sex"), QStringLiteral("性别")},
                             {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                             {kLanes, QStringLiteral("赛道数目")},
                             {QStringLiteral("RunDate"), QStringLiteral("比赛日期")},
                             {QStringLiteral("HasOrder"), QStringLiteral("已排秩序")}},
                            QStringLiteral("选中操作"));
    bindSelectAll(CBAll, DBGridEh1);
    // Only the lane count is typed into the list; the drawn flag shows as a
    // tick nobody changes.
    enableKeyedGridEditing(DBGridEh1, context_.prompter,
                           {.readOnly = {QStringLiteral("Kind"), QStringLiteral("AgeGroup"), QStringLiteral("Sex"),
                                         QStringLiteral("PlayItem"), QStringLiteral("RunDate"),
                                         QStringLiteral("HasOrder")},
                            .ticks = {QStringLiteral("HasOrder")}},
                           [this] { postLaneCount(); });
    DBGridEh1->setColumnWidth(DBGridEh1->recordModel()->columnOf(QStringLiteral("RunDate")), 130);
    DBGridEh1->setMinimumHeight(160);
    connect(DBGridEh1, &DataGrid::titleClicked, this, &TFrmRunOrder::DBGridEh1TitleClick);
    return DBGridEh1;
}

QWidget* TFrmRunOrder::buildDrawControls()
{
    auto* panel = named(new QWidget(this), "PanelDraw");
    CmbOrderType = named(new QComboBox(panel), "CmbOrderType");
    CmbOrderType->addItems({QStringLiteral("随机排序"), QStringLiteral("按成绩纵排"),
                            QStringLiteral("按成绩横排"), QStringLiteral("种子最有利")});
    btnOrderExample = named(new QPushButton(QStringLiteral("说明"), panel), "btnOrderExample");

    PanelRandom = named(new QWidget(panel), "PanelRandom");
    RBFirst = named(new QRadioButton(QStringLiteral("首组"), PanelRandom), "RBFirst");
    RBLast = named(new QRadioButton(QStringLiteral("末组满员"), PanelRandom), "RBLast");
    RBFirst->setChecked(true);
    CmbBadWay = named(new QComboBox(PanelRandom), "CmbBadWay");
    CmbBadWay->addItem(QStringLiteral("== 无坏/弃道 =="));
    for (int lane = 1; lane <= 10; ++lane)
        CmbBadWay->addItem(QStringLiteral("   第 %1 道坏/弃").arg(lane));
    auto* random = new QHBoxLayout(PanelRandom);
    random->setContentsMargins(0, 0, 0, 0);
    random->addWidget(label(PanelRandom, "LblStrategy", QStringLiteral("排序策略：")));
    random->addWidget(label(PanelRandom, "LblEnsure", QStringLiteral("保证")));
    random->addWidget(RBFirst);
    random->addWidget(RBLast);
    random->addSpacing(16);
    random->addWidget(label(PanelRandom, "LblBadWay", QStringLiteral("坏/弃道设置：")));
    random->addWidget(CmbBadWay);
    random->addStretch();

    BtnRunOrder = named(new QPushButton(QStringLiteral("为上表中选中的项目排秩序"), panel), "BtnRunOrder");
    BtnAdjust = named(new QPushButton(QStringLiteral("手工调整组道"), panel), "BtnAdjust");
    SpeedButton1 = named(new QToolButton(panel), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("重排序该组"));

    auto* method = new QHBoxLayout;
    method->addWidget(label(panel, "LblOrderType", QStringLiteral("排序方式选择：")));
    method->addWidget(CmbOrderType);
    method->addWidget(btnOrderExample);
    method->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnRunOrder);
    buttons->addWidget(BtnAdjust);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(label(panel, "LblTickNote", kTickNote));
    layout->addLayout(method);
    layout->addWidget(PanelRandom);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(CmbOrderType, &QComboBox::currentIndexChanged, this, &TFrmRunOrder::CmbOrderTypeChange);
    connect(btnOrderExample, &QPushButton::clicked, this, &TFrmRunOrder::btnOrderExampleClick);
    connect(BtnRunOrder, &QPushButton::clicked, this, &TFrmRunOrder::BtnRunOrderClick);
    connect(BtnAdjust, &QPushButton::clicked, this, &TFrmRunOrder::BtnAdjustClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmRunOrder::SpeedButton1Click);
    return panel;
}

// The order book's options and button; the export itself is not available
// yet, so the button stays disabled.
QWidget* TFrmRunOrder::buildExport()
{
    auto* panel = named(new QWidget(this), "PanelExport");
    GroupExport = named(new QGroupBox(QStringLiteral("导出设置："), panel), "GroupExport");
    CBBorder = named(new QCheckBox(QStringLiteral("不要网格"), GroupExport), "CBBorder");
    CBBlank = named(new QCheckBox(QStringLiteral("不要间行"), GroupExport), "CBBlank");
    CBNoGroup = named(new QCheckBox(QStringLiteral("田赛不显示组道"), GroupExport), "CBNoGroup");
    CBETime = named(new QCheckBox(QStringLiteral("带项目时间"), GroupExport), "CBETime");
    for (QCheckBox* b : {CBBorder, CBBlank, CBNoGroup})
        b->setChecked(true);
    auto* options = new QGridLayout(GroupExport);
    options->addWidget(CBBorder, 0, 0);
    options->addWidget(CBBlank, 0, 1);
    options->addWidget(CBNoGroup, 1, 0);
    options->addWidget(CBETime, 1, 1);
    GroupExport->setEnabled(false);
    BtnExcel = named(new QPushButton(QStringLiteral("按场次设置导出秩序册到Excel"), panel), "BtnExcel");
    BtnExcel->setEnabled(false);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(GroupExport);
    layout->addWidget(BtnExcel);
    layout->addStretch();
    return panel;
}

QWidget* TFrmRunOrder::buildNotes()
{
    auto* panel = named(new QWidget(this), "PanelNotes");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(panel, "LblNote1",
                            QStringLiteral("注意：秩序册将按场次设置的项目导出，未设置场次的项目将不被导出。")));
    layout->addWidget(label(panel, "LblNote2",
                            QStringLiteral("短距离项目请按实际赛道数设置；田赛请设置为8道，"
                                           "这样导出到秩序册就比较规格、美观。")));
    layout->addWidget(label(panel, "LblNote3",
                            QStringLiteral("径赛的长距离项目可以设置为15或16，表示15或16人每组，"
                                           "导出的秩序册逢8自动换行。")));
    return panel;
}

// --- Life cycle ---

void TFrmRunOrder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{BtnRunOrder, BtnAdjust, SpeedButton1})
        b->setEnabled(rightsTag(b) == 1);
    BtnExcel->setEnabled(false);
    restoreGridLayout(DBGridEh1, kLayoutSection);
    openList();
}

void TFrmRunOrder::done(int result)
{
    if (opened_) {
        opened_ = false;
        saveGridLayout(DBGridEh1, kLayoutSection);
        Query1->close();
    }
    QDialog::done(result);
}

void TFrmRunOrder::openList()
{
    try {
        const int meetId = context_.session.CurrentGameID;
        fillChoices(CmbKind, meetEventChoices(context_.db, meetId, QStringLiteral("Kind")));
        fillChoices(CmbSex, meetEventChoices(context_.db, meetId, QStringLiteral("Sex")));
        fillChoices(CmbAgeGroup, meetEventChoices(context_.db, meetId, QStringLiteral("AgeGroup")));
        Query1->setBaseSql(drawEventListSql(), {meetId});
        Query1->open();
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
    }
}

// --- Handlers ---

void TFrmRunOrder::Query1AfterScroll()
{
    PanelAdjust->setEvent(currentEventId());
}

void TFrmRunOrder::DBGridEh1TitleClick(const QString& field)
{
    if (field == DBGridEh1->tickField())
        return;
    try {
        Query1->sortBy(field);
        DBGridEh1->setSortMark(field, Query1->sort().direction);
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
    }
}

void TFrmRunOrder::CmbOrderTypeChange(int index)
{
    PanelRandom->setVisible(index == 0);
}

void TFrmRunOrder::btnOrderExampleClick()
{
    TFrmOrderExample example(this);
    example.exec();
}

void TFrmRunOrder::BtnRunOrderClick()
{
    postOpenEditor();
    std::vector<EventDraw> events;
    for (const int row : DBGridEh1->tickedRows())
        events.push_back({Query1->value(row, kKey).toInt(), Query1->value(row, kLanes).toInt()});
    if (events.empty()) {
        context_.prompter.information(kTickNote);
        return;
    }
    if (draw(events))
        context_.prompter.information(QStringLiteral("排秩序操作成功"), QStringLiteral("提示"));
}

void TFrmRunOrder::SpeedButton1Click()
{
    postOpenEditor();
    const int row = Query1->currentRow();
    if (row < 0)
        return;
    draw({{Query1->value(row, kKey).toInt(), Query1->value(row, kLanes).toInt()}});
}

void TFrmRunOrder::BtnAdjustClick()
{
    PanelAdjust->setVisible(!PanelAdjust->isVisible());
}

void TFrmRunOrder::BtnExitClick()
{
    close();
}

// --- Steps ---

int TFrmRunOrder::currentEventId() const
{
    const int row = Query1->currentRow();
    return row < 0 ? -1 : Query1->value(row, kKey).toInt();
}

DrawSettings TFrmRunOrder::chosenSettings() const
{
    DrawSettings settings;
    settings.method = DrawMethod(CmbOrderType->currentIndex());
    settings.fill = RBLast->isChecked() ? HeatFill::LastHeatFull : HeatFill::FirstHeats;
    settings.unusableLane = CmbBadWay->currentIndex();
    return settings;
}

bool TFrmRunOrder::draw(const std::vector<EventDraw>& events)
{
    try {
        drawEvents(context_.db, events, chosenSettings());
    } catch (const Error& e) {
        // Events drawn before a refused one stay drawn; the list shows them.
        reopenKeepingTicks();
        context_.prompter.warning(e.fullText(), e.caption());
        return false;
    }
    reopenKeepingTicks();
    return true;
}

// The list shows the drawn flags and lane counts as written; ticks and the
// current event stay.
void TFrmRunOrder::reopenKeepingTicks()
{
    QSet<int> ticked;
    for (const int row : DBGridEh1->tickedRows())
        ticked.insert(Query1->value(row, kKey).toInt());
    const int current = currentEventId();
    try {
        Query1->open();
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
        return;
    }
    DBGridEh1->setSortMark(QString(), Qt::AscendingOrder);
    for (int row = 0; row < Query1->rowCount(); ++row)
        if (ticked.contains(Query1->value(row, kKey).toInt()))
            Query1->setLocalValue(row, DBGridEh1->tickField(), true);
    if (!Query1->locate(kKey, current))
        PanelAdjust->setEvent(currentEventId());
    else
        PanelAdjust->refresh();
}

void TFrmRunOrder::postOpenEditor()
{
    DBGridEh1->finishCellEditing(true);
    postLaneCount();
}

void TFrmRunOrder::postLaneCount()
{
    if (!Query1->isEditing())
        return;
    try {
        Query1->setField(kLanes, laneCountFromText(Query1->field(kLanes).toString()));
        Query1->apply();
    } catch (const Error& e) {
        Query1->cancel();
        context_.prompter.warning(e.fullText(), e.caption());
    }
}
