/*
 * Builds the results-entry window: the meet's events on one side, and tabs for the current event's
 * entries (edited in the grid) and its combined-event component results. Choosing an event runs
 * readEvent, which swaps event_, rereads the entries, tied places and winds, then updates the info
 * panel and the components tab. When reading fails, stayOnShownEvent returns the list to the event
 * on show or blanks the window. opened_ holds off every read until the first show and is cleared
 * on close, when the grid layouts are saved. SetTheButton recomputes the buttons after each read
 * or edit change.
 */
#include "ui/results/UnitFillRecord.h"

#include "core/Error.h"
#include "core/documents/ListingReport.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/EventDictionary.h"
#include "core/results/EventRanking.h"
#include "core/results/EventUnitChange.h"
#include "core/results/FullResults.h"
#include "core/results/PointsAward.h"
#include "core/results/ResultEntries.h"
#include "core/results/ResultsPrintout.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/EntriesList.h"
#include "core/results/HeatWinds.h"
#include "ui/display/UnitLCD.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitFillRecordComponents.h"
#include "ui/results/UnitFillRecordPrintMid.h"
#include "ui/results/UnitTiming.h"
#include "ui/scheduling/UnitBtnPlayAgainPrint.h"
#include "ui/scheduling/UnitPlayAgain.h"
#include "ui/setup/MeetEventsPanel.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/UnsavedEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace velmora;

namespace {

// Layout sections of the events list and the components grid. The entries grid uses
// layoutSection() instead.
const QString kEventsLayout = QStringLiteral("FrmFillRecord_3");
const QString kComponentsLayout = QStringLiteral("FrmFillRecord_2");
// Compared without regard to case in styleCell.
const QString kStortNO = QStringLiteral("StortNO");
const QString kUnitName = QStringLiteral("UnitName");
// The entry's status flags, ticked in the grid.
const QSet<QString> kFlagColumns = {QStringLiteral("Fault"),  QStringLiteral("Abandon"),
                                    QStringLiteral("IsTest"), QStringLiteral("MidOut"),
                                    QStringLiteral("NewRecord"), QStringLiteral("PlayAgain")};
// Starting value of the font spin box and the low end of its range.
constexpr int kDefaultFontSize = 11;

// Makes a named tool button and appends it to row, so buttons appear in call order.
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

// Controls that belong together and so wrap as one on a narrow tool bar.
QWidget* together(QWidget* parent, std::initializer_list<QWidget*> controls)
{
    auto* group = new QWidget(parent);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controls)
        row->addWidget(c);
    return group;
}

} // namespace

TFrmFillRecord::TFrmFillRecord(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent)
{
    setObjectName(QStringLiteral("FrmFillRecord"));
    setWindowTitle(QStringLiteral("比赛成绩录入"));
    // Entries are neither added nor removed from the tool bar, and there is
    // no search: the pop-up menu manages entries.
    for (QToolButton* b : {newButton_, deleteButton_, queryButton_})
        b->hide();
    // The grid is the only editor, so the form panel stays hidden.
    formPanel()->hide();

    recordSet();
    // Identity columns are read-only, the unit name is typed freely and the status flags are
    // ticks. Record is typed under the current event's mask, which is empty when no event is
    // shown, with markAsTyped set.
    editInGrid({.readOnly = {QStringLiteral("PlayerNO"), QStringLiteral("ShortName"), QStringLiteral("RecordUnit")},
                .freeText = {kUnitName},
                .ticks = kFlagColumns,
                .mark = QStringLiteral("Record"),
                .markMask = [this](const QModelIndex&) { return event_ ? event_->maskString : QString(); },
                .markAsTyped = true,
                .cellStyle = [this](QStyleOptionViewItem* option, const QModelIndex& index) {
                    styleCell(option, index);
                }});
    // arrangeSides must come before buildPopups and the connects below, because it creates
    // eventsPanel_, eventsGrid_ and componentsTab_, which they use.
    arrangeSides();
    buildPopups();

    // Moving in the events list rereads everything. The components tab can close the window, and
    // after writing totals it has the entries reread.
    connect(eventsPanel_, &MeetEventsPanel::eventChanged, this, &TFrmFillRecord::eventMoved);
    connect(componentsTab_, &TFillRecordComponentsTab::exitRequested, this, &TFrmFillRecord::BtnExitClick);
    connect(componentsTab_, &TFillRecordComponentsTab::totalsWritten, this, &TFrmFillRecord::refreshEntries);
}

