#include "ui/results/UnitFillRecord.h"

#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/scheduling/UnitPlayAgain.h"
#include "ui/shared/ToolButtons.h"
#include "ui/results/UnitFillRecordComponents.h"

#include "core/Error.h"
#include "ui/shared/WindowContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "core/marks/RecordUnits.h"
#include "core/results/EventRanking.h"
#include "core/results/EventUnitChange.h"
#include "core/results/PointsAward.h"
#include "core/results/ResultEntries.h"
#include "core/reference/EventDictionary.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/setup/MeetEventsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kEventsLayout = QStringLiteral("FrmFillRecord_3");
const QString kComponentsLayout = QStringLiteral("FrmFillRecord_2");
const QString kStortNO = QStringLiteral("StortNO");
const QString kUnitName = QStringLiteral("UnitName");
// The entry's status flags, ticked in the grid.
const QSet<QString> kFlagColumns = {QStringLiteral("Fault"),  QStringLiteral("Abandon"),
                                    QStringLiteral("IsTest"), QStringLiteral("MidOut"),
                                    QStringLiteral("NewRecord"), QStringLiteral("PlayAgain")};
constexpr int kDefaultFontSize = 11;

QToolButton* toolButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption)
{
    QToolButton* b = velmora::toolButton(parent, QString::fromLatin1(name), caption);
    row->addWidget(b);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

TFrmFillRecord::TFrmFillRecord(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent)
{
    setObjectName(QStringLiteral("FrmFillRecord"));
    setWindowTitle(QStringLiteral("比赛成绩录入"));
    // Entries are neither added nor removed from the tool bar, and there is
    // no search: the pop-up menu manages entries.
    for (QToolButton* b : {BtnNew, BtnDelete, BtnQuery})
        b->hide();
    formPanel()->hide();

    recordSet();
    editInGrid({.readOnly = {QStringLiteral("PlayerNO"), QStringLiteral("ShortName"), QStringLiteral("RecordUnit")},
                .freeText = {kUnitName},
                .ticks = kFlagColumns,
                .mark = QStringLiteral("Record"),
                .markMask = [this](const QModelIndex&) { return event_ ? event_->maskString : QString(); },
                .cellStyle = [this](QStyleOptionViewItem* option, const QModelIndex& index) {
                    styleCell(option, index);
                }});
    arrangeSides();
    buildPopups();
    // Narrow tick columns, unless a saved layout says otherwise.
    for (const QString& flag : kFlagColumns)
        DBGridEh1->setColumnWidth(DBGridEh1->recordModel()->columnOf(flag), 64);

    connect(GroupBox1, &MeetEventsPanel::eventChanged, this, &TFrmFillRecord::eventMoved);
    connect(TabComponents, &TFillRecordComponentsTab::exitRequested, this, &TFrmFillRecord::BtnExitClick);
    connect(TabComponents, &TFillRecordComponentsTab::totalsWritten, this, &TFrmFillRecord::refreshEntries);
}

// --- Building the window ---

void TFrmFillRecord::arrangeSides()
{
    delete layout();
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildEntriesTab(), QStringLiteral("参加比赛的个体或团体"));
    TabComponents = new TFillRecordComponentsTab(context(), {BtnEdit, BtnPrint, BtnExport}, PageControl1);
    PageControl1->addTab(TabComponents, QStringLiteral("全能分项成绩录入"));

    buildEventsSide();
    auto* sides = new QHBoxLayout;
    sides->addWidget(GroupBox1);
    sides->addWidget(PageControl1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addLayout(sides, 1);
    layout->addWidget(buildBottomBar());
    resize(1200, 720);
}

QWidget* TFrmFillRecord::buildHeader()
{
    auto* header = named(new QWidget(this), "PanelTop");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(header, "LblGameName", QStringLiteral("当前操作的运动会是：")));
    EditGameName = named(new QLineEdit(context().session.CurrentGameName, header), "EditGameName");
    EditGameName->setReadOnly(true);
    row->addWidget(EditGameName, 1);
    CBOneFewer = named(new QCheckBox(QStringLiteral("减一录取"), header), "CBOneFewer");
    row->addWidget(CBOneFewer);
    return header;
}

