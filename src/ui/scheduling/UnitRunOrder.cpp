/*
 * Runs the heats-and-lanes window. A RecordSet (Query1) over the current meet's events feeds a
 * grid with a tick column, and the adjustment panel follows Query1's current row. The draw buttons
 * first post any lane count still being typed. They then collect event ids and lane counts from
 * Query1 and pass them with the chosen method and options to drawEvents, after which the list is
 * reopened with ticks and the current event restored. The order-book button writes a workbook for
 * the current meet while two progress bars follow it. The list opens on the first show and is
 * closed in done, which first offers to keep unsaved lane counts.
 */
#include "ui/scheduling/UnitRunOrder.h"

#include "core/Error.h"
#include "core/records/RecordSet.h"
#include "core/scheduling/DrawEventList.h"
#include "core/scheduling/DrawEvents.h"
#include "core/scheduling/LaneOrder.h"
#include "core/scheduling/OrderBook.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/documents/Listing.h"
#include "core/documents/StartList.h"
#include "core/setup/MeetEventChoices.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/grid/EventFilterBox.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/report/ListingMenu.h"
#include "ui/scheduling/UnitOrderExample.h"
#include "ui/scheduling/UnitRunOrderAdjust.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/ConflictChoice.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/UnsavedEdits.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/WorkbookOpening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Section under which the grid's column layout is restored on first show and saved on close.
const QString kLayoutSection = QStringLiteral("FrmRunOrder1");
// Used both as the panel's hint and as the message when nothing is ticked.
const QString kTickNote = QStringLiteral("请在第一列里打勾，选中的项目将进行排秩序");
const QString kKey = QStringLiteral("GameItemsID");
// The lane-count field, the only column the operator edits in the list.
const QString kLanes = QStringLiteral("RunWay");

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