// --- Building the window ---

void TFrmFillRecord::arrangeSides()
{
    // Deleting the base window's layout frees the slot for a new top layout. A layout does not own
    // its widgets, so the tool bar and grid survive and are re-parented into the entries tab.
    delete layout();
    tabs_ = named(new QTabWidget(this), "PageControl1");
    tabs_->addTab(buildEntriesTab(), QStringLiteral("参加比赛的个体或团体"));
    // The components tab shares the base window's edit, print and export buttons. It reads the
    // print choice only when it prints, so it sees the current radio and 减一录取 states. That is also
    // why oneFewerCheck_ can still be built afterwards in buildHeader.
    componentsTab_ = new TFillRecordComponentsTab(
        context(), {editButton_, printButton_, exportButton_},
        [this] { return TFillRecordComponentsTab::PrintChoice{compactPrintRadio_->isChecked(), oneFewerCheck_->isChecked()}; },
        tabs_);
    tabs_->addTab(componentsTab_, QStringLiteral("全能分项成绩录入"));

    // Must run before eventsSplitter below, which takes eventsPanel_.
    buildEventsSide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(eventsSplitter(eventsPanel_, tabs_, this), 1);
    layout->addWidget(buildBottomBar());
    resize(1000, 700);
}

QWidget* TFrmFillRecord::buildHeader()
{
    auto* header = named(new QWidget(this), "PanelTop");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(header, "LblGameName", QStringLiteral("当前操作的运动会是：")));
    // A read-only copy of the session's meet name, set only here.
    meetNameEdit_ = named(new QLineEdit(context().session.CurrentGameName, header), "EditGameName");
    meetNameEdit_->setReadOnly(true);
    row->addWidget(meetNameEdit_, 1);
    // 减一录取 feeds the point award, the compact printout and the components tab's printing.
    oneFewerCheck_ = named(new QCheckBox(QStringLiteral("减一录取"), header), "CBOneFewer");
    row->addWidget(oneFewerCheck_);
    return header;
}

