/*
 * Runs the tab for the components of a combined event. A RecordSet over GameUnitAlmightiness rows,
 * keyed by GameUnitAlmightinessID, fills an editable grid. It is reopened for the event given to
 * setEvent and for the component picked in the combo box. A committed edit goes through saveRow,
 * which sends only the changed columns to the component results command and then reloads the row;
 * the generate, rank, score and total buttons call core commands and then reload. The RecordSet's
 * signals keep SetTheButton and the delete action's caption in step, and printing asks the owner's
 * printChoice callback for the layout each time.
 */
#include "ui/results/UnitFillRecordComponents.h"

#include "core/records/ChangedFields.h"
#include "core/records/RecordSet.h"
#include "core/reference/ScoringStandards.h"
#include "core/results/CombinedTotals.h"
#include "core/results/ComponentDelete.h"
#include "core/results/ComponentGeneration.h"
#include "core/results/ComponentRanking.h"
#include "core/results/ComponentResultEntry.h"
#include "core/results/ComponentResults.h"
#include "core/results/ComponentScoring.h"
#include "core/results/ResultsPrintout.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/ConflictChoice.h"
#include "ui/shared/FlowLayout.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// The key column locates a row again after a reload and identifies the component in drafts and
// deletes; MaskString holds each row's input mask for the mark, and PlayItem is the component name
// shown in titles and captions.
const QString kKey = QStringLiteral("GameUnitAlmightinessID");
const QString kMaskString = QStringLiteral("MaskString");
const QString kPlayItem = QStringLiteral("PlayItem");

} // namespace

// The RecordSet belongs to this widget, so it is created before the tool bar and grid that use it.
TFillRecordComponentsTab::TFillRecordComponentsTab(WindowContext& context, RightsFrom rights,
                                                   std::function<PrintChoice()> printChoice, QWidget* parent)
    : QWidget(parent), context_(context), rights_(rights), printChoice_(std::move(printChoice)),
      set_(new RecordSet(context.db, {QStringLiteral("GameUnitAlmightiness"), kKey, {}}, this))
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    buildGrid();
    layout->addWidget(componentsGrid_, 1);
    // Moving the current row renames the delete action and refreshes the buttons; any state change
    // or full reload also refreshes the buttons.
    connect(set_, &RecordSet::currentChanged, this, &TFillRecordComponentsTab::currentRowMoved);
    connect(set_, &RecordSet::stateChanged, this, &TFillRecordComponentsTab::SetTheButton);
    connect(set_, &RecordSet::rowsReset, this, &TFillRecordComponentsTab::SetTheButton);
    SetTheButton();
}

// --- Building the tab ---

QWidget* TFillRecordComponentsTab::buildToolBar()
{
    auto* bar = named(new QWidget(this), "ToolBar2");
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    // Each row wraps when the tab is narrow.
    auto* top = new FlowLayout;
    auto* bottom = new FlowLayout;
    rows->addLayout(top);
    rows->addLayout(bottom);
    auto button = [bar](QLayout* row, const char* name, const QString& caption) {
        QToolButton* b = toolButton(bar, QString::fromLatin1(name), caption);
        row->addWidget(b);
        return b;
    };
    editButton_ = button(top, "BtnAlmEdit", QStringLiteral("修 改"));
    saveButton_ = button(top, "BtnAlmSave", QStringLiteral("保 存"));
    cancelButton_ = button(top, "BtnAlmCancel", QStringLiteral("取 消"));
    printButton_ = button(top, "BtnAlmPrint", QStringLiteral(" 打 印  "));
    filterButton_ = button(top, "BtnAlmFilter", QStringLiteral("过 滤"));
    exportButton_ = button(top, "BtnAlmExport", QStringLiteral(" 导 出 "));
    exitButton_ = button(top, "BtnAlmExit", QStringLiteral(" 退 出 "));
    refreshButton_ = button(top, "BtnAlmRefresh", QStringLiteral("刷 新"));

    bottom->addWidget(named(new QLabel(QStringLiteral("请选择全能分项目过滤，以方便成绩输入："), bar), "LblAlmItem"));
    componentCombo_ = named(new QComboBox(bar), "CmbAlmItem");
    // The blank first item means no component is chosen, so chosenComponent() passes an empty name
    // to the query.
    componentCombo_->addItem(QString());
    componentCombo_->addItems(scoringStandardNames());
    componentCombo_->setMinimumWidth(140);
    bottom->addWidget(componentCombo_);
    createItemsButton_ = button(bottom, "BtnCreateItems", QStringLiteral("产生分项"));
    itemStortButton_ = button(bottom, "BtnItemStort", QStringLiteral("分项排名"));
    scoreButton_ = button(bottom, "BtnScore", QStringLiteral("全能评分"));
    sumScoreButton_ = button(bottom, "BtnSumScore", QStringLiteral("合计分数"));

    connect(editButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmEditClick);
    connect(saveButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmSaveClick);
    connect(cancelButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmCancelClick);
    connect(printButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmPrintClick);
    connect(filterButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmFilterClick);
    connect(exportButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmExportClick);
    connect(exitButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::exitRequested);
    connect(refreshButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnAlmRefreshClick);
    connect(createItemsButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnCreateItemsClick);
    connect(itemStortButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnItemStortClick);
    connect(scoreButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnScoreClick);
    connect(sumScoreButton_, &QToolButton::clicked, this, &TFillRecordComponentsTab::BtnSumScoreClick);
    // Picking another component reopens the rows at once; an error is shown and the buttons follow
    // the new state.
    connect(componentCombo_, &QComboBox::currentIndexChanged, this, &TFillRecordComponentsTab::refresh);
    return bar;
}

