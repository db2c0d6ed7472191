#include "ui/setup/UnitGamePlayer.h"

#include "core/Messages.h"

#include "ui/grid/MarkEdit.h"
#include "ui/shared/Named.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/shared/ToolButtons.h"
#include "ui/setup/UnitSelectPlayer.h"

#include "core/Error.h"
#include "ui/shared/WindowContext.h"
#include "core/records/LocalFilter.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/EntriesList.h"
#include "ui/setup/MeetEventsPanel.h"
#include "core/setup/TeamMembers.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kEventsLayout = QStringLiteral("FrmGamePlayer_2");
const QString kMembersLayout = QStringLiteral("FrmGamePlayer_3");
constexpr int kMembersPaneWidth = 260;
constexpr int kMembersPaneHeight = 240;
constexpr int kMembersPaneRightGap = 50;

} // namespace

TFrmGamePlayer::TFrmGamePlayer(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent),
      members_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmGamePlayer"));
    setWindowTitle(QStringLiteral("运动员报名"));
    setFormColumns(2);

    EditPlayItem = named(new QLineEdit(this), "EditPlayItem");
    EditPlayItem->setReadOnly(true);
    EditUnitName = named(addField<QLineEdit>(QStringLiteral("参赛体名称："), QStringLiteral("UnitName"), true),
                         "EditUnitName");
    EditPlayerNO = named(addField<QLineEdit>(QStringLiteral("运动员编号："), QStringLiteral("PlayerNO")),
                         "EditPlayerNO");
    EditRunGroup = named(addField<QLineEdit>(QStringLiteral("赛组："), QStringLiteral("RunGroup")),
                         "EditRunGroup");
    EditRunWay = named(addField<QLineEdit>(QStringLiteral("赛道："), QStringLiteral("RunWay")), "EditRunWay");
    EditRecordUnit = named(addField<QLineEdit>(QStringLiteral("成绩单位："), QStringLiteral("RecordUnit")),
                           "EditRecordUnit");
    EditCallRecord = named(addField<MarkEdit>(QStringLiteral("报名成绩："), QStringLiteral("CallRecord")),
                           "EditCallRecord");
    EditRemark = named(addField<QLineEdit>(QStringLiteral("备注："), QStringLiteral("Remark")), "EditRemark");
    // The entrant comes from the selection; the athlete's number and the
    // record unit follow the athlete and the event.
    for (QLineEdit* e : {EditUnitName, EditPlayerNO, EditRecordUnit})
        e->setReadOnly(true);
    EditRunGroup->setMaxLength(10);
    EditRunWay->setMaxLength(10);
    EditRemark->setMaxLength(255);
    placeDetailFields();
    arrangeSides();

    connect(&recordSet(), &RecordSet::stateChanged, this, &TFrmGamePlayer::followEntryState);
    connect(&recordSet(), &RecordSet::currentChanged, this, [this] {
        refreshMembers();
        followEntryState();
    });
    connect(DBGridEh1, &QTableView::clicked, this, &TFrmGamePlayer::refreshMembers);
    connect(GroupBox1, &MeetEventsPanel::eventChanged, this, &TFrmGamePlayer::eventMoved);
    connect(DBGridEh2, &QTableView::clicked, this, &TFrmGamePlayer::DBGridEh2CellClick);
    connect(members_, &RecordSet::rowsReset, this, &TFrmGamePlayer::setMemberButtons);
}

// --- Building the window ---

// The selection button sits beside the entrant's name, in the name's cell.
void TFrmGamePlayer::placeDetailFields()
{
    BtnSelectUnit = named(new QPushButton(QStringLiteral("..."), formPanel()), "BtnSelectUnit");
    BtnSelectUnit->setToolTip(QStringLiteral("选择参赛体"));
    BtnSelectUnit->setAutoDefault(false);
    auto* form = static_cast<QGridLayout*>(formPanel()->layout());
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    form->getItemPosition(form->indexOf(EditUnitName), &row, &column, &rowSpan, &columnSpan);
    form->removeWidget(EditUnitName);
    auto* cell = new QWidget(formPanel());
    auto* pair = new QHBoxLayout(cell);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(EditUnitName, 1);
    pair->addWidget(BtnSelectUnit);
    form->addWidget(cell, row, column);
    connect(BtnSelectUnit, &QPushButton::clicked, this, &TFrmGamePlayer::BtnSelectUnitClick);
}