void TFrmFillRecord::buildEventsSide()
{
    eventsPanel_ = new MeetEventsPanel(context().db,
                                    {{QStringLiteral("IsPlayOver"), QStringLiteral("赛完")},
                                     {QStringLiteral("Kind"), QStringLiteral("类别")},
                                     {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                                     {QStringLiteral("Sex"), QStringLiteral("性别")},
                                     {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                                     {QStringLiteral("IsAlmightiness"), QStringLiteral("全能")}},
                                    this);
    // Kept for the events popup menu and for saving and restoring the list's layout.
    eventsGrid_ = eventsPanel_->grid();
}

// The information panel, the base window's tool bar with the font size and
// print choices, and the entries grid.
QWidget* TFrmFillRecord::buildEntriesTab()
{
    auto* page = named(new QWidget, "TabSheet1");
    // ToolBar1 is the base window's tool bar, looked up among direct children only. Adding it to
    // this page's layout below moves it into the tab.
    auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"), Qt::FindDirectChildrenOnly);
    QLayout* tools = toolBar->layout();
    fontSizeSpin_ = named(new QSpinBox(toolBar), "SpinFontSize");
    // The range starts at kDefaultFontSize, so the spin box can only enlarge the text.
    fontSizeSpin_->setRange(11, 20);
    fontSizeSpin_->setValue(kDefaultFontSize);
    tools->addWidget(together(toolBar, {label(toolBar, "LblFontSize", QStringLiteral("字体调整：")), fontSizeSpin_}));
    compactPrintRadio_ = named(new QRadioButton(QStringLiteral("精简打印"), toolBar), "RBCompactPrint");
    gridPrintRadio_ = named(new QRadioButton(QStringLiteral("网格打印"), toolBar), "RBGridPrint");
    fullPrintRadio_ = named(new QRadioButton(QStringLiteral("完整成绩"), toolBar), "RBFullPrint");
    fullPrintRadio_->setToolTip(QStringLiteral("所有名次、晋级、破纪录和弃权犯规，供教练员和公告"));
    // 精简打印 is the default. The three radios end up in one group widget and so exclude each other.
    compactPrintRadio_->setChecked(true);
    tools->addWidget(together(toolBar, {compactPrintRadio_, gridPrintRadio_, fullPrintRadio_}));
    // Fires on every step and restyles both grids each time.
    connect(fontSizeSpin_, &QSpinBox::valueChanged, this, &TFrmFillRecord::SpinFontSizeChange);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildInfoPanel(page));
    layout->addWidget(toolBar);
    layout->addWidget(grid(), 1);
    return page;
}

QWidget* TFrmFillRecord::buildInfoPanel(QWidget* parent)
{
    auto* panel = named(new QWidget(parent), "PanelInfo");
    playItemEdit_ = named(new QLineEdit(panel), "EditPlayItem");
    newRecordEdit_ = named(new QLineEdit(panel), "EditNewRecord");
    windLabel_ = named(new QLabel(panel), "LblWind");
    // Stays hidden until readEntries finds wind readings.
    windLabel_->hide();
    for (QLineEdit* e : {playItemEdit_, newRecordEdit_})
        e->setReadOnly(true);
    recordUnitCombo_ = named(new QComboBox(panel), "CmbRecordUnit");
    // Units come from the dictionary's table. No unit is selected until an event is read.
    for (const RecordUnit& unit : recordUnits(UnitTable::Dictionary))
        recordUnitCombo_->addItem(unit.name);
    recordUnitCombo_->setCurrentIndex(-1);
    changeUnitButton_ = named(new QToolButton(panel), "BtnChangeUnit");
    changeUnitButton_->setText(QStringLiteral("√"));
    changeUnitButton_->setToolTip(QStringLiteral("更改本项目的成绩单位"));
    connect(changeUnitButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnChangeUnitClick);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(panel, "LblPlayItem", QStringLiteral("项目名称：")));
    row->addWidget(playItemEdit_, 2);
    row->addWidget(label(panel, "LblNewRecord", QStringLiteral("最高记录：")));
    row->addWidget(newRecordEdit_, 1);
    row->addWidget(windLabel_);
    row->addWidget(label(panel, "LblRecordUnit", QStringLiteral("成绩单位：")));
    row->addWidget(recordUnitCombo_);
    row->addWidget(changeUnitButton_);
    return panel;
}

QWidget* TFrmFillRecord::buildBottomBar()
{
    auto* bar = named(new QWidget(this), "ToolBar3");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    rankButton_ = toolButton(bar, row, "BtnRank", QStringLiteral(" 排名次 "));
    getPayButton_ = toolButton(bar, row, "BtnGetPay", QStringLiteral(" 系统派分 "));
    placeReportButton_ = toolButton(bar, row, "BtnPlaceReport", QStringLiteral(" 名次报表 "));
    playAgainButton_ = toolButton(bar, row, "BtnPlayAgain", QStringLiteral(" 复决赛设置 "));
    playAgainListButton_ = toolButton(bar, row, "BtnPlayAgainList", QStringLiteral("复决赛名单"));
    lcdButton_ = toolButton(bar, row, "BtnLCD", QStringLiteral("送LCD显示"));
    timingButton_ = toolButton(bar, row, "BtnTiming", QStringLiteral("计时接口"));
    row->addStretch();
    connect(rankButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnRankClick);
    connect(getPayButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnGetPayClick);
    connect(placeReportButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnPlaceReportClick);
    connect(playAgainButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnPlayAgainClick);
    connect(playAgainListButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnPlayAgainListClick);
    connect(lcdButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnLCDClick);
    connect(timingButton_, &QToolButton::clicked, this, &TFrmFillRecord::BtnTimingClick);
    return bar;
}

