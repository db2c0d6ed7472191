/*
 * The entries window: the current meet's events on the left, in a MeetEventsPanel, and on the
 * right the chosen event's entries in the maintenance grid. For team events, a floating pane over
 * that grid lists the current entry's members from the second record set, members_. Moving to
 * another event loads event_ through requireMeetEvent, sets the title and mark mask, and re-reads
 * the entries. Entries are saved through saveEntry from draftFromRow, with a prompt on conflicts.
 * entriesOpened_ holds back every reload until the first show; closing saves the grid layouts and
 * closes the events panel and members_.
 */
#include "ui/setup/UnitGamePlayer.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/records/LocalFilter.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/EntriesList.h"
#include "core/setup/TeamMembers.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/MarkEdit.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/setup/MeetEventsPanel.h"
#include "ui/setup/UnitSelectPlayer.h"
#include "ui/shared/ConflictChoice.h"
#include "ui/shared/Named.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Settings sections for the events grid and the members grid, restored on first show and saved by
// closing.
const QString kEventsLayout = QStringLiteral("FrmGamePlayer_2");
const QString kMembersLayout = QStringLiteral("FrmGamePlayer_3");
// Pane size and right gap used by placeMembersPane.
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

    // Not a bound field: it shows the event's title, and arrangeSides places it above the form.
    playItemEdit_ = named(new QLineEdit(this), "EditPlayItem");
    playItemEdit_->setReadOnly(true);
    unitNameEdit_ = named(addField<QLineEdit>(QStringLiteral("参赛体名称："), QStringLiteral("UnitName"), true),
                         "EditUnitName");
    playerNoEdit_ = named(addField<QLineEdit>(QStringLiteral("运动员编号："), QStringLiteral("PlayerNO")),
                         "EditPlayerNO");
    runGroupEdit_ = named(addField<QLineEdit>(QStringLiteral("赛组："), QStringLiteral("RunGroup")),
                         "EditRunGroup");
    runWayEdit_ = named(addField<QLineEdit>(QStringLiteral("赛道："), QStringLiteral("RunWay")), "EditRunWay");
    recordUnitEdit_ = named(addField<QLineEdit>(QStringLiteral("成绩单位："), QStringLiteral("RecordUnit")),
                           "EditRecordUnit");
    callRecordEdit_ = named(addField<MarkEdit>(QStringLiteral("报名成绩："), QStringLiteral("CallRecord")),
                           "EditCallRecord");
    remarkEdit_ = named(addField<QLineEdit>(QStringLiteral("备注："), QStringLiteral("Remark")), "EditRemark");
    // The entrant comes from the selection; the athlete's number and the
    // record unit follow the athlete and the event.
    for (QLineEdit* e : {unitNameEdit_, playerNoEdit_, recordUnitEdit_})
        e->setReadOnly(true);
    // Heat and lane accept at most 10 characters, the remark at most 255.
    runGroupEdit_->setMaxLength(10);
    runWayEdit_->setMaxLength(10);
    remarkEdit_->setMaxLength(255);
    // placeDetailFields must run first, because arrangeSides moves the whole form panel into the
    // tab page.
    placeDetailFields();
    arrangeSides();

    // Entering or leaving editing locks or frees the events side and the entrant button.
    connect(&recordSet(), &RecordSet::stateChanged, this, &TFrmGamePlayer::followEntryState);
    // A different current entry means a different team, so members are re-read.
    connect(&recordSet(), &RecordSet::currentChanged, this, [this] {
        refreshMembers();
        followEntryState();
    });
    // A click re-reads the members even when the current row does not change.
    connect(grid(), &QTableView::clicked, this, &TFrmGamePlayer::refreshMembers);
    connect(eventsPanel_, &MeetEventsPanel::eventChanged, this, &TFrmGamePlayer::eventMoved);
    connect(eventsGrid_, &QTableView::clicked, this, &TFrmGamePlayer::DBGridEh2CellClick);
    // The member buttons follow every reload of the members list.
    connect(members_, &RecordSet::rowsReset, this, &TFrmGamePlayer::setMemberButtons);
}