// Events on the left; on the right one tab holding the base window's detail
// panel, tool bar and entries grid, with the members pane over the grid.
void TFrmGamePlayer::arrangeSides()
{
    QWidget* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"));
    delete layout();

    auto* page = named(new QWidget, "TabSheet1");
    auto* eventRow = new QHBoxLayout;
    eventRow->addWidget(named(new QLabel(QStringLiteral("项目名称："), page), "LblPlayItem"));
    eventRow->addWidget(EditPlayItem, 1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(eventRow);
    pageLayout->addWidget(formPanel());
    pageLayout->addWidget(toolBar);
    pageLayout->addWidget(DBGridEh1, 1);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(page, QStringLiteral("参加比赛的个体或团体"));
    PanelMembers = buildMembersPane(page);
    DBGridEh1->installEventFilter(this);

    buildEventsSide();
    auto* sides = new QHBoxLayout(this);
    sides->addWidget(GroupBox1);
    sides->addWidget(PageControl1, 1);
    resize(1100, 680);
}

void TFrmGamePlayer::buildEventsSide()
{
    GroupBox1 = new MeetEventsPanel(context().db,
                                    {{QStringLiteral("Kind"), QStringLiteral("类别")},
                                     {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                                     {QStringLiteral("Sex"), QStringLiteral("性别")},
                                     {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                     {QStringLiteral("IsTeam"), QStringLiteral("团体")}},
                                    this);
    GroupBox1->setMinimumWidth(360);
    GroupBox2 = GroupBox1->GroupBox2;
    CmbKind = GroupBox1->CmbKind;
    CmbAgeGroup = GroupBox1->CmbAgeGroup;
    CmbSex = GroupBox1->CmbSex;
    DBGridEh2 = GroupBox1->DBGridEh2;
}

QFrame* TFrmGamePlayer::buildMembersPane(QWidget* parent)
{
    auto* pane = named(new QFrame(parent), "PanelMembers");
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Raised);
    pane->setAutoFillBackground(true);
    LblTeamName = named(new QLabel(pane), "LblTeamName");
    LblTeamName->setAlignment(Qt::AlignCenter);
    BtnMemberNew = toolButton(pane, "BtnMemberNew", QStringLiteral(" 新 增 "));
    BtnMemberDelete = toolButton(pane, "BtnMemberDelete", QStringLiteral("删 除"));
    BtnMemberClose = toolButton(pane, "BtnMemberClose", QStringLiteral(" 关 闭 "));
    DBGridEh3 = named(new DataGrid(pane), "DBGridEh3");
    DBGridEh3->setRecordSet(members_, {{QStringLiteral("PlayerNO"), QStringLiteral("运动员编号")},
                                       {QStringLiteral("PlayerName"), QStringLiteral("运动员")}});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnMemberNew);
    buttons->addWidget(BtnMemberDelete);
    buttons->addWidget(BtnMemberClose);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(LblTeamName);
    layout->addLayout(buttons);
    layout->addWidget(DBGridEh3, 1);
    pane->hide();

    connect(BtnMemberNew, &QToolButton::clicked, this, &TFrmGamePlayer::BtnMemberNewClick);
    connect(BtnMemberDelete, &QToolButton::clicked, this, &TFrmGamePlayer::BtnMemberDeleteClick);
    connect(BtnMemberClose, &QToolButton::clicked, this, &TFrmGamePlayer::BtnMemberCloseClick);
    return pane;
}

// At the top right of the entries grid, its left edge the gap plus its own
// width in from the grid's right edge.
void TFrmGamePlayer::placeMembersPane()
{
    const QRect grid = DBGridEh1->geometry();
    const int height = std::min(kMembersPaneHeight, grid.height());
    PanelMembers->setGeometry(grid.right() + 1 - kMembersPaneRightGap - kMembersPaneWidth, grid.top(),
                              kMembersPaneWidth, height);
    PanelMembers->raise();
}

bool TFrmGamePlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEh1 && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeMembersPane();
    return TFrmMaintenance::eventFilter(watched, event);
}

// --- Hooks ---

int TFrmGamePlayer::meetId() const
{
    return context().session.CurrentGameID;
}

RecordSource TFrmGamePlayer::source() const
{
    return entriesSource(meetId(), event_ ? event_->id : -1);
}