void TFrmFillRecord::buildPopups()
{
    entriesMenu_ = new QMenu(this);
    entriesMenu_->setObjectName(QStringLiteral("PopupEntries"));
    addEntryAction_ = named(entriesMenu_->addAction(QStringLiteral("新增运动员")), "ActAddEntry");
    replaceEntryAction_ = named(entriesMenu_->addAction(QStringLiteral("更换运动员")), "ActReplaceEntry");
    deleteEntryAction_ = named(entriesMenu_->addAction(QStringLiteral("删除运动员")), "ActDeleteEntry");
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu is set up again each time it opens. Adding needs a shown event and a browsing
        // set. Replacing or deleting also needs a saved entry (id above 0) on the current row,
        // whose unit name then enters the captions: an entry named X reads "X...更换为" and "删除...X".
        const bool browsing = recordSet().state() == RecordSet::State::Browsing;
        const bool entry = browsing && currentEntryId() > 0;
        const QString name = entry ? recordSet().field(kUnitName).toString() : QString();
        addEntryAction_->setEnabled(browsing && event_.has_value());
        replaceEntryAction_->setEnabled(entry);
        deleteEntryAction_->setEnabled(entry);
        replaceEntryAction_->setText(entry ? name + QStringLiteral("...更换为") : QStringLiteral("更换运动员"));
        deleteEntryAction_->setText(entry ? QStringLiteral("删除...") + name : QStringLiteral("删除运动员"));
        // The click position is in viewport coordinates and is mapped to the screen.
        entriesMenu_->popup(grid()->viewport()->mapToGlobal(at));
    });
    connect(addEntryAction_, &QAction::triggered, this, &TFrmFillRecord::ActAddEntryClick);
    connect(replaceEntryAction_, &QAction::triggered, this, &TFrmFillRecord::ActReplaceEntryClick);
    connect(deleteEntryAction_, &QAction::triggered, this, &TFrmFillRecord::ActDeleteEntryClick);

    eventsMenu_ = new QMenu(this);
    eventsMenu_->setObjectName(QStringLiteral("PopupEvents"));
    deleteEventAction_ = named(eventsMenu_->addAction(QStringLiteral("删除项目")), "ActDeleteEvent");
    eventsGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(eventsGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        deleteEventAction_->setEnabled(event_.has_value());
        eventsMenu_->popup(eventsGrid_->viewport()->mapToGlobal(at));
    });
    connect(deleteEventAction_, &QAction::triggered, this, &TFrmFillRecord::ActDeleteEventClick);
}

// A place held by more than one entry stands out in bold red.
void TFrmFillRecord::styleCell(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Only the place column is styled. The model column is mapped to its field name, so dragging
    // columns in the view does not matter.
    if (grid()->recordModel()->fieldAt(index.column()).compare(kStortNO, Qt::CaseInsensitive) != 0)
        return;
    const QString place = index.data(Qt::EditRole).toString();
    // tied_ is a slash-delimited list such as /3/5/. Wrapping the place in slashes makes 3 match
    // /3/ but not /13/, and an empty place never matches.
    if (place.isEmpty() || !tied_.contains(QLatin1Char('/') + place + QLatin1Char('/')))
        return;
    option->font.setBold(true);
    // Both normal and highlighted text turn red, so a tie still shows on the selected row.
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
    // Entries of the current event, ordered by place. The event id is -1 when no event is shown.
    return entriesSource(meetId(), event_ ? event_->id : -1, EntryOrder::ByPlace);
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
    // The entries grid's section, beside kEventsLayout and kComponentsLayout.
    return QStringLiteral("FrmFillRecord_1");
}

QString TFrmFillRecord::printTitle() const
{
    // Prints and exports are titled with the event title shown in the info panel.
    return playItemEdit_->text();
}