TFrmRunOrder::TFrmRunOrder(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      Query1(new RecordSet(context.db, RecordTarget{QStringLiteral("GameItems"), kKey, {}}, this))
{
    setObjectName(QStringLiteral("FrmRunOrder"));
    setWindowTitle(QStringLiteral("秩序册"));

    // Created before the layout and kept hidden until the adjust button toggles it.
    adjustPanel_ = new TRunOrderAdjustPanel(context, this);
    adjustPanel_->hide();
    exitButton_ = named(new QPushButton(QStringLiteral("退 出"), this), "BtnExit");

    auto* lower = new QHBoxLayout;
    lower->addWidget(buildDrawControls(), 1);
    lower->addWidget(buildExport());
    auto* exitRow = new QHBoxLayout;
    exitRow->addWidget(buildNotes(), 1);
    exitRow->addWidget(exitButton_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    // The filter box must exist before buildEventList runs, since that binds the filter box's
    // select-all control to the grid.
    filterBox_ = new EventFilterBox(Query1, EventFilterBox::Ticks::SelectAll, this);
    layout->addWidget(filterBox_);
    // When shown, the adjustment panel takes twice the stretch of the event list.
    layout->addWidget(adjustPanel_, 2);
    layout->addWidget(buildEventList(), 1);
    layout->addLayout(lower);
    layout->addLayout(exitRow);
    resize(1000, 700);

    // No button acts as an auto default, so pressing Enter to finish a typed lane count does not
    // also press a button such as the draw.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(exitButton_, &QPushButton::clicked, this, &TFrmRunOrder::BtnExitClick);
    // Every change of current row moves the adjustment panel to that event.
    connect(Query1, &RecordSet::currentChanged, this, &TFrmRunOrder::Query1AfterScroll);
}

// --- Building the window ---

QWidget* TFrmRunOrder::buildEventList()
{
    eventsGrid_ = new SelectionGrid(this);
    eventsGrid_->setRecordSet(Query1,
                            {{QStringLiteral("Kind"), QStringLiteral("类别")},
                             {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                             {QStringLiteral("Sex"), QStringLiteral("性别")},
                             {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                             {kLanes, QStringLiteral("赛道数目")},
                             {QStringLiteral("RunDate"), QStringLiteral("比赛日期")},
                             {QStringLiteral("HasOrder"), QStringLiteral("已排秩序")}},
                            QStringLiteral("选中操作"));
    bindSelectAll(filterBox_->selectAll(), eventsGrid_);
    // Only the lane count is typed into the list; the drawn flag shows as a
    // tick nobody changes.
    enableKeyedGridEditing(eventsGrid_, context_.prompter,
                           {.readOnly = {QStringLiteral("Kind"), QStringLiteral("AgeGroup"), QStringLiteral("Sex"),
                                         QStringLiteral("PlayItem"), QStringLiteral("RunDate"),
                                         QStringLiteral("HasOrder")},
                            .ticks = {QStringLiteral("HasOrder")}},
                           [this] { postLaneCount(); });
    eventsGrid_->setColumnWidth(eventsGrid_->recordModel()->columnOf(QStringLiteral("RunDate")), 130);
    eventsGrid_->setMinimumHeight(160);
    // Header clicks sort the list by that column; the tick column is excluded in the handler.
    connect(eventsGrid_, &DataGrid::titleClicked, this, &TFrmRunOrder::DBGridEh1TitleClick);
    return eventsGrid_;
}

QWidget* TFrmRunOrder::buildDrawControls()
{
    auto* panel = named(new QWidget(this), "PanelDraw");
    orderTypeCombo_ = named(new QComboBox(panel), "CmbOrderType");
    // The item order must match DrawMethod, because chosenSettings casts the index straight to it;
    // index 0 is the random draw.
    orderTypeCombo_->addItems({QStringLiteral("随机排序"), QStringLiteral("按成绩纵排"),
                            QStringLiteral("按成绩横排"), QStringLiteral("种子最有利")});
    orderExampleButton_ = named(new QPushButton(QStringLiteral("说明"), panel), "btnOrderExample");

    randomPanel_ = named(new QWidget(panel), "PanelRandom");
    firstRadio_ = named(new QRadioButton(QStringLiteral("首组"), randomPanel_), "RBFirst");
    lastRadio_ = named(new QRadioButton(QStringLiteral("末组满员"), randomPanel_), "RBLast");
    firstRadio_->setChecked(true);
    badWayCombo_ = named(new QComboBox(randomPanel_), "CmbBadWay");
    badWayCombo_->addItem(QStringLiteral("== 无坏/弃道 =="));
    // Item index equals lane number: index 0 means no unusable lane and index 5 means lane 5, and
    // chosenSettings passes the index on unchanged.
    for (int lane = 1; lane <= 10; ++lane)
        badWayCombo_->addItem(QStringLiteral("   第 %1 道坏/弃").arg(lane));
    auto* random = new QHBoxLayout(randomPanel_);
    random->setContentsMargins(0, 0, 0, 0);
    random->addWidget(label(randomPanel_, "LblStrategy", QStringLiteral("排序策略：")));
    random->addWidget(label(randomPanel_, "LblEnsure", QStringLiteral("保证")));
    random->addWidget(firstRadio_);
    random->addWidget(lastRadio_);
    random->addSpacing(16);
    random->addWidget(label(randomPanel_, "LblBadWay", QStringLiteral("坏/弃道设置：")));
    random->addWidget(badWayCombo_);
    random->addStretch();

    runOrderButton_ = named(new QPushButton(QStringLiteral("为上表中选中的项目排秩序"), panel), "BtnRunOrder");
    adjustButton_ = named(new QPushButton(QStringLiteral("手工调整组道"), panel), "BtnAdjust");
    redrawButton_ = named(new QToolButton(panel), "SpeedButton1");
    redrawButton_->setText(QStringLiteral("重排序该组"));

    auto* method = new QHBoxLayout;
    method->addWidget(label(panel, "LblOrderType", QStringLiteral("排序方式选择：")));
    method->addWidget(orderTypeCombo_);
    method->addWidget(orderExampleButton_);
    method->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runOrderButton_);
    buttons->addWidget(adjustButton_);
    buttons->addWidget(redrawButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(label(panel, "LblTickNote", kTickNote));
    layout->addLayout(method);
    layout->addWidget(randomPanel_);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(orderTypeCombo_, &QComboBox::currentIndexChanged, this, &TFrmRunOrder::CmbOrderTypeChange);
    connect(orderExampleButton_, &QPushButton::clicked, this, &TFrmRunOrder::btnOrderExampleClick);
    connect(runOrderButton_, &QPushButton::clicked, this, &TFrmRunOrder::BtnRunOrderClick);
    connect(adjustButton_, &QPushButton::clicked, this, &TFrmRunOrder::BtnAdjustClick);
    connect(redrawButton_, &QToolButton::clicked, this, &TFrmRunOrder::SpeedButton1Click);
    return panel;
}

// The order book's options, its button and the two progress bars shown
// while it is written.
QWidget* TFrmRunOrder::buildExport()
{
    auto* panel = named(new QWidget(this), "PanelExport");
    exportBox_ = named(new QGroupBox(QStringLiteral("导出设置："), panel), "GroupExport");
    borderCheck_ = named(new QCheckBox(QStringLiteral("不要网格"), exportBox_), "CBBorder");
    blankCheck_ = named(new QCheckBox(QStringLiteral("不要间行"), exportBox_), "CBBlank");
    noGroupCheck_ = named(new QCheckBox(QStringLiteral("田赛不显示组道"), exportBox_), "CBNoGroup");
    eventTimeCheck_ = named(new QCheckBox(QStringLiteral("带项目时间"), exportBox_), "CBETime");
    // Three options start ticked; the event-time option starts unticked.
    for (QCheckBox* b : {borderCheck_, blankCheck_, noGroupCheck_})
        b->setChecked(true);
    auto* options = new QGridLayout(exportBox_);
    options->addWidget(borderCheck_, 0, 0);
    options->addWidget(blankCheck_, 0, 1);
    options->addWidget(noGroupCheck_, 1, 0);
    options->addWidget(eventTimeCheck_, 1, 1);
    excelButton_ = named(new QPushButton(QStringLiteral("按场次设置导出秩序册到Excel"), panel), "BtnExcel");
    startListButton_ = named(new QPushButton(QStringLiteral("出场名单"), panel), "BtnStartList");
    startListButton_->setToolTip(QStringLiteral("上表中选中的项目的出场名单；没有选中时为当前项目"));
    // The menu calls this lambda, so the ticked events are read at that moment, not when the
    // window is built.
    attachListingMenu(startListButton_, context_.prompter, [this] { return startList(context_.db, listedEvents()); });
    eventsProgress_ = named(new QProgressBar(panel), "ProgressBar1");
    entrantsProgress_ = named(new QProgressBar(panel), "ProgressBar2");
    // Hidden until an export runs.
    for (QProgressBar* bar : {eventsProgress_, entrantsProgress_})
        bar->hide();

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(exportBox_);
    layout->addWidget(excelButton_);
    layout->addWidget(startListButton_);
    layout->addWidget(eventsProgress_);
    layout->addWidget(entrantsProgress_);
    layout->addStretch();
    connect(excelButton_, &QPushButton::clicked, this, &TFrmRunOrder::BtnExcelClick);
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
    // showEvent fires on every show, so rights, grid layout and list are set up once per opening;
    // done clears opened_ so the next opening does this again.
    if (opened_)
        return;
    opened_ = true;
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{runOrderButton_, adjustButton_, redrawButton_, excelButton_})
        b->setEnabled(rightsTag(b) == 1);
    restoreGridLayout(eventsGrid_, kLayoutSection);
    openList();
}

void TFrmRunOrder::done(int result)
{
    if (opened_) {
        // Commit a cell still being edited so its lane count is seen as an unsaved edit below.
        eventsGrid_->finishCellEditing(true);
        // saveLaneCount is the save step offered for pending edits; if the operator chooses to
        // stay, the window and its list remain open.
        if (!mayCloseWithEdits(*Query1, context_.prompter, [this] { saveLaneCount(); }))
            return;
        opened_ = false;
        // The layout is saved and Query1 closed only when the window really closes, once per
        // opening.
        saveGridLayout(eventsGrid_, kLayoutSection);
        Query1->close();
    }
    QDialog::done(result);
}

void TFrmRunOrder::openList()
{
    runShowingErrors(context_.prompter, [&] {
        const int meetId = context_.session.CurrentGameID;
        // The filter choices are the kinds, age groups and sexes of the current meet's events.
        filterBox_->setChoices(meetEventChoices(context_.db, meetId, QStringLiteral("Kind")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("AgeGroup")),
                               meetEventChoices(context_.db, meetId, QStringLiteral("Sex")));
        // The list's SQL is bound to the current meet id before it opens.
        Query1->setBaseSql(drawEventListSql(), {meetId});
        Query1->open();
    });
}

// --- Handlers ---

void TFrmRunOrder::Query1AfterScroll()
{
    adjustPanel_->setEvent(currentEventId());
}

void TFrmRunOrder::DBGridEh1TitleClick(const QString& field)
{
    // The tick column holds local marks and is not sorted, so its header click is ignored.
    if (field == eventsGrid_->tickField())
        return;
    runShowingErrors(context_.prompter, [&] {
        Query1->sortBy(field);
        eventsGrid_->setSortMark(field, Query1->sort().direction);
    });
}

void TFrmRunOrder::CmbOrderTypeChange(int index)
{
    // The strategy and unusable-lane options apply only to the random draw, index 0.
    randomPanel_->setVisible(index == 0);
}

void TFrmRunOrder::btnOrderExampleClick()
{
    TFrmOrderExample example(this);
    example.exec();
}

void TFrmRunOrder::BtnRunOrderClick()
{
    // Posts a lane count still being typed so the values read below are the stored ones; a
    // rejected count is cancelled with a warning.
    postOpenEditor();
    std::vector<EventDraw> events;
    for (const int row : eventsGrid_->tickedRows())
        events.push_back({Query1->value(row, kKey).toInt(), Query1->value(row, kLanes).toInt()});
    // With nothing ticked, only the hint is shown and nothing is drawn.
    if (events.empty()) {
        context_.prompter.information(kTickNote);
        return;
    }
    // A failed draw has already shown its warning inside draw, so only success gets a message
    // here.
    if (draw(events))
        context_.prompter.information(QStringLiteral("排秩序操作成功"), QStringLiteral("提示"));
}

void TFrmRunOrder::SpeedButton1Click()
{
    // Redraws just the current event with its lane count, after posting any typed count.
    postOpenEditor();
    const int row = Query1->currentRow();
    // No current row means nothing to redraw.
    if (row < 0)
        return;
    draw({{Query1->value(row, kKey).toInt(), Query1->value(row, kLanes).toInt()}});
}

// The bars show from the start, so they are painted while the confirmation
// is open and follow the export afterwards.
void TFrmRunOrder::BtnExcelClick()
{
    postOpenEditor();
    // Each callback resizes its bar to the reported total before setting the value, since totals
    // differ from call to call; e.g. (3, 12) shows 3 of 12.
    const auto follow = [](QProgressBar* bar) {
        return [bar](int done, int total) {
            bar->setMaximum(total);
            bar->setValue(done);
        };
    };
    const OrderBookProgress progress{follow(eventsProgress_), follow(entrantsProgress_)};
    // Bars restart at zero for each export.
    for (QProgressBar* bar : {eventsProgress_, entrantsProgress_}) {
        bar->setValue(0);
        bar->show();
    }
    saveAndOpenWorkbook(this, context_.prompter, [&] {
        return orderBook(context_.db, context_.prompter, context_.session.CurrentGameID,
                         chosenExportOptions(), progress);
    });
    for (QProgressBar* bar : {eventsProgress_, entrantsProgress_})
        bar->hide();
}

void TFrmRunOrder::BtnAdjustClick()
{
    adjustPanel_->setVisible(!adjustPanel_->isVisible());
}

void TFrmRunOrder::BtnExitClick()
{
    close();
}

// --- Steps ---

// The ticked events, else the current one.
QList<int> TFrmRunOrder::listedEvents() const
{
    QList<int> ids;
    for (const int row : eventsGrid_->tickedRows())
        ids << Query1->value(row, kKey).toInt();
    // Ids of 0 or less, including -1 for no current row, are not added; with no ticks and no
    // current row the list is empty.
    if (ids.isEmpty() && currentEventId() > 0)
        ids << currentEventId();
    return ids;
}

int TFrmRunOrder::currentEventId() const
{
    const int row = Query1->currentRow();
    // -1 when the list has no current row.
    return row < 0 ? -1 : Query1->value(row, kKey).toInt();
}

DrawSettings TFrmRunOrder::chosenSettings() const
{
    DrawSettings settings;
    // Relies on the combo's item order matching DrawMethod's values.
    settings.method = DrawMethod(orderTypeCombo_->currentIndex());
    // Any state other than the last-heat-full radio means filling the first heats.
    settings.fill = lastRadio_->isChecked() ? HeatFill::LastHeatFull : HeatFill::FirstHeats;
    // 0 means no unusable lane; n means lane n.
    settings.unusableLane = badWayCombo_->currentIndex();
    return settings;
}

OrderBookOptions TFrmRunOrder::chosenExportOptions() const
{
    return {.noGrid = borderCheck_->isChecked(),
            .noBlankRows = blankCheck_->isChecked(),
            .fieldWithoutHeadings = noGroupCheck_->isChecked(),
            .eventTime = eventTimeCheck_->isChecked()};
}

bool TFrmRunOrder::draw(const std::vector<EventDraw>& events)
{
    try {
        // Settings are read from the controls at the moment of the draw.
        drawEvents(context_.db, events, chosenSettings());
    } catch (const Error& e) {
        // Events drawn before a refused one stay drawn; the list shows them.
        reopenKeepingTicks();
        context_.prompter.warning(e.fullText(), e.caption());
        return false;
    }
    // Reopened after success too, so the list shows the new drawn flags.
    reopenKeepingTicks();
    return true;
}

// The list shows the drawn flags and lane counts as written; ticks and the
// current event stay.
void TFrmRunOrder::reopenKeepingTicks()
{
    // Ticks and the current event are kept by event key rather than by row, because reopening
    // reloads the rows.
    QSet<int> ticked;
    for (const int row : eventsGrid_->tickedRows())
        ticked.insert(Query1->value(row, kKey).toInt());
    const int current = currentEventId();
    const bool done = runShowingErrors(context_.prompter, [&] {
        Query1->open();
    });
    // If reopening failed, the error has been shown and ticks are not restored.
    if (!done)
        return;
    eventsGrid_->setSortMark(QString(), Qt::AscendingOrder);
    // A row whose event was ticked before gets its tick back.
    for (int row = 0; row < Query1->rowCount(); ++row)
        if (ticked.contains(Query1->value(row, kKey).toInt()))
            Query1->setLocalValue(row, eventsGrid_->tickField(), true);
    // If the former current event is found again, the panel keeps that event and only reloads its
    // seats; otherwise it follows the row now current, or -1 for an empty list.
    if (!Query1->locate(kKey, current))
        adjustPanel_->setEvent(currentEventId());
    else
        adjustPanel_->refresh();
}

void TFrmRunOrder::postOpenEditor()
{
    // Commits the cell editor first so the typed text is in Query1 before posting.
    eventsGrid_->finishCellEditing(true);
    postLaneCount();
}

void TFrmRunOrder::saveLaneCount()
{
    // The typed text becomes a lane count through laneCountFromText before the write; either step
    // may throw velmora::Error, which postLaneCount catches.
    Query1->setField(kLanes, laneCountFromText(Query1->field(kLanes).toString()));
    applyAskingOnConflict(context_.db, *Query1, context_.prompter);
}

void TFrmRunOrder::postLaneCount()
{
    // Nothing is being edited, so there is nothing to post.
    if (!Query1->isEditing())
        return;
    try {
        saveLaneCount();
    } catch (const Error& e) {
        // A rejected count is cancelled so the row does not stay in edit with a bad value; the
        // warning follows.
        Query1->cancel();
        context_.prompter.warning(e.fullText(), e.caption());
    }
}