void TFrmFillRecord::buildEventsSide()
{
    GroupBox1 = new MeetEventsPanel(context().db,
                                    {{QStringLiteral("IsPlayOver"), QStringLiteral("赛完")},
                                     {QStringLiteral("Kind"), QStringLiteral("类别")},
                                     {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                                     {QStringLiteral("Sex"), QStringLiteral("性别")},
                                     {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                     {QStringLiteral("IsAlmightiness"), QStringLiteral("全能")}},
                                    this);
    CmbKind = GroupBox1->CmbKind;
    CmbAgeGroup = GroupBox1->CmbAgeGroup;
    CmbSex = GroupBox1->CmbSex;
    DBGridEh2 = GroupBox1->DBGridEh2;
}

// The information panel, the base window's tool bar with the font size and
// print choices, and the entries grid.
QWidget* TFrmFillRecord::buildEntriesTab()
{
    auto* page = named(new QWidget, "TabSheet1");
    auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"), Qt::FindDirectChildrenOnly);
    auto* tools = static_cast<QHBoxLayout*>(toolBar->layout());
    tools->addWidget(label(toolBar, "LblFontSize", QStringLiteral("字体调整：")));
    SpinFontSize = named(new QSpinBox(toolBar), "SpinFontSize");
    SpinFontSize->setRange(11, 20);
    SpinFontSize->setValue(kDefaultFontSize);
    tools->addWidget(SpinFontSize);
    RBCompactPrint = named(new QRadioButton(QStringLiteral("精简打印"), toolBar), "RBCompactPrint");
    RBGridPrint = named(new QRadioButton(QStringLiteral("网格打印"), toolBar), "RBGridPrint");
    // The compact printout comes with the report engine; until then the
    // grid printer is the one there is.
    RBCompactPrint->setEnabled(false);
    RBCompactPrint->setToolTip(QStringLiteral("精简打印将随报表功能提供"));
    RBGridPrint->setChecked(true);
    tools->addWidget(RBCompactPrint);
    tools->addWidget(RBGridPrint);
    tools->addStretch();
    connect(SpinFontSize, &QSpinBox::valueChanged, this, &TFrmFillRecord::SpinFontSizeChange);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildInfoPanel(page));
    layout->addWidget(toolBar);
    layout->addWidget(DBGridEh1, 1);
    return page;
}

QWidget* TFrmFillRecord::buildInfoPanel(QWidget* parent)
{
    auto* panel = named(new QWidget(parent), "PanelInfo");
    EditPlayItem = named(new QLineEdit(panel), "EditPlayItem");
    EditNewRecord = named(new QLineEdit(panel), "EditNewRecord");
    for (QLineEdit* e : {EditPlayItem, EditNewRecord})
        e->setReadOnly(true);
    CmbRecordUnit = named(new QComboBox(panel), "CmbRecordUnit");
    for (const RecordUnit& unit : recordUnits(UnitTable::Dictionary))
        CmbRecordUnit->addItem(unit.name);
    CmbRecordUnit->setCurrentIndex(-1);
    BtnChangeUnit = named(new QToolButton(panel), "BtnChangeUnit");
    BtnChangeUnit->setText(QStringLiteral("√"));
    BtnChangeUnit->setToolTip(QStringLiteral("更改本项目的成绩单位"));
    connect(BtnChangeUnit, &QToolButton::clicked, this, &TFrmFillRecord::BtnChangeUnitClick);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(panel, "LblPlayItem", QStringLiteral("项目名称：")));
    row->addWidget(EditPlayItem, 2);
    row->addWidget(label(panel, "LblNewRecord", QStringLiteral("最高记录：")));
    row->addWidget(EditNewRecord, 1);
    row->addWidget(label(panel, "LblRecordUnit", QStringLiteral("成绩单位：")));
    row->addWidget(CmbRecordUnit);
    row->addWidget(BtnChangeUnit);
    return panel;
}

QWidget* TFrmFillRecord::buildBottomBar()
{
    auto* bar = named(new QWidget(this), "ToolBar3");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    BtnRank = toolButton(bar, row, "BtnRank", QStringLiteral(" 排名次 "));
    BtnGetPay = toolButton(bar, row, "BtnGetPay", QStringLiteral(" 系统派分 "));
    BtnPlaceReport = toolButton(bar, row, "BtnPlaceReport", QStringLiteral(" 名次报表 "));
    BtnPlayAgain = toolButton(bar, row, "BtnPlayAgain", QStringLiteral(" 复决赛设置 "));
    BtnPlayAgainList = toolButton(bar, row, "BtnPlayAgainList", QStringLiteral("复决赛名单"));
    BtnLCD = toolButton(bar, row, "BtnLCD", QStringLiteral("送LCD显示"));
    row->addStretch();
    connect(BtnRank, &QToolButton::clicked, this, &TFrmFillRecord::BtnRankClick);
    connect(BtnGetPay, &QToolButton::clicked, this, &TFrmFillRecord::BtnGetPayClick);
    connect(BtnPlayAgain, &QToolButton::clicked, this, &TFrmFillRecord::BtnPlayAgainClick);
    return bar;
}