// --- Events ---

void TFrmFillRecord::openEvents(int eventId)
{
    // A failed open falls back to the event on show, or to an empty window.
    if (!runCommand([&] { eventsPanel_->open(meetId(), eventId); }))
        stayOnShownEvent();
}

// Another event became current in the list. When it cannot be read whole,
// the operator is told once and the window stays consistent: on the event
// it showed, or on nothing to edit.
void TFrmFillRecord::eventMoved()
{
    bool entriesRead = false;
    // A failure after the entries were read keeps the new event, because its error is already
    // reported and the grid already shows it. Only an earlier failure rolls the list back.
    if (!runCommand([&] { readEvent(eventsPanel_->currentEventId(), entriesRead); }) && !entriesRead)
        stayOnShownEvent();
    SetTheButton();
}

// The event, its standing record, its entries, then its component results.
// Until the entries are read nothing on show changes, so entries never sit
// under another event's mask; entriesRead tells how far it came.
void TFrmFillRecord::readEvent(std::optional<int> id, bool& entriesRead)
{
    // What can fail without touching the window is read first: the event row and its standing
    // record.
    std::optional<MeetEvent> next;
    QString record;
    if (id) {
        next = requireMeetEvent(context().db, meetId(), *id);
        record = standingRecord(context().db, next->dictionaryId);
    }
    // event_ must change before readEntries, because source() and the Record mask both read it.
    // The old value is kept for restoring if the read fails.
    std::optional<MeetEvent> shown = std::exchange(event_, next);
    try {
        readEntries();
    } catch (...) {
        // Restoring event_ keeps it matching the rows the grid still shows. The exception then
        // reaches eventMoved with entriesRead still false.
        event_ = std::move(shown);
        throw;
    }
    entriesRead = true;
    playItemEdit_->setText(event_ ? event_->title() : QString());
    // findText gives -1 for a unit missing from the list, which leaves the combo blank.
    recordUnitCombo_->setCurrentIndex(event_ ? recordUnitCombo_->findText(event_->recordUnit) : -1);
    newRecordEdit_->setText(record);
    // Until the first show the components tab is not loaded.
    if (opened_)
        componentsTab_->setEvent(event_);
}

// After a failed read the list goes back to the event on show; when the
// list no longer holds it, the window shows nothing to edit.
void TFrmFillRecord::stayOnShownEvent()
{
    // When returnTo reselects the old event in the list, nothing else needs to change.
    if (event_ && eventsPanel_->returnTo(event_->id))
        return;
    event_.reset();
    // "/" is the empty tie list, so no place is styled.
    tied_ = QStringLiteral("/");
    recordSet().close();
    componentsTab_->clear();
    playItemEdit_->clear();
    recordUnitCombo_->setCurrentIndex(-1);
    newRecordEdit_->clear();
    // The buttons follow the empty state.
    SetTheButton();
}

void TFrmFillRecord::readEntries()
{
    // Nothing is read before the first show. showEvent sets opened_ and then opens the events.
    if (!opened_)
        return;
    // Ties and winds are read before MyRefresh, so if either read throws, the grid and tied_ are
    // untouched. tied_ changes only after the refresh succeeds.
    const QString tied = event_ ? velmora::tiedPlaces(context().db, event_->id) : QStringLiteral("/");
    const QString winds = event_ ? heatWindsText(context().db, event_->id) : QString();
    MyRefresh();
    tied_ = tied;
    // Shown only for heats a photo-finish file gave a wind.
    windLabel_->setText(QStringLiteral("风速：") + winds);
    windLabel_->setVisible(!winds.isEmpty());
}

void TFrmFillRecord::refreshEntries()
{
    // Errors are reported, not thrown, and the buttons update either way.
    runCommand([this] { readEntries(); });
    SetTheButton();
}

void TFrmFillRecord::refreshComponents()
{
    if (!opened_)
        return;
    // Rereads the component results of the same event, but only once the window has been shown.
    runCommand([this] { componentsTab_->setEvent(event_); });
}