QList<GridColumn> TFrmGamePlayer::gridColumns() const
{
    return {{QStringLiteral("UnitName"), QStringLiteral("参赛体名称")},
            {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
            {QStringLiteral("PlayerNO"), QStringLiteral("运动员编号")},
            {QStringLiteral("RunGroup"), QStringLiteral("赛组")},
            {QStringLiteral("RunWay"), QStringLiteral("赛道")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
            {QStringLiteral("CallRecord"), QStringLiteral("报名成绩")},
            {QStringLiteral("Remark"), QStringLiteral("备注")}};
}

QString TFrmGamePlayer::layoutSection() const
{
    return QStringLiteral("FrmGamePlayer_1");
}

QString TFrmGamePlayer::printTitle() const
{
    return EditPlayItem->text();
}

// The query is restricted already; the local filter keeps a search (which
// replaces the query's conditions) to the meet and event as well.
LocalFilter TFrmGamePlayer::localFilter() const
{
    return {{.field = QStringLiteral("GameID"), .value = meetId()},
            {.field = QStringLiteral("ItemID"), .value = event_ ? event_->id : -1}};
}

void TFrmGamePlayer::newRowDefaults()
{
    RecordSet& set = recordSet();
    set.setField(QStringLiteral("GameID"), meetId());
    set.setField(QStringLiteral("ItemID"), event_->id);
    set.setField(QStringLiteral("RecordUnit"), event_->recordUnit);
    set.setField(QStringLiteral("CallRecord"), event_->startingMark());
}

// --- Events ---

void TFrmGamePlayer::eventMoved()
{
    event_.reset();
    if (const std::optional<int> id = GroupBox1->currentEventId())
        runCommand([&] { event_ = requireMeetEvent(context().db, meetId(), *id); });
    EditPlayItem->setText(event_ ? event_->title() : QString());
    EditCallRecord->setMarkMask(event_ ? event_->maskString : QString());
    showEntriesOfEvent();
}

void TFrmGamePlayer::DBGridEh2CellClick()
{
    showEntriesOfEvent();
}

// Re-reads the entries, and shows the members pane again for a team event.
void TFrmGamePlayer::showEntriesOfEvent()
{
    if (!entriesOpened_)
        return;
    runCommand([this] { MyRefresh(); });
    const bool team = event_ && event_->isTeam;
    DBGridEh3->setEnabled(team);
    PanelMembers->setVisible(team);
    placeMembersPane();
    refreshMembers();
}

// --- Entries ---

// While an entry is being changed it stays with its event: the events side
// is locked and only then may the entrant be chosen.
void TFrmGamePlayer::followEntryState()
{
    const bool editing = recordSet().isEditing();
    GroupBox1->setEnabled(!editing);
    BtnSelectUnit->setEnabled(editing);
    setMemberButtons();
}

void TFrmGamePlayer::BtnNewClick()
{
    const bool ready = runCommand([this] {
        requireMeetEvents(context().db, meetId());
        if (!event_)
            throw Error(QStringLiteral("请先选择比赛项目。"));
    });
    if (!ready)
        return;
    TFrmMaintenance::BtnNewClick();
    if (recordSet().state() == RecordSet::State::Inserting)
        BtnSelectUnitClick();
}

void TFrmGamePlayer::BtnEditClick()
{
    TFrmMaintenance::BtnEditClick();
    if (recordSet().state() != RecordSet::State::Editing || !event_)
        return;
    runCommand([this] { recordSet().setField(QStringLiteral("RecordUnit"), event_->recordUnit); });
    EditRecordUnit->setText(event_->recordUnit);
}

void TFrmGamePlayer::BtnSelectUnitClick()
{
    if (!event_)
        return;
    if (event_->isTeam) {
        TFrmSelectSchool& select = TFrmSelectSchool::shared(context(), this);
        if (select.choose())
            runCommand([&] { setEntrant(unitEntrant(context().db, select.SchoolID())); });
        return;
    }
    TFrmSelectPlayer& select = TFrmSelectPlayer::shared(context(), this);
    if (select.choose())
        setEntrant(select.chosen());
}

// Only a row being edited or inserted takes the entrant. The mark field is
// left alone, so a mark being typed is kept.
void TFrmGamePlayer::setEntrant(const Entrant& entrant)
{
    RecordSet& set = recordSet();
    if (!set.isEditing())
        return;
    runCommand([&] {
        set.setField(QStringLiteral("SchoolID"), entrant.schoolId);
        set.setField(QStringLiteral("ShortName"), entrant.shortName);
        set.setField(QStringLiteral("UnitName"), entrant.unitName);
        set.setField(QStringLiteral("PlayerID"), entrant.playerId);
        set.setField(QStringLiteral("PlayerNO"), entrant.playerNO);
    });
    EditUnitName->setText(entrant.unitName);
    EditPlayerNO->setText(entrant.playerNO);
}

EntryDraft TFrmGamePlayer::draftFromRow()
{
    RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    EntryDraft d;
    d.id = set.state() == RecordSet::State::Inserting ? 0 : set.field(QStringLiteral("GameUnitID")).toInt();
    d.meetId = meetId();
    d.eventId = event_ ? event_->id : -1;
    d.schoolId = set.field(QStringLiteral("SchoolID")).toInt();
    const QVariant player = set.field(QStringLiteral("PlayerID"));
    d.playerId = player.isNull() ? -1 : player.toInt();
    d.unitName = text("UnitName");
    d.runGroup = text("RunGroup");
    d.runWay = text("RunWay");
    d.remark = text("Remark");
    d.callRecord = EditCallRecord->storedMark();
    return d;
}

void TFrmGamePlayer::BtnSaveClick()
{
    bool chooseEntrant = false;
    runCommand([&] {
        RecordSet& set = recordSet();
        if (!set.isEditing())
            return;
        if (set.field(QStringLiteral("SchoolID")).toString().trimmed().isEmpty()) {
            context().prompter.information(messages::requiredFields(), QStringLiteral("提示"));
            chooseEntrant = true;
            return;
        }
        const SavedEntry saved = saveEntry(context().db, draftFromRow());
        set.cancel();
        MyRefresh();
        set.locate(QStringLiteral("GameUnitID"), saved.id);
    });
    SetTheButton();
    if (chooseEntrant)
        BtnSelectUnitClick();
}

void TFrmGamePlayer::BtnDeleteClick()
{
    runCommand([this] {
        RecordSet& set = recordSet();
        if (set.state() != RecordSet::State::Browsing || set.isEmpty())
            return;
        const int row = set.currentRow();
        if (!deleteEntry(context().db, context().prompter, set.field(QStringLiteral("GameUnitID")).toInt()))
            return;
        MyRefresh();
        set.setCurrentRow(std::min(row, set.rowCount() - 1));
    });
    SetTheButton();
}

// --- Team members ---

int TFrmGamePlayer::currentEntryId()
{
    RecordSet& set = recordSet();
    if (set.currentRow() < 0 || set.state() == RecordSet::State::Inserting)
        return 0;
    return set.field(QStringLiteral("GameUnitID")).toInt();
}

void TFrmGamePlayer::refreshMembers()
{
    if (!entriesOpened_)
        return;
    const int entry = event_ && event_->isTeam ? currentEntryId() : 0;
    LblTeamName->setText(entry > 0 ? recordSet().field(QStringLiteral("UnitName")).toString() : QString());
    const ListQuery q = teamMembersQuery(entry);
    members_->setBaseSql(q.sql, q.params);
    runCommand([this] { members_->open(); });
    setMemberButtons();
}

void TFrmGamePlayer::setMemberButtons()
{
    const bool team = event_ && event_->isTeam;
    const bool browsing = recordSet().state() == RecordSet::State::Browsing;
    BtnMemberNew->setEnabled(team && browsing && currentEntryId() > 0);
    BtnMemberDelete->setEnabled(team && browsing && !members_->isEmpty());
}

// The selection keeps reopening, narrowed to the team's unit and the event's
// sex, until it is cancelled.
void TFrmGamePlayer::BtnMemberNewClick()
{
    const int entry = currentEntryId();
    if (entry <= 0 || !event_ || !event_->isTeam)
        return;
    const QString unit = recordSet().field(QStringLiteral("ShortName")).toString();
    TFrmSelectPlayer& select = TFrmSelectPlayer::shared(context(), this);
    for (;;) {
        select.presetFilters(unit, event_->sex);
        if (!select.choose())
            break;
        runCommand([&] { addTeamMember(context().db, entry, select.chosen().playerId); });
    }
    refreshMembers();
}

void TFrmGamePlayer::BtnMemberDeleteClick()
{
    const int row = members_->currentRow();
    if (row < 0)
        return;
    const int member = members_->value(row, QStringLiteral("GameUnitPlayerID")).toInt();
    runCommand([&] {
        if (deleteTeamMember(context().db, context().prompter, member))
            refreshMembers();
    });
}

void TFrmGamePlayer::BtnMemberCloseClick()
{
    PanelMembers->hide();
}

// --- Life cycle ---

// The events are listed before the entries, whose list follows the first
// event; the members then follow the first entry.
void TFrmGamePlayer::showEvent(QShowEvent* event)
{
    const bool first = !entriesOpened_;
    if (first) {
        restoreGridLayout(DBGridEh2, kEventsLayout);
        restoreGridLayout(DBGridEh3, kMembersLayout);
        runCommand([this] { GroupBox1->open(meetId()); });
    }
    TFrmMaintenance::showEvent(event);
    if (first) {
        entriesOpened_ = true;
        const bool team = event_ && event_->isTeam;
        DBGridEh3->setEnabled(team);
        PanelMembers->setVisible(team);
        placeMembersPane();
        refreshMembers();
        followEntryState();
    }
}

void TFrmGamePlayer::done(int result)
{
    if (entriesOpened_) {
        entriesOpened_ = false;
        saveGridLayout(DBGridEh2, kEventsLayout);
        saveGridLayout(DBGridEh3, kMembersLayout);
        GroupBox1->close();
        members_->close();
    }
    TFrmMaintenance::done(result);
}