void TFrmFillRecord::buildPopups()
{
    PopupEntries = new QMenu(this);
    PopupEntries->setObjectName(QStringLiteral("PopupEntries"));
    ActAddEntry = named(PopupEntries->addAction(QStringLiteral("新增运动员")), "ActAddEntry");
    ActReplaceEntry = named(PopupEntries->addAction(QStringLiteral("更换运动员")), "ActReplaceEntry");
    ActDeleteEntry = named(PopupEntries->addAction(QStringLiteral("删除运动员")), "ActDeleteEntry");
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const bool browsing = recordSet().state() == RecordSet::State::Browsing;
        const bool entry = browsing && currentEntryId() > 0;
        const QString name = entry ? recordSet().field(kUnitName).toString() : QString();
        ActAddEntry->setEnabled(browsing && event_.has_value());
        ActReplaceEntry->setEnabled(entry);
        ActDeleteEntry->setEnabled(entry);
        ActReplaceEntry->setText(entry ? name + QStringLiteral("...更换为") : QStringLiteral("更换运动员"));
        ActDeleteEntry->setText(entry ? QStringLiteral("删除...") + name : QStringLiteral("删除运动员"));
        PopupEntries->popup(DBGridEh1->viewport()->mapToGlobal(at));
    });
    connect(ActAddEntry, &QAction::triggered, this, &TFrmFillRecord::ActAddEntryClick);
    connect(ActReplaceEntry, &QAction::triggered, this, &TFrmFillRecord::ActReplaceEntryClick);
    connect(ActDeleteEntry, &QAction::triggered, this, &TFrmFillRecord::ActDeleteEntryClick);

    PopupEvents = new QMenu(this);
    PopupEvents->setObjectName(QStringLiteral("PopupEvents"));
    ActDeleteEvent = named(PopupEvents->addAction(QStringLiteral("删除项目")), "ActDeleteEvent");
    DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ActDeleteEvent->setEnabled(event_.has_value());
        PopupEvents->popup(DBGridEh2->viewport()->mapToGlobal(at));
    });
    connect(ActDeleteEvent, &QAction::triggered, this, &TFrmFillRecord::ActDeleteEventClick);
}

// A place held by more than one entry stands out in bold red.
void TFrmFillRecord::styleCell(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    if (DBGridEh1->recordModel()->fieldAt(index.column()).compare(kStortNO, Qt::CaseInsensitive) != 0)
        return;
    const QString place = index.data(Qt::EditRole).toString();
    if (place.isEmpty() || !tied_.contains(QLatin1Char('/') + place + QLatin1Char('/')))
        return;
    option->font.setBold(true);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText})
        option->palette.setColor(role, Qt::red);
}

// --- Hooks ---

int TFrmFillRecord::meetId() const
{
    return context().session.CurrentGameID;
}

std::optional<int> TFrmFillRecord::currentEventId() const
{
    return event_ ? std::optional<int>(event_->id) : std::nullopt;
}

RecordSource TFrmFillRecord::source() const
{
    return resultEntriesSource(meetId(), event_ ? event_->id : -1);
}