// --- Buttons ---

bool TFrmFillRecord::hasEntries()
{
    // True only with a shown event and at least one entry row. The bottom buttons check it before
    // acting.
    return event_ && !recordSet().isEmpty();
}

void TFrmFillRecord::SetTheButton()
{
    // The base class sets its own buttons first. The bottom bar, the events list and the unit
    // button come after.
    TFrmMaintenance::SetTheButton();
    RecordSet& set = recordSet();
    const bool rows = set.state() == RecordSet::State::Browsing && !set.isEmpty();
    for (QToolButton* b : {rankButton_, getPayButton_, placeReportButton_, playAgainButton_})
        b->setEnabled(rows && rightsTag(b) == 1);
    // Sending to the display needs rows only.
    lcdButton_->setEnabled(rows);
    // The timing files enter marks: whoever may change a mark may use them.
    timingButton_->setEnabled(!set.isEditing() && rightsTag(editButton_) == 1);
    // A typed mark stays with its event until it is saved or dropped.
    eventsPanel_->setEnabled(!set.isEditing());
    // Changing the unit rereads event_ and so its mask, which is blocked while a mark is typed.
    changeUnitButton_->setEnabled(!set.isEditing());
}

void TFrmFillRecord::BtnRefreshClick()
{
    refreshEntries();
}

// "精简打印": the entries as listed, under the event and its unit; "完整成绩":
// the event's full results as saved; else the grid printer.
void TFrmFillRecord::BtnPrintClick()
{
    if (gridPrintRadio_->isChecked()) {
        // Grid printing goes through the base window's printer, whether or not an event is shown.
        TFrmMaintenance::BtnPrintClick();
        return;
    }
    // With no event or no rows, the compact and full printouts do nothing.
    if (!event_ || recordSet().isEmpty())
        return;
    if (fullPrintRadio_->isChecked()) {
        runCommand([this] {
            const Listing listing = fullResults(context().db, {event_->id});
            // The caption joins the event title and the listing's name.
            previewReport(this, listingReport(listing), event_->title() + listing.name);
        });
        return;
    }
    RecordSet& set = recordSet();
    // The compact printout reads rows from the record set through a row-and-column accessor, so
    // they come in the grid's place order. The lambda borrows set and is used only inside the
    // runCommand below.
    const ListedRows rows{set.rowCount(), [&set](int row, const QString& column) { return set.value(row, column); }};
    runCommand([&] {
        const ResultsPrintoutHead head{event_->title(), event_->recordUnit, context().session.CurrentGameName,
                                       QDateTime::currentDateTime(), windsLine(context().db, event_->id)};
        const bool oneFewer = oneFewerCheck_->isChecked();
        previewReport(this, entriesPrintout(head, entryResultLines(context().db, *event_, oneFewer, rows)),
                      head.title);
    });
}

void TFrmFillRecord::BtnExportClick()
{
    runCommand([this] { exportGrid(this, grid(), playItemEdit_->text()); });
}

void TFrmFillRecord::SpinFontSizeChange(int size)
{
    // Both the entries grid and the components grid take the size. Rows are the font's line height
    // plus 8 pixels, so a 20-pixel line gives 28-pixel rows.
    for (DataGrid* grid : {grid(), componentsTab_->grid()}) {
        QFont font = grid->font();
        font.setPointSize(size);
        grid->setFont(font);
        grid->horizontalHeader()->setFont(font);
        grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
    }
}

void TFrmFillRecord::BtnChangeUnitClick()
{
    // Needs a shown event and a chosen unit.
    if (!event_ || recordUnitCombo_->currentIndex() < 0)
        return;
    // The id is copied because event_ is replaced below.
    const int id = event_->id;
    QString message;
    if (!runCommand([&] { message = changeEventRecordUnit(context().db, id, recordUnitCombo_->currentText()); }))
        return;
    // event_ is reread so its unit and mask match the change. The message is shown even if this
    // reread fails.
    runCommand([&] { event_ = requireMeetEvent(context().db, meetId(), id); });
    context().prompter.information(message, QStringLiteral("提示"));
}