void TFillRecordComponentsTab::buildGrid()
{
    componentsGrid_ = named(new DataGrid(this), "DBGridEh3");
    componentsGrid_->setRecordSet(set_, {{QStringLiteral("StortNO"), QStringLiteral("名次")},
                                   {QStringLiteral("PlayerNO"), QStringLiteral("编  号")},
                                   {QStringLiteral("UnitName"), QStringLiteral("运动员姓名")},
                                   {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
                                   {kPlayItem, QStringLiteral("项目名称")},
                                   {QStringLiteral("Record"), QStringLiteral("比赛成绩")},
                                   {QStringLiteral("GetPay"), QStringLiteral("分数")},
                                   {QStringLiteral("Fault"), QStringLiteral("犯规")},
                                   {QStringLiteral("Abandon"), QStringLiteral("弃权")},
                                   {QStringLiteral("RunGroup"), QStringLiteral("赛组")},
                                   {QStringLiteral("RunWay"), QStringLiteral("赛道")},
                                   {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")}});
    // Each component row is typed under its own mask; the entry's columns
    // are not the component result's to change.
    enableKeyedGridEditing(componentsGrid_, context_.prompter,
                           {.readOnly = {kPlayItem, QStringLiteral("RecordUnit"), QStringLiteral("PlayerNO"),
                                         QStringLiteral("UnitName"), QStringLiteral("ShortName")},
                            .ticks = {QStringLiteral("Fault"), QStringLiteral("Abandon")},
                            .mark = QStringLiteral("Record"),
                            .markMask = [this](const QModelIndex& index) {
                                // The mask comes from the row being typed in, so two rows of
                                // different components can need different mark formats.
                                return set_->value(index.row(), kMaskString).toString();
                            },
                            .markAsTyped = true},
                           [this] { BtnAlmSaveClick(); });

    componentMenu_ = new QMenu(this);
    componentMenu_->setObjectName(QStringLiteral("PopupComponent"));
    deleteComponentAction_ = componentMenu_->addAction(QStringLiteral("删除分项:"));
    deleteComponentAction_->setObjectName(QStringLiteral("ActDeleteComponent"));
    componentsGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(componentsGrid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Deleting needs a browsed current row, because it acts on the stored key and is not
        // allowed while a row is being edited.
        deleteComponentAction_->setEnabled(set_->state() == RecordSet::State::Browsing && set_->currentRow() >= 0);
        componentMenu_->popup(componentsGrid_->viewport()->mapToGlobal(at));
    });
    connect(deleteComponentAction_, &QAction::triggered, this, &TFillRecordComponentsTab::ActDeleteComponentClick);
}

// --- State ---

void TFillRecordComponentsTab::setEvent(const std::optional<MeetEvent>& event)
{
    event_ = event;
    try {
        // reopen may throw; the catch clears the grid and rethrows, so the owning window still
        // sees the error.
        reopen();
    } catch (...) {
        // Rows of another event are never left on show.
        clear();
        throw;
    }
    SetTheButton();
}

void TFillRecordComponentsTab::clear()
{
    // With event_ reset, eventId() and the combined flag no longer refer to the old event, and
    // SetTheButton disables the component commands.
    event_.reset();
    set_->close();
    SetTheButton();
}

QString TFillRecordComponentsTab::chosenComponent() const
{
    return componentCombo_->currentText();
}

void TFillRecordComponentsTab::refresh()
{
    runShowingErrors(context_.prompter, [this] { reopen(); });
    SetTheButton();
}

void TFillRecordComponentsTab::reopen()
{
    // The query is built again on each reopen from the current event and the combo text, so a
    // filter change and an event change take the same path.
    const ListQuery q = componentResultsQuery(eventId(), chosenComponent());
    set_->setBaseSql(q.sql, q.params);
    set_->open();
}

QString TFillRecordComponentsTab::currentField(const QString& field) const
{
    // With no current row (empty or closed set), an empty string is returned, so titles and
    // captions simply lose that part.
    return set_->currentRow() >= 0 ? set_->field(field).toString() : QString();
}

void TFillRecordComponentsTab::currentRowMoved()
{
    // For example, on a row whose PlayItem is 跳远 the menu reads "删除分项:跳远"; with no row it reads
    // only "删除分项:".
    deleteComponentAction_->setText(QStringLiteral("删除分项:") + currentField(kPlayItem));
    SetTheButton();
}

void TFillRecordComponentsTab::SetTheButton()
{
    const bool editing = set_->isEditing();
    // Print, export and edit need stored rows that are being browsed, not edited or empty.
    const bool rows = set_->state() == RecordSet::State::Browsing && !set_->isEmpty();
    // The generate, rank, score and total commands are offered only for a combined event and never
    // while a row is being edited.
    const bool combined = event_ && event_->isCombined && !editing;
    // A rights tag must equal exactly 1 to enable its button.
    editButton_->setEnabled(rows && rightsTag(rights_.editButton) == 1);
    printButton_->setEnabled(rows && rightsTag(rights_.printButton) == 1);
    exportButton_->setEnabled(rows && rightsTag(rights_.exportButton) == 1);
    saveButton_->setEnabled(editing);
    cancelButton_->setEnabled(editing);
    for (QToolButton* b : {createItemsButton_, itemStortButton_, scoreButton_, sumScoreButton_})
        b->setEnabled(combined);
    // Typing into a row needs the edit right as well.
    if (set_->state() == RecordSet::State::Editing && rightsTag(rights_.editButton) != 1)
        set_->cancel();
}

// --- Commands ---

void TFillRecordComponentsTab::BtnCreateItemsClick()
{
    if (eventId() < 0)
        return;
    // The grid is reloaded even when generation fails, so it shows whatever was stored.
    runShowingErrors(context_.prompter, [this] { generateComponents(context_.db, eventId()); });
    refresh();
}

void TFillRecordComponentsTab::BtnAlmRefreshClick()
{
    refresh();
}

void TFillRecordComponentsTab::BtnAlmEditClick()
{
    runShowingErrors(context_.prompter, [this] { set_->edit(); });
}

void TFillRecordComponentsTab::BtnAlmSaveClick()
{
    // Committing the open cell editor first puts the typed value into the RecordSet before the
    // save checks isEditing.
    componentsGrid_->finishCellEditing(true);
    if (set_->isEditing())
        runShowingErrors(context_.prompter, [this] {
            // The key is read before the save, because the reload below replaces the rows and the
            // row is found again by this value.
            const QVariant key = set_->field(kKey);
            saveAskingOnConflict(context_.db, *set_, context_.prompter, RecordSet::ConflictScope::ChangedColumns,
                                 [this] { saveRow(); });
            // If the row is still in edit state, saveRow wrote it through the command and not
            // through the RecordSet. Cancelling drops the local edit, and reopening shows the
            // stored values, including any the command derived.
            if (set_->isEditing()) {
                // The command wrote the row: show it as stored.
                set_->cancel();
                reopen();
                set_->locate(kKey, key);
            }
        });
    SetTheButton();
}

// What changed since the row was read goes to the component results command.
void TFillRecordComponentsTab::saveRow()
{
    // takeChanged copies a column into the draft only when it changed since the row was read, so
    // untouched fields stay unset in the draft.
    ComponentResultDraft d{.componentId = set_->field(kKey).toInt()};
    takeChanged(*set_, QStringLiteral("Record"), d.mark);
    takeChanged(*set_, QStringLiteral("Abandon"), d.abandon);
    takeChanged(*set_, QStringLiteral("Fault"), d.fault);
    takeChanged(*set_, QStringLiteral("RunGroup"), d.runGroup);
    takeChanged(*set_, QStringLiteral("RunWay"), d.runWay);
    takeChanged(*set_, QStringLiteral("StortNO"), d.place);
    takeChanged(*set_, QStringLiteral("GetPay"), d.points);
    // The row's own event, whatever the window shows meanwhile.
    saveComponentResults(context_.db, set_->field(QStringLiteral("ItemID")).toInt(), {d});
}

void TFillRecordComponentsTab::BtnAlmCancelClick()
{
    // Passing false discards the cell being typed, so a half-typed value is not put back into the
    // row before the cancel.
    componentsGrid_->finishCellEditing(false);
    set_->cancel();
    SetTheButton();
}

void TFillRecordComponentsTab::BtnItemStortClick()
{
    // Ranking and scoring need listed rows; both act on the chosen component, or pass the blank
    // name when none is picked.
    if (eventId() < 0 || set_->isEmpty())
        return;
    // The grid is reloaded after the command whether it succeeded or not.
    runShowingErrors(context_.prompter, [this] { rankComponent(context_.db, eventId(), chosenComponent()); });
    refresh();
}

void TFillRecordComponentsTab::BtnScoreClick()
{
    if (eventId() < 0 || set_->isEmpty())
        return;
    runShowingErrors(context_.prompter, [this] { scoreComponents(context_.db, eventId(), chosenComponent()); });
    refresh();
}

void TFillRecordComponentsTab::BtnSumScoreClick()
{
    if (eventId() < 0)
        return;
    // The totals are not in this grid, so nothing is reloaded here; totalsWritten is emitted only
    // when runShowingErrors reports success, letting the owner refresh its own view.
    if (runShowingErrors(context_.prompter, [this] { totalCombined(context_.db, eventId()); }))
        emit totalsWritten();
}

void TFillRecordComponentsTab::ActDeleteComponentClick()
{
    if (set_->state() != RecordSet::State::Browsing || set_->currentRow() < 0)
        return;
    // The id and row are taken before the delete, because refresh() rebuilds the rows.
    const int id = set_->field(kKey).toInt();
    const int row = set_->currentRow();
    bool deleted = false;
    // deleted stays false when the command throws or returns false, and then nothing is reloaded.
    runShowingErrors(context_.prompter, [&] { deleted = deleteComponentResult(context_.db, context_.prompter, id); });
    if (!deleted)
        return;
    refresh();
    // This keeps the cursor near the removed row. With 5 rows, deleting row 4 leaves 4 rows and
    // min(4, 3) selects row 3; deleting the only row gives min(0, -1) = -1.
    set_->setCurrentRow(std::min(row, set_->rowCount() - 1));
}

void TFillRecordComponentsTab::BtnAlmPrintClick()
{
    // The choice is read at each print, so it follows the owner's print radio buttons as they
    // stand at that moment.
    if (printChoice_().compact)
        printCompact();
    else
        printAsGrid();
}

// The event, " 之", the current row's order and the component's name.
QString TFillRecordComponentsTab::printTitle() const
{
    // A component picked in the combo box names the printout; with the blank item, the current
    // row's PlayItem is used instead.
    const QString component = chosenComponent().isEmpty() ? currentField(kPlayItem) : chosenComponent();
    return componentPrintoutTitle(eventTitle(), currentField(QStringLiteral("OrderIndex")), component);
}

// The rows as listed.
void TFillRecordComponentsTab::printCompact()
{
    if (!event_ || set_->isEmpty())
        return;
    // ListedRows reads the values from the RecordSet by row and column, in the order they are
    // listed.
    const ListedRows rows{set_->rowCount(),
                          [this](int row, const QString& column) { return set_->value(row, column); }};
    runShowingErrors(context_.prompter, [&] {
        const ResultsPrintoutHead head{printTitle(), {}, context_.session.CurrentGameName,
                                       QDateTime::currentDateTime()};
        // The one-fewer setting is taken from the owner at print time, the same way as the layout
        // choice.
        const bool oneFewer = printChoice_().oneFewer;
        previewReport(this, componentsPrintout(head, componentResultLines(context_.db, *event_, oneFewer, rows)),
                      head.title);
    });
}

// The page header: the title and "比赛成绩公布".
void TFillRecordComponentsTab::printAsGrid()
{
    // The title follows the same component choice as the compact printout, and the operator, site
    // and product come from the session.
    const QString title = printTitle() + QStringLiteral("比赛成绩公布");
    const SessionContext& s = context_.session;
    runShowingErrors(context_.prompter,
                     [&] { printGrid(this, componentsGrid_, {title, s.OperatorName, s.SiteTag, s.ProductTitle}); });
}

void TFillRecordComponentsTab::BtnAlmFilterClick()
{
    // The filter acts on the grid's columns only; the query and the component combo are left as
    // they are.
    openColumnFilter(this, componentsGrid_);
}

void TFillRecordComponentsTab::BtnAlmExportClick()
{
    // The export is named after the event title, not the component.
    runShowingErrors(context_.prompter, [this] { exportGrid(this, componentsGrid_, eventTitle()); });
}