// --- Building the window ---

// The selection button sits beside the entrant's name, in the name's cell.
void TFrmGamePlayer::placeDetailFields()
{
    selectUnitButton_ = named(new QPushButton(QStringLiteral("..."), formPanel()), "BtnSelectUnit");
    selectUnitButton_->setToolTip(QStringLiteral("选择参赛体"));
    selectUnitButton_->setAutoDefault(false);
    // The form panel's layout is taken to be a QGridLayout.
    auto* form = static_cast<QGridLayout*>(formPanel()->layout());
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The name edit's position is read before it is removed, so the new cell can go back at the
    // same row and column.
    form->getItemPosition(form->indexOf(unitNameEdit_), &row, &column, &rowSpan, &columnSpan);
    form->removeWidget(unitNameEdit_);
    auto* cell = new QWidget(formPanel());
    auto* pair = new QHBoxLayout(cell);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(unitNameEdit_, 1);
    pair->addWidget(selectUnitButton_);
    form->addWidget(cell, row, column);
    connect(selectUnitButton_, &QPushButton::clicked, this, &TFrmGamePlayer::BtnSelectUnitClick);
}

// Events on the left; on the right one tab holding the base window's detail
// panel, tool bar and entries grid, with the members pane over the grid.
void TFrmGamePlayer::arrangeSides()
{
    // The tool bar is looked up by name before the base layout goes, and the widgets stay children
    // of the window.
    QWidget* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"));
    // Deleting a layout leaves its widgets alive, which frees them to be placed again below.
    delete layout();

    auto* page = named(new QWidget, "TabSheet1");
    auto* eventRow = new QHBoxLayout;
    eventRow->addWidget(named(new QLabel(QStringLiteral("项目名称："), page), "LblPlayItem"));
    eventRow->addWidget(playItemEdit_, 1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(eventRow);
    pageLayout->addWidget(formPanel());
    pageLayout->addWidget(toolBar);
    pageLayout->addWidget(grid(), 1);
    tabs_ = named(new QTabWidget(this), "PageControl1");
    tabs_->addTab(page, QStringLiteral("参加比赛的个体或团体"));
    // The pane is a child of the page but not in its layout, so it floats over the grid and is
    // placed by placeMembersPane.
    membersPanel_ = buildMembersPane(page);
    // Watching the grid lets the pane follow each resize or move of the grid (see eventFilter).
    grid()->installEventFilter(this);

    buildEventsSide();
    auto* sides = new QHBoxLayout(this);
    sides->addWidget(eventsSplitter(eventsPanel_, tabs_, this));
    resize(1000, 680);
}

void TFrmGamePlayer::buildEventsSide()
{
    eventsPanel_ = new MeetEventsPanel(context().db,
                                    {{QStringLiteral("Kind"), QStringLiteral("类别")},
                                     {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                                     {QStringLiteral("Sex"), QStringLiteral("性别")},
                                     {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                     {QStringLiteral("IsTeam"), QStringLiteral("团体")}},
                                    this);
    eventsPanel_->setMinimumWidth(360);
    // The window keeps the panel's own grid to restore and save its layout and to catch cell
    // clicks.
    eventsGrid_ = eventsPanel_->grid();
}

QFrame* TFrmGamePlayer::buildMembersPane(QWidget* parent)
{
    auto* pane = named(new QFrame(parent), "PanelMembers");
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Raised);
    // A filled background keeps the entries grid from showing through the floating pane.
    pane->setAutoFillBackground(true);
    teamNameLabel_ = named(new QLabel(pane), "LblTeamName");
    teamNameLabel_->setAlignment(Qt::AlignCenter);
    memberNewButton_ = toolButton(pane, "BtnMemberNew", QStringLiteral(" 新 增 "));
    memberDeleteButton_ = toolButton(pane, "BtnMemberDelete", QStringLiteral("删 除"));
    memberCloseButton_ = toolButton(pane, "BtnMemberClose", QStringLiteral(" 关 闭 "));
    membersGrid_ = named(new DataGrid(pane), "DBGridEh3");
    membersGrid_->setRecordSet(members_, {{QStringLiteral("PlayerNO"), QStringLiteral("运动员编号")},
                                       {QStringLiteral("PlayerName"), QStringLiteral("运动员")}});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(memberNewButton_);
    buttons->addWidget(memberDeleteButton_);
    buttons->addWidget(memberCloseButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(teamNameLabel_);
    layout->addLayout(buttons);
    layout->addWidget(membersGrid_, 1);
    // The pane starts hidden and is shown only for a team event.
    pane->hide();

    connect(memberNewButton_, &QToolButton::clicked, this, &TFrmGamePlayer::BtnMemberNewClick);
    connect(memberDeleteButton_, &QToolButton::clicked, this, &TFrmGamePlayer::BtnMemberDeleteClick);
    connect(memberCloseButton_, &QToolButton::clicked, this, &TFrmGamePlayer::BtnMemberCloseClick);
    return pane;
}

// At the top right of the entries grid, its left edge the gap plus its own
// width in from the grid's right edge.
void TFrmGamePlayer::placeMembersPane()
{
    const QRect entries = grid()->geometry();
    // The pane is never taller than the grid it covers.
    const int height = std::min(kMembersPaneHeight, entries.height());
    // For a grid whose right edge is at x 999, the left edge is 1000 - 50 - 260 = 690, so the pane
    // spans 690 to 949 and leaves a 50-pixel gap.
    membersPanel_->setGeometry(entries.right() + 1 - kMembersPaneRightGap - kMembersPaneWidth, entries.top(),
                              kMembersPaneWidth, height);
    // Raising keeps the pane above the grid, which shares its parent.
    membersPanel_->raise();
}

bool TFrmGamePlayer::eventFilter(QObject* watched, QEvent* event)
{
    // Only size and position changes of the entries grid move the pane.
    if (watched == grid() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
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
    // With no event, -1 is the event id used for the query.
    return entriesSource(meetId(), event_ ? event_->id : -1, EntryOrder::ByHeatAndLane);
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
    // The printout is titled with the event shown above the grid.
    return playItemEdit_->text();
}

// The query is restricted already; the local filter keeps a search (which
// replaces the query's conditions) to the meet and event as well.
LocalFilter TFrmGamePlayer::localFilter() const
{
    // Uses the same meet and -1 for no event as source, so a search cannot reach other events'
    // entries.
    return {{.field = QStringLiteral("GameID"), .value = meetId()},
            {.field = QStringLiteral("ItemID"), .value = event_ ? event_->id : -1}};
}

void TFrmGamePlayer::newRowDefaults()
{
    RecordSet& set = recordSet();
    set.setField(QStringLiteral("GameID"), meetId());
    // event_ is dereferenced here; BtnNewClick refuses a new row when there is no event, so it is
    // set.
    set.setField(QStringLiteral("ItemID"), event_->id);
    set.setField(QStringLiteral("RecordUnit"), event_->recordUnit);
    set.setField(QStringLiteral("CallRecord"), event_->startingMark());
}

// --- Events ---

void TFrmGamePlayer::eventMoved()
{
    // Cleared first, so a failed lookup leaves no stale event behind.
    event_.reset();
    if (const std::optional<int> id = eventsPanel_->currentEventId())
        runCommand([&] { event_ = requireMeetEvent(context().db, meetId(), *id); });
    playItemEdit_->setText(event_ ? event_->title() : QString());
    // With no event the mask is empty.
    callRecordEdit_->setMarkMask(event_ ? event_->maskString : QString());
    showEntriesOfEvent();
}

void TFrmGamePlayer::DBGridEh2CellClick()
{
    showEntriesOfEvent();
}

// Re-reads the entries, and shows the members pane again for a team event.
void TFrmGamePlayer::showEntriesOfEvent()
{
    // Before the first show nothing is re-read; showEvent does the first load itself.
    if (!entriesOpened_)
        return;
    runCommand([this] { MyRefresh(); });
    // The pane is shown again on every event change for a team event, even after it was closed.
    const bool team = event_ && event_->isTeam;
    membersGrid_->setEnabled(team);
    membersPanel_->setVisible(team);
    placeMembersPane();
    refreshMembers();
}

// --- Entries ---

// While an entry is being changed it stays with its event: the events side
// is locked and only then may the entrant be chosen.
void TFrmGamePlayer::followEntryState()
{
    const bool editing = recordSet().isEditing();
    // Locking the events side while editing keeps the entry on its event.
    eventsPanel_->setEnabled(!editing);
    selectUnitButton_->setEnabled(editing);
    setMemberButtons();
}

void TFrmGamePlayer::BtnNewClick()
{
    const bool ready = runCommand([this] {
        // Either failure stops the new row before the base window starts inserting.
        requireMeetEvents(context().db, meetId());
        if (!event_)
            throw Error(QStringLiteral("请先选择比赛项目。"));
    });
    if (!ready)
        return;
    TFrmMaintenance::BtnNewClick();
    // The chooser opens only if the base window really entered inserting.
    if (recordSet().state() == RecordSet::State::Inserting)
        BtnSelectUnitClick();
}

void TFrmGamePlayer::BtnEditClick()
{
    TFrmMaintenance::BtnEditClick();
    if (recordSet().state() != RecordSet::State::Editing || !event_)
        return;
    // On edit the entry's record unit is reset to the event's current unit.
    runCommand([this] { recordSet().setField(QStringLiteral("RecordUnit"), event_->recordUnit); });
    recordUnitEdit_->setText(event_->recordUnit);
}

void TFrmGamePlayer::BtnSelectUnitClick()
{
    if (!event_)
        return;
    // A team event takes a school as its entrant; any other takes a player.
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
    // The read-only edits get the chosen names directly, in addition to the record fields.
    unitNameEdit_->setText(entrant.unitName);
    playerNoEdit_->setText(entrant.playerNO);
}

EntryDraft TFrmGamePlayer::draftFromRow()
{
    RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    EntryDraft d;
    // Id 0 marks a new entry; an existing one keeps its GameUnitID.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : set.field(QStringLiteral("GameUnitID")).toInt();
    d.meetId = meetId();
    d.eventId = event_ ? event_->id : -1;
    d.schoolId = set.field(QStringLiteral("SchoolID")).toInt();
    const QVariant player = set.field(QStringLiteral("PlayerID"));
    // A null PlayerID, as for an entry without a player, goes to the draft as -1.
    d.playerId = player.isNull() ? -1 : player.toInt();
    d.unitName = text("UnitName");
    d.runGroup = text("RunGroup");
    d.runWay = text("RunWay");
    d.remark = text("Remark");
    // The mark is read from the edit's stored form, not from the record field.
    d.callRecord = callRecordEdit_->storedMark();
    return d;
}

void TFrmGamePlayer::BtnSaveClick()
{
    bool chooseEntrant = false;
    runCommand([&] {
        RecordSet& set = recordSet();
        if (!set.isEditing())
            return;
        // An empty SchoolID means no entrant has been chosen yet.
        if (set.field(QStringLiteral("SchoolID")).toString().trimmed().isEmpty()) {
            context().prompter.information(messages::requiredFields(), QStringLiteral("提示"));
            // The chooser opens after the command and the button reset, outside runCommand.
            chooseEntrant = true;
            return;
        }
        SavedEntry saved;
        saveAskingOnConflict(context().db, set, context().prompter, RecordSet::ConflictScope::WholeRow,
                             [&] { saved = saveEntry(context().db, draftFromRow()); });
        if (!set.isEditing())
            return; // the other workstation's values were kept
        // The row was written by saveEntry rather than by the record set, so the local edit is
        // dropped, the list re-read and the saved id found again.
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
        // Only a browsed, non-empty list can delete, so a row being edited is never deleted.
        if (set.state() != RecordSet::State::Browsing || set.isEmpty())
            return;
        // Keeps the cursor nearby: deleting row 4 of 5 leaves 4 rows, and min(4, 3) puts it on row
        // 3.
        const int row = set.currentRow();
        // A false result, declined or refused, leaves the list as it is.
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
    // No row, or a row not yet saved, gives 0, which has no members.
    if (set.currentRow() < 0 || set.state() == RecordSet::State::Inserting)
        return 0;
    return set.field(QStringLiteral("GameUnitID")).toInt();
}

void TFrmGamePlayer::refreshMembers()
{
    if (!entriesOpened_)
        return;
    // Anything other than a saved entry of a team event queries members of entry 0.
    const int entry = event_ && event_->isTeam ? currentEntryId() : 0;
    teamNameLabel_->setText(entry > 0 ? recordSet().field(QStringLiteral("UnitName")).toString() : QString());
    const ListQuery q = teamMembersQuery(entry);
    members_->setBaseSql(q.sql, q.params);
    runCommand([this] { members_->open(); });
    setMemberButtons();
}

void TFrmGamePlayer::setMemberButtons()
{
    const bool team = event_ && event_->isTeam;
    const bool browsing = recordSet().state() == RecordSet::State::Browsing;
    // Members can be added only to a saved entry of a team event, and only while browsing.
    memberNewButton_->setEnabled(team && browsing && currentEntryId() > 0);
    memberDeleteButton_->setEnabled(team && browsing && !members_->isEmpty());
}

// The selection keeps reopening, narrowed to the team's unit and the event's
// sex, until it is cancelled.
void TFrmGamePlayer::BtnMemberNewClick()
{
    const int entry = currentEntryId();
    if (entry <= 0 || !event_ || !event_->isTeam)
        return;
    // The entry's ShortName is used as the unit filter for the chooser.
    const QString unit = recordSet().field(QStringLiteral("ShortName")).toString();
    TFrmSelectPlayer& select = TFrmSelectPlayer::shared(context(), this);
    for (;;) {
        // The filters are set again on each pass, so every reopening starts narrowed afresh.
        select.presetFilters(unit, event_->sex);
        if (!select.choose())
            break;
        // Each chosen player is added at once; a failure is reported and the loop goes on.
        runCommand([&] { addTeamMember(context().db, entry, select.chosen().playerId); });
    }
    // The list is re-read once, after the chooser is cancelled.
    refreshMembers();
}

void TFrmGamePlayer::BtnMemberDeleteClick()
{
    const int row = members_->currentRow();
    if (row < 0)
        return;
    // The member's key is read from the members list's own current row.
    const int member = members_->value(row, QStringLiteral("GameUnitPlayerID")).toInt();
    runCommand([&] {
        // The list is re-read only when the deletion went ahead.
        if (deleteTeamMember(context().db, context().prompter, member))
            refreshMembers();
    });
}

void TFrmGamePlayer::BtnMemberCloseClick()
{
    // Only hides the pane; the next event change or entry reload can show it again.
    membersPanel_->hide();
}

// --- Life cycle ---

// The events are listed before the entries, whose list follows the first
// event; the members then follow the first entry.
void TFrmGamePlayer::showEvent(QShowEvent* event)
{
    const bool first = !entriesOpened_;
    if (first) {
        restoreGridLayout(eventsGrid_, kEventsLayout);
        restoreGridLayout(membersGrid_, kMembersLayout);
        // While entriesOpened_ is still false, any eventMoved this triggers only sets event_ and
        // does not re-read entries.
        runCommand([this] { eventsPanel_->open(meetId()); });
    }
    TFrmMaintenance::showEvent(event);
    if (first) {
        // Set after the base show, so later event moves and entry changes do re-read.
        entriesOpened_ = true;
        const bool team = event_ && event_->isTeam;
        membersGrid_->setEnabled(team);
        membersPanel_->setVisible(team);
        placeMembersPane();
        refreshMembers();
        followEntryState();
    }
}

void TFrmGamePlayer::closing()
{
    // Clearing the flag makes the next show a first one again, restoring layouts and reopening the
    // events.
    if (entriesOpened_) {
        entriesOpened_ = false;
        saveGridLayout(eventsGrid_, kEventsLayout);
        saveGridLayout(membersGrid_, kMembersLayout);
        eventsPanel_->close();
        members_->close();
    }
}