void TFrmFillRecord::BtnRankClick()
{
    if (!hasEntries())
        return;
    // The id is copied because openEvents replaces event_.
    const int id = event_->id;
    RankResult result;
    if (!runCommand([&] { result = rankEvent(context().db, id); }))
        return;
    openEvents(id); // the event now reads "赛完"
    // The notice appears only when result.misfits is not empty.
    if (!result.misfits.isEmpty())
        context().prompter.information(result.notice(), QStringLiteral("提示"));
}

void TFrmFillRecord::BtnGetPayClick()
{
    if (!hasEntries())
        return;
    // Points are awarded with 减一录取 as ticked. The entries are then reread to show them, even when
    // the award failed.
    runCommand([this] { awardPoints(context().db, context().prompter, event_->id, oneFewerCheck_->isChecked()); });
    refreshEntries();
}

void TFrmFillRecord::BtnPlaceReportClick()
{
    if (!hasEntries())
        return;
    TFrmFillRecordPrintMid sheet(context(), event_->id, event_->recordUnit, event_->title(), event_->places, this);
    sheet.exec();
}

// The next round becomes the current event once it exists.
void TFrmFillRecord::BtnPlayAgainClick()
{
    if (!hasEntries())
        return;
    TFrmPlayAgain next(context(), event_->id, this);
    // Nothing follows a cancel or a negative GameItemsID().
    if (next.exec() != QDialog::Accepted || next.GameItemsID() < 0)
        return;
    openEvents(next.GameItemsID());
}

void TFrmFillRecord::BtnPlayAgainListClick()
{
    if (!hasEntries())
        return;
    TFrmBtnPlayAgainPrint list(context(), event_->id, event_->title(), this);
    list.exec();
}

void TFrmFillRecord::BtnLCDClick()
{
    if (!hasEntries())
        return;
    TFrmLCD publish(context(), event_->id, event_->title(), this);
    publish.exec();
}

// The photo-finish files enter marks of any event; the current one is
// shown again afterwards.
void TFrmFillRecord::BtnTimingClick()
{
    // hasEntries is not checked here: the dialog works across events and is enabled by edit rights
    // in SetTheButton.
    TFrmTiming timing(context(), this);
    timing.exec();
    refreshEntries();
}

// --- Life cycle ---

void TFrmFillRecord::showEvent(QShowEvent* event)
{
    // Grid layouts are restored before the base showEvent so the first paint uses them. opened_ is
    // set before openEvents because readEntries returns early without it.
    const bool first = !opened_;
    if (first) {
        restoreGridLayout(eventsGrid_, kEventsLayout);
        restoreGridLayout(componentsTab_->grid(), kComponentsLayout);
    }
    TFrmMaintenance::showEvent(event);
    if (first) {
        opened_ = true;
        openEvents(-1);
    }
}

bool TFrmFillRecord::mayClose()
{
    // The base class checks the entries grid's unsaved edits first. Refusing there keeps the
    // window open.
    if (!TFrmMaintenance::mayClose())
        return false;
    // The components grid's open cell edit is finished first so that mayCloseWithEdits sees it.
    // Saving then goes through the tab's own save.
    componentsTab_->grid()->finishCellEditing(true);
    return mayCloseWithEdits(componentsTab_->recordSet(), context().prompter,
                             [this] { componentsTab_->BtnAlmSaveClick(); });
}

void TFrmFillRecord::closing()
{
    // opened_ keeps layouts from being saved and sets from being closed twice. Clearing it also
    // stops readEntries until the next show, which restores layouts and opens the events again.
    if (opened_) {
        opened_ = false;
        saveGridLayout(eventsGrid_, kEventsLayout);
        saveGridLayout(componentsTab_->grid(), kComponentsLayout);
        eventsPanel_->close();
        componentsTab_->recordSet().close();
    }
}