QList<GridColumn> TFrmFillRecord::gridColumns() const
{
    return {{QStringLiteral("PlayerNO"), QStringLiteral("运动员编号")},
            {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
            {kUnitName, QStringLiteral("参赛体名称")},
            {QStringLiteral("Record"), QStringLiteral("比赛成绩")},
            {kStortNO, QStringLiteral("名次")},
            {QStringLiteral("GetPay"), QStringLiteral("得分")},
            {QStringLiteral("Fault"), QStringLiteral("犯规")},
            {QStringLiteral("Abandon"), QStringLiteral("弃权")},
            {QStringLiteral("IsTest"), QStringLiteral("测试")},
            {QStringLiteral("MidOut"), QStringLiteral("中退")},
            {QStringLiteral("NewRecord"), QStringLiteral("破记录")},
            {QStringLiteral("PlayAgain"), QStringLiteral("进入复/决赛")},
            {QStringLiteral("RunGroup"), QStringLiteral("赛组")},
            {QStringLiteral("RunWay"), QStringLiteral("赛道")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")}};
}

QString TFrmFillRecord::layoutSection() const
{
    return QStringLiteral("FrmFillRecord_1");
}

QString TFrmFillRecord::printTitle() const
{
    return EditPlayItem->text();
}

// --- Events ---

void TFrmFillRecord::openEvents(int eventId)
{
    if (!runCommand([&] { GroupBox1->open(meetId(), eventId); }))
        eventMoved();
}

void TFrmFillRecord::eventMoved()
{
    event_.reset();
    if (const std::optional<int> id = GroupBox1->currentEventId())
        runCommand([&] { event_ = requireMeetEvent(context().db, meetId(), *id); });
    EditPlayItem->setText(event_ ? event_->title() : QString());
    CmbRecordUnit->setCurrentIndex(event_ ? CmbRecordUnit->findText(event_->recordUnit) : -1);
    EditNewRecord->clear();
    if (event_)
        runCommand([this] { EditNewRecord->setText(standingRecord(context().db, event_->dictionaryId)); });
    refreshEntries();
    refreshComponents();
}

void TFrmFillRecord::refreshEntries()
{
    if (!opened_)
        return;
    tied_ = QStringLiteral("/");
    runCommand([this] {
        if (event_)
            tied_ = velmora::tiedPlaces(context().db, event_->id);
        MyRefresh();
    });
    SetTheButton();
}

void TFrmFillRecord::refreshComponents()
{
    if (!opened_)
        return;
    TabComponents->setEvent(event_ ? TFillRecordComponentsTab::Event{event_->id, event_->title(),
                                                                     event_->isCombined}
                                   : TFillRecordComponentsTab::Event{});
}

// --- Buttons ---

bool TFrmFillRecord::hasEntries()
{
    return event_ && !recordSet().isEmpty();
}

void TFrmFillRecord::SetTheButton()
{
    TFrmMaintenance::SetTheButton();
    RecordSet& set = recordSet();
    const bool rows = set.state() == RecordSet::State::Browsing && !set.isEmpty();
    for (QToolButton* b : {BtnRank, BtnGetPay, BtnPlayAgain})
        b->setEnabled(rows && rightsTag(b) == 1);
    // The place report, the next-round list and the display board have no
    // window yet.
    for (QToolButton* b : {BtnPlaceReport, BtnPlayAgainList, BtnLCD})
        b->setEnabled(false);
    // A typed mark stays with its event until it is saved or dropped.
    GroupBox1->setEnabled(!set.isEditing());
    BtnChangeUnit->setEnabled(!set.isEditing());
}

void TFrmFillRecord::BtnRefreshClick()
{
    refreshEntries();
}

void TFrmFillRecord::BtnExportClick()
{
    runCommand([this] { exportGrid(this, DBGridEh1, EditPlayItem->text()); });
}

void TFrmFillRecord::SpinFontSizeChange(int size)
{
    for (DataGrid* grid : {DBGridEh1, TabComponents->DBGridEh3}) {
        QFont font = grid->font();
        font.setPointSize(size);
        grid->setFont(font);
        grid->horizontalHeader()->setFont(font);
        grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    }
}

void TFrmFillRecord::BtnChangeUnitClick()
{
    if (!event_ || CmbRecordUnit->currentIndex() < 0)
        return;
    const int id = event_->id;
    QString message;
    if (!runCommand([&] { message = changeEventRecordUnit(context().db, id, CmbRecordUnit->currentText()); }))
        return;
    runCommand([&] { event_ = requireMeetEvent(context().db, meetId(), id); });
    context().prompter.information(message, QStringLiteral("提示"));
}

void TFrmFillRecord::BtnRankClick()
{
    if (!hasEntries())
        return;
    const int id = event_->id;
    if (runCommand([&] { rankEvent(context().db, id); }))
        openEvents(id); // the event now reads "赛完"
}

void TFrmFillRecord::BtnGetPayClick()
{
    if (!hasEntries())
        return;
    runCommand([this] { awardPoints(context().db, context().prompter, event_->id, CBOneFewer->isChecked()); });
    refreshEntries();
}

// The next round becomes the current event once it exists.
void TFrmFillRecord::BtnPlayAgainClick()
{
    if (!hasEntries())
        return;
    TFrmPlayAgain next(context(), event_->id, this);
    if (next.exec() != QDialog::Accepted || next.GameItemsID() < 0)
        return;
    openEvents(next.GameItemsID());
}

// --- Life cycle ---

void TFrmFillRecord::showEvent(QShowEvent* event)
{
    const bool first = !opened_;
    if (first) {
        restoreGridLayout(DBGridEh2, kEventsLayout);
        restoreGridLayout(TabComponents->DBGridEh3, kComponentsLayout);
    }
    TFrmMaintenance::showEvent(event);
    if (first) {
        opened_ = true;
        openEvents(-1);
    }
}

void TFrmFillRecord::done(int result)
{
    if (opened_) {
        opened_ = false;
        saveGridLayout(DBGridEh2, kEventsLayout);
        saveGridLayout(TabComponents->DBGridEh3, kComponentsLayout);
        GroupBox1->close();
        TabComponents->recordSet().close();
    }
    TFrmMaintenance::done(result);
}
