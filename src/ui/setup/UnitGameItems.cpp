/*
 * Maintains the current meet's events in a full maintenance window whose base panel, tool bar and
 * grid are moved onto the first of two tabs; the second tab holds the units. Bound detail editors
 * write each change into the current row through bound(). showDetail and showBoundFields copy the
 * row back into them with showing_ set, so those writes are suppressed. Category, date and time
 * are unbound: they only start editing, and draftFromRow reads them with the held mask and
 * template when a save builds a MeetEventDraft. The points panel and components pane follow the
 * current event only after listOpen_ is set by the first show or a refresh.
 */
#include "ui/setup/UnitGameItems.h"

#include "core/Error.h"
#include "core/marks/RecordUnits.h"
#include "core/records/LocalFilter.h"
#include "core/reference/EventDictionary.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/MeetEventSave.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"
#include "core/setup/PointsTable.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/maintenance/MaintenanceFields.h"
#include "ui/reference/UnitSelectTrackFieldDic.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitGameAlmightiness.h"
#include "ui/setup/UnitGameItemsComponents.h"
#include "ui/setup/UnitGameItemsUnits.h"
#include "ui/setup/UnitGameItems_II.h"
#include "ui/setup/UnitSelectTrackFieldDicForGameItems.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace velmora;

namespace {

// Column names read in several places: the event key, and the combined-event flag.
const QString kGameItemsID = QStringLiteral("GameItemsID");
const QString kIsAlmightiness = QStringLiteral("IsAlmightiness");

// The dictionary selection serves the whole run: one instance under the
// top window.
TFrmSelectTrackFieldDic& dictionarySelection(WindowContext& context, QWidget* caller)
{
    // Climbs to the top-level widget, so callers anywhere in the same window tree share one
    // dialog.
    QWidget* top = caller;
    while (top->parentWidget())
        top = top->parentWidget();
    // Only direct children of the top widget are searched, which is where a new dialog is parented
    // below, so later calls find the first call's instance.
    auto* existing = top->findChild<TFrmSelectTrackFieldDic*>(QString(), Qt::FindDirectChildrenOnly);
    // A new dialog is owned by the top widget through Qt parenting and lives as long as it does.
    return existing ? *existing : *new TFrmSelectTrackFieldDic(context, top);
}

} // namespace

TFrmGameItems::TFrmGameItems(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent, Variant::Full)
{
    setObjectName(QStringLiteral("FrmGameItems"));
    setWindowTitle(QStringLiteral("比赛项目设置"));

    // buildEventsTab must run first: it replaces the base layout and creates the tool buttons and
    // panes that the connections below use.
    QWidget* events = buildEventsTab();
    // The units tab is handed the base window's new, delete, print and export buttons.
    unitsTab_ = new TGameItemsUnitsTab(context, {newButton_, deleteButton_, printButton_, exportButton_}, this);
    tabs_ = named(new QTabWidget(this), "PageControl1");
    tabs_->addTab(events, QStringLiteral("本运动会项目设置"));
    tabs_->addTab(unitsTab_, QStringLiteral("参赛单位"));
    // The base layout was deleted in buildEventsTab, so this window gets a fresh layout holding
    // only the tab widget.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(1000, 700);

    newMenu_ = new QMenu(this);
    newMenu_->setObjectName(QStringLiteral("PopupNew"));
    newItemsAction_ = newMenu_->addAction(QStringLiteral("新增项目"));
    newItemsAction_->setObjectName(QStringLiteral("ActNewItems"));
    copyItemsAction_ = newMenu_->addAction(QStringLiteral("从往届运动会拷贝其所有项目"));
    copyItemsAction_->setObjectName(QStringLiteral("ActCopyItems"));

    recordSet();
    grid()->setColumnWidth(1, 130); // date and time in full, unless a saved layout says otherwise
    // Grid cells in these columns are read-only; the other columns can be typed into directly in
    // the grid.
    editInGrid({.readOnly = {QStringLiteral("RunDate"), QStringLiteral("Kind"), QStringLiteral("AgeGroup"),
                             QStringLiteral("PlayItem"), QStringLiteral("Sex"), QStringLiteral("ShortName"),
                             QStringLiteral("UnitName"), QStringLiteral("Remark")}});

    connect(newItemsAction_, &QAction::triggered, this, &TFrmGameItems::ActNewItemsClick);
    connect(copyItemsAction_, &QAction::triggered, this, &TFrmGameItems::ActCopyItemsClick);
    connect(selectItemButton_, &QToolButton::clicked, this, &TFrmGameItems::BtnSelectItemClick);
    connect(paySetButton_, &QToolButton::toggled, this, &TFrmGameItems::BtnPaySetClick);
    connect(almightinessSetButton_, &QToolButton::toggled, this, &TFrmGameItems::BtnAlmightinessSetClick);
    connect(payPanel_, &TFrmConfig::defaultConfigRequested, this, &TFrmGameItems::BtnDefaultConfigClick);
    connect(unitsTab_, &TGameItemsUnitsTab::exitRequested, this, &TFrmGameItems::BtnExitClick);
    // Each move to another row refreshes the detail panel and, once the list is open, the panes as
    // well.
    connect(&recordSet(), &RecordSet::currentChanged, this, &TFrmGameItems::currentEventChanged);
    // Whenever the row returns to browsing, the panel is reshown from the stored row, which also
    // reloads the held mask and template from it.
    connect(&recordSet(), &RecordSet::stateChanged, this, [this] {
        if (recordSet().state() == RecordSet::State::Browsing)
            showDetail();
    });
    // Values typed into the grid show in the fields, which the save reads.
    connect(&recordSet(), &RecordSet::rowChanged, this, [this] {
        // The !showing_ test stops echoes while the panel itself is being filled. keepFocused
        // leaves the editor being typed in untouched, so its text and cursor are not reset.
        if (recordSet().isEditing() && !showing_)
            showBoundFields(true);
    });
}

// The base window's panel, tool bar and grid move onto the first tab, with
// the header above and the two panes beside the grid.
QWidget* TFrmGameItems::buildEventsTab()
{
    // The tool bar is found by name before its layout is deleted. Deleting a layout leaves its
    // widgets alive as children of this window, so they can be laid out again on the tab.
    auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"), Qt::FindDirectChildrenOnly);
    delete layout();

    auto* tab = named(new QWidget(this), "TabSheet1");
    auto* header = new QHBoxLayout;
    header->addWidget(named(new QLabel(QStringLiteral("当前操作的运动会是："), tab), "LblGameName"));
    // The meet name is read once from the session at build time and shown read-only.
    meetNameEdit_ = named(new QLineEdit(context().session.CurrentGameName, tab), "EditGameName");
    meetNameEdit_->setReadOnly(true);
    header->addWidget(meetNameEdit_, 1);
    // buildDetailPanel fills formPanel()'s grid, which is placed on the tab below the header.
    buildDetailPanel();

    paySetButton_ = named(new QToolButton(toolBar), "BtnPaySet");
    paySetButton_->setText(QStringLiteral("派分设置"));
    almightinessSetButton_ = named(new QToolButton(toolBar), "BtnAlmightinessSet");
    almightinessSetButton_->setText(QStringLiteral("全能设置"));
    for (QToolButton* b : {paySetButton_, almightinessSetButton_}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    }
    // The combined-event button stays hidden until currentEventChanged finds a combined event.
    almightinessSetButton_->hide();
    toolBar->layout()->addWidget(paySetButton_);
    toolBar->layout()->addWidget(almightinessSetButton_);

    // The points panel starts with id -1, the same value currentEventId gives when there is no
    // row; currentEventChanged replaces it once the list is open.
    payPanel_ = new TFrmConfig(context(), -1, tab, TFrmConfig::Placement::Pane);
    payPanel_->hide();
    componentsPane_ = new TGameItemsComponentsPane(context(), tab);
    componentsPane_->hide();

    auto* grids = new QVBoxLayout;
    grids->addWidget(payPanel_);
    grids->addWidget(grid(), 1);
    auto* body = new QHBoxLayout;
    body->addLayout(grids, 1);
    body->addWidget(componentsPane_);
    auto* column = new QVBoxLayout(tab);
    column->addLayout(header);
    column->addWidget(formPanel());
    column->addWidget(toolBar);
    column->addLayout(body, 1);
    return tab;
}

void TFrmGameItems::buildDetailPanel()
{
    QWidget* panel = formPanel();
    // Precondition: formPanel() carries a QGridLayout, because the static_cast does not check it.
    auto* form = static_cast<QGridLayout*>(panel->layout());
    // Each logical column takes two grid columns, label then editor; for example, logical column 2
    // goes to grid columns 4 and 5.
    const auto place = [&](int row, int column, const char* label, QWidget* editor) {
        auto* caption = new QLabel(QString::fromUtf8(label), panel);
        caption->setBuddy(editor);
        form->addWidget(caption, row, column * 2, Qt::AlignRight);
        form->addWidget(editor, row, column * 2 + 1);
    };

    // Category: shown from the row, written on save.
    kindCombo_ = named(new QComboBox(panel), "CmbKind");
    // Not bound: showKind fills it from the row and draftFromRow reads its text.
    kindCombo_->addItems(dictionaryKinds());
    place(0, 0, "类别：", kindCombo_);
    ageGroupEdit_ = named(new QLineEdit(panel), "EditAgeGroup");
    place(0, 1, "组别：", bound(ageGroupEdit_, QStringLiteral("AgeGroup")));

    playItemEdit_ = named(new QLineEdit(panel), "EditPlayItem");
    // The name editor is bound before it is wrapped with the picker button and the red star, so
    // the binding targets the edit and not the wrapper.
    bound(playItemEdit_, QStringLiteral("PlayItem"));
    selectItemButton_ = named(new QToolButton(panel), "BtnSelectItem");
    selectItemButton_->setText(QStringLiteral("..."));
    auto* star = new QLabel(QStringLiteral("*"), panel);
    star->setStyleSheet(QStringLiteral("color: red;"));
    auto* name = new QWidget(panel);
    auto* nameRow = new QHBoxLayout(name);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(playItemEdit_, 1);
    nameRow->addWidget(selectItemButton_);
    nameRow->addWidget(star);
    place(0, 2, "项目名称：", name);

    sexCombo_ = named(new QComboBox(panel), "CmbSex");
    sexCombo_->addItems(dictionarySexes());
    place(0, 3, "性别：", bound(sexCombo_, QStringLiteral("Sex")));

    isTeamCheck_ = named(new QCheckBox(QStringLiteral("团体："), panel), "ChkIsTeam");
    isAlmightinessCheck_ = named(new QCheckBox(QStringLiteral("全能："), panel), "ChkIsAlmightiness");
    isPayItemCheck_ = named(new QCheckBox(QStringLiteral("是否是派分项目："), panel), "ChkIsPayItem");
    isPlayOverCheck_ = named(new QCheckBox(QStringLiteral("项目比赛完成："), panel), "ChkIsPlayOver");
    int column = 0;
    // The four flags share row 1 and each spans two grid columns; the third, IsPayItem, goes to
    // columns 4 and 5.
    for (const auto& [box, field] : {std::pair{isTeamCheck_, "IsTeam"}, std::pair{isAlmightinessCheck_, "IsAlmightiness"},
                                     std::pair{isPayItemCheck_, "IsPayItem"}, std::pair{isPlayOverCheck_, "IsPlayOver"}}) {
        bound(box, QLatin1String(field));
        // Right-to-left places the box after its caption, so it reads like the label-then-editor
        // pairs on the other rows.
        box->setLayoutDirection(Qt::RightToLeft);
        form->addWidget(box, 1, 2 * column++, 1, 2, Qt::AlignLeft);
    }

    recordUnitCombo_ = named(new QComboBox(panel), "CmbRecordUnit");
    // Items are unit names, which recordUnitChosen looks up again by name.
    for (const RecordUnit& u : recordUnits(UnitTable::MeetEvents))
        recordUnitCombo_->addItem(u.name);
    place(2, 0, "成绩单位：", bound(recordUnitCombo_, QStringLiteral("RecordUnit")));
    runWayEdit_ = named(new QLineEdit(panel), "EditRunWay");
    place(2, 1, "赛道数目：", bound(runWayEdit_, QStringLiteral("RunWay")));
    orderIndexEdit_ = named(new QLineEdit(panel), "EditOrderIndex");
    place(2, 2, "显示次序：", bound(orderIndexEdit_, QStringLiteral("OrderIndex")));
    configEdit_ = named(new QLineEdit(panel), "EditConfig");
    place(2, 3, "录取名额：", bound(configEdit_, QStringLiteral("Config")));

    // Date and time of day: shown from the row, written together on save.
    runDateEdit_ = named(new QDateEdit(QDate::currentDate(), panel), "DateRunDate");
    runDateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    runDateEdit_->setCalendarPopup(true);
    runTimeEdit_ = named(new QLineEdit(panel), "EditRunTime");
    // In mask 09:99 the first hour digit is optional and the others are required, with blanks
    // shown as underscores; for example, 08:30.
    runTimeEdit_->setInputMask(QStringLiteral("09:99;_"));
    runTimeEdit_->setText(QStringLiteral("08:30"));
    runTimeEdit_->setMaximumWidth(70);
    auto* when = new QWidget(panel);
    auto* whenRow = new QHBoxLayout(when);
    whenRow->setContentsMargins(0, 0, 0, 0);
    whenRow->addWidget(runDateEdit_, 1);
    whenRow->addWidget(runTimeEdit_);
    place(3, 0, "比赛时间：", when);
    remarkEdit_ = named(new QLineEdit(panel), "EditRemark");
    auto* remark = new QLabel(QStringLiteral("备注："), panel);
    remark->setBuddy(remarkEdit_);
    form->addWidget(remark, 3, 2, Qt::AlignRight);
    // The remark spans five grid columns, 3 to 7, which reaches the end of the four logical
    // columns.
    form->addWidget(bound(remarkEdit_, QStringLiteral("Remark")), 3, 3, 1, 5);

    // activated fires only on the operator's choice and textEdited only on typing. dateChanged
    // also fires on setDate, which unboundEdited screens out through showing_.
    connect(kindCombo_, &QComboBox::activated, this, &TFrmGameItems::unboundEdited);
    connect(runDateEdit_, &QDateEdit::dateChanged, this, &TFrmGameItems::unboundEdited);
    connect(runTimeEdit_, &QLineEdit::textEdited, this, &TFrmGameItems::unboundEdited);
    // currentTextChanged also fires when showBoundFields sets the combo; recordUnitChosen returns
    // while showing_ is set, so only the operator's choice replaces the held values.
    connect(recordUnitCombo_, &QComboBox::currentTextChanged, this, &TFrmGameItems::recordUnitChosen);
}

// A field that edits the current row as the operator types or chooses.
QWidget* TFrmGameItems::bound(QWidget* editor, const QString& field)
{
    // The editor is listed for showBoundFields, and each edit writes its converted value into the
    // row.
    prepareFieldEditor(editor);
    bindings_.append({field, editor});
    onFieldEdited(editor, this, [this, editor, field] {
        // Edits raised while the panel is being filled from the row are ignored.
        if (showing_)
            return;
        RecordSet& set = recordSet();
        // With no current row, or with a row being deleted, the edit is not kept: the panel is
        // reshown from the row instead.
        if (set.currentRow() < 0 || set.state() == RecordSet::State::Deleting) {
            showDetail();
            return;
        }
        const int column = set.columnIndex(field);
        // A field that the result set lacks is converted as text.
        const FieldKind kind = column >= 0 ? set.column(column).kind : FieldKind::Text;
        // The value is converted by the column's field kind, and the write runs inside runCommand,
        // like the other row changes here.
        runCommand([&] { set.setField(field, fieldEditorValue(editor, kind)); });
    });
    return editor;
}

// Category, date and time are not fields of the row, but changing them
// starts editing it like any other field.
void TFrmGameItems::unboundEdited()
{
    RecordSet& set = recordSet();
    // Only a browsing row is put into editing; an inserting or editing row needs nothing more, and
    // filling the panel must not start an edit.
    if (showing_ || set.currentRow() < 0 || set.state() != RecordSet::State::Browsing)
        return;
    runCommand([&] { set.edit(); });
}

// A unit chosen by the operator brings its own mask and template.
void TFrmGameItems::recordUnitChosen()
{
    if (showing_)
        return;
    // A name not found in the unit table leaves the held mask and template as they were.
    if (const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, recordUnitCombo_->currentText())) {
        heldMask_ = unit->mask;
        heldTemplate_ = unit->emptyMark;
    }
}

void TFrmGameItems::showBoundFields(bool keepFocused)
{
    RecordSet& set = recordSet();
    const bool row = set.currentRow() >= 0;
    // The previous flag is restored rather than cleared, so a call made inside another showing
    // keeps that showing's suppression.
    const bool wasShowing = std::exchange(showing_, true);
    for (const Binding& b : bindings_)
        if (!keepFocused || !b.editor->hasFocus())
            showFieldValue(b.editor, row && set.columnIndex(b.field) >= 0 ? set.field(b.field) : QVariant());
    showing_ = wasShowing;
}

// A category the dictionary holds beyond the three is kept, not blanked.
void TFrmGameItems::showKind(const QString& kind)
{
    const bool wasShowing = std::exchange(showing_, true);
    // An empty kind is never added; setCurrentIndex then gets whatever findText returns for it,
    // which is -1 when no item is empty, and that clears the selection.
    if (!kind.isEmpty() && kindCombo_->findText(kind) < 0)
        kindCombo_->addItem(kind);
    kindCombo_->setCurrentIndex(kindCombo_->findText(kind));
    showing_ = wasShowing;
}

void TFrmGameItems::showDetail()
{
    RecordSet& set = recordSet();
    const bool row = set.currentRow() >= 0;
    // Bound fields come first, with their own save and restore of the flag; the unbound ones
    // follow under showing_, so their change signals start no edit.
    showBoundFields();
    showing_ = true;
    showKind(row ? set.field(QStringLiteral("Kind")).toString() : QString());
    const QDateTime runDate = row ? set.field(QStringLiteral("RunDate")).toDateTime() : QDateTime();
    // An invalid or missing date leaves the date and time editors as they were, for example
    // today's date and 08:30 from the build.
    if (runDate.isValid()) {
        runDateEdit_->setDate(runDate.date());
        runTimeEdit_->setText(runDate.toString(QStringLiteral("HH:mm")));
    }
    // Only while browsing do the held mask and template come from the stored row. During an edit
    // they keep what the operator's unit choice or the dictionary pick set, which the save writes.
    if (row && set.state() == RecordSet::State::Browsing) {
        heldMask_ = set.field(QStringLiteral("MaskString")).toString();
        heldTemplate_ = set.field(QStringLiteral("DefaultValue")).toString();
    }
    // The flag is cleared outright here, not restored as in the other two show methods.
    showing_ = false;
}

int TFrmGameItems::currentEventId()
{
    RecordSet& set = recordSet();
    // Returns -1 when there is no current row, and callers pass that on to the panes.
    return set.currentRow() >= 0 ? set.field(kGameItemsID).toInt() : -1;
}

// The detail panel follows at once; the panes once the list is open, so
// that opening reads each pane once.
void TFrmGameItems::currentEventChanged()
{
    showDetail();
    // Before the first show, and during a refresh, only the detail panel follows the row.
    if (!listOpen_)
        return;
    RecordSet& set = recordSet();
    const int id = currentEventId();
    // Example: for a current row with key 5 and IsAlmightiness true, the button and the pane both
    // appear and the pane is given 5. With no row, id is -1, combined is false, and the pane gets
    // -1.
    const bool combined = id >= 0 && set.field(kIsAlmightiness).toBool();
    payPanel_->setGameItemId(id);
    almightinessSetButton_->setVisible(combined);
    {
        // The blocker keeps setChecked from calling BtnAlmightinessSetClick; the pane's visibility
        // is set directly from combined just below.
        const QSignalBlocker quiet(almightinessSetButton_);
        almightinessSetButton_->setChecked(combined);
    }
    componentsPane_->setVisible(combined);
    componentsPane_->setGameItemsId(combined ? id : -1);
}

void TFrmGameItems::showEvent(QShowEvent* event)
{
    // The base show runs every time; the list flag, the panes and the units tab are opened on the
    // first show only.
    TFrmMaintenance::showEvent(event);
    if (listOpen_)
        return;
    listOpen_ = true;
    // Runs after the flag is set, so the panes read the current event; until now row moves left
    // them alone.
    currentEventChanged();
    unitsTab_->open();
}

void TFrmGameItems::closing()
{
    if (listOpen_) {
        // The two panes' grid layouts are saved under their own sections, and only if the list was
        // ever opened.
        saveGridLayout(payPanel_->grid(), QStringLiteral("FrmGameItems_2"));
        saveGridLayout(componentsPane_->grid(), QStringLiteral("FrmGameItems_3"));
        unitsTab_->close();
    }
}

// --- Commands ---

// New events come from the dictionary or from an earlier meet.
void TFrmGameItems::BtnNewClick()
{
    // Pops the menu at the mouse pointer and does not call the base new-row handling.
    newMenu_->popup(QCursor::pos());
}

void TFrmGameItems::ActNewItemsClick()
{
    TFrmSelectTrackFieldDicForGameItems dialog(context(), this);
    // Only an accepted dialog reloads the list, which is how the added events appear.
    if (dialog.exec() == QDialog::Accepted)
        BtnRefreshClick();
}

void TFrmGameItems::ActCopyItemsClick()
{
    TFrmGameItems_II dialog(context(), this);
    if (dialog.exec() == QDialog::Accepted)
        BtnRefreshClick();
}

void TFrmGameItems::BtnRefreshClick()
{
    // listOpen_ is dropped during the base refresh, so each row change it raises updates only the
    // detail panel; the panes are then updated once, for the row the refresh lands on.
    listOpen_ = false;
    TFrmMaintenance::BtnRefreshClick();
    listOpen_ = true;
    currentEventChanged();
}

// The event takes the chosen dictionary event's name, link, category, age
// group, sex, flags, unit and empty-mark template.
void TFrmGameItems::BtnSelectItemClick()
{
    RecordSet& set = recordSet();
    if (set.currentRow() < 0)
        return;
    TFrmSelectTrackFieldDic& pick = dictionarySelection(context(), this);
    // A cancelled pick, or a pick with no dictionary id, changes nothing.
    if (pick.exec() != QDialog::Accepted || pick.SetItemsID() < 0)
        return;
    runCommand([&] {
        // The dictionary row is read before any field is set, so if the read throws, the row is
        // untouched.
        const Row dic = dictionaryEventRow(context().db, pick.SetItemsID());
        set.setField(QStringLiteral("PlayItem"), pick.PlayItem());
        if (!set.isEditing())
            return; // no edit right: the change was undone
        // OldItemID links the event to its dictionary entry; draftFromRow turns it into
        // dictionaryId.
        set.setField(QStringLiteral("OldItemID"), pick.SetItemsID());
        for (const char* field : {"AgeGroup", "Sex", "IsTeam", "IsAlmightiness", "RecordUnit"})
            set.setField(QLatin1String(field), dic.value(QLatin1String(field)));
        // Only the template is taken from the dictionary. The unit combo is changed under
        // showing_, which recordUnitChosen ignores, so heldMask_ keeps its value.
        heldTemplate_ = dic.text(QStringLiteral("DefaultValue"));
        // The panel is refilled from the row so that the copied fields show.
        showBoundFields();
        showKind(dic.text(QStringLiteral("Kind")));
    });
}

// A failed save has told the operator and left the row in editing; a saved
// combined event goes on to its components.
void TFrmGameItems::BtnSaveClick()
{
    RecordSet& set = recordSet();
    if (!set.isEditing())
        return;
    TFrmMaintenance::BtnSaveClick();
    // A row still editing after the base save means the save failed; otherwise a saved combined
    // event opens its components window for its own id.
    if (set.isEditing() || set.currentRow() < 0 || !set.field(kIsAlmightiness).toBool())
        return;
    openComponentsWindow(currentEventId());
}

void TFrmGameItems::openComponentsWindow(int gameItemsId)
{
    TFrmGameAlmightiness components(context(), gameItemsId, this);
    // The dialog is modal; when it closes, the pane is handed the event id again.
    components.exec();
    componentsPane_->setGameItemsId(gameItemsId);
}

void TFrmGameItems::BtnPaySetClick(bool checked)
{
    // The arrow icon points up while the pane is open and down while it is closed, as for the
    // combined-event toggle.
    payPanel_->setVisible(checked);
    paySetButton_->setIcon(style()->standardIcon(checked ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}

void TFrmGameItems::BtnAlmightinessSetClick(bool checked)
{
    componentsPane_->setVisible(checked);
    almightinessSetButton_->setIcon(style()->standardIcon(checked ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}

// "默认录取设置": the current event's table from its places, then on to the
// next event when asked to.
void TFrmGameItems::BtnDefaultConfigClick()
{
    RecordSet& set = recordSet();
    if (set.isEmpty() || set.currentRow() < 0)
        return;
    const int id = currentEventId();
    const bool reset = runCommand([&] {
        // The places count is taken from the editor's text through wholeNumber, not from the row.
        resetEventPointsTable(context().db, context().session, id, wholeNumber(configEdit_->text()));
    });
    // Example: with 10 rows and row 3 current, a successful reset with auto-next moves to row 4;
    // on row 9, the last one, it stays.
    if (reset && payPanel_->autoNext() && set.currentRow() < set.rowCount() - 1)
        set.setCurrentRow(set.currentRow() + 1);
    // The panel is given whichever event is current now, whether or not the row moved.
    payPanel_->setGameItemId(currentEventId());
}

// --- Hooks ---

RecordSource TFrmGameItems::source() const
{
    // Lists only the events of the session's current meet.
    return meetEventsSource(context().session.CurrentGameID);
}

QList<GridColumn> TFrmGameItems::gridColumns() const
{
    return {{QStringLiteral("OrderIndex"), QStringLiteral("显示次序")},
            {QStringLiteral("RunDate"), QStringLiteral("比赛时间")},
            {QStringLiteral("Kind"), QStringLiteral("类别")},
            {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
            {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
            {QStringLiteral("Sex"), QStringLiteral("性别")},
            {QStringLiteral("IsTeam"), QStringLiteral("团体")},
            {QStringLiteral("IsAlmightiness"), QStringLiteral("全能")},
            {QStringLiteral("IsPayItem"), QStringLiteral("派分")},
            {QStringLiteral("IsPlayOver"), QStringLiteral("赛完")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
            {QStringLiteral("RunWay"), QStringLiteral("赛道数目")},
            {QStringLiteral("Config"), QStringLiteral("录取名额")},
            {QStringLiteral("NewRecord"), QStringLiteral("创纪录")},
            {QStringLiteral("ShortName"), QStringLiteral("创记录单位")},
            {QStringLiteral("UnitName"), QStringLiteral("创纪录者")},
            {QStringLiteral("Remark"), QStringLiteral("备注")}};
}

QString TFrmGameItems::layoutSection() const
{
    return QStringLiteral("FrmGameItems_1");
}

QString TFrmGameItems::printTitle() const
{
    return context().session.CurrentGameName + QStringLiteral("项目列表");
}

QStringList TFrmGameItems::requiredFields() const
{
    // PlayItem is the one required field, matching the red star beside its editor.
    return {QStringLiteral("PlayItem")};
}

// Searches replace the query's where clause; the meet stays as a filter.
LocalFilter TFrmGameItems::localFilter() const
{
    return {{.field = QStringLiteral("GameID"), .value = context().session.CurrentGameID}};
}

// The row's own fields as they stand, the category, date and time as shown,
// and the counts as typed.
MeetEventDraft TFrmGameItems::draftFromRow()
{
    RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    const auto flag = [&](const char* field) { return set.field(QLatin1String(field)).toBool(); };
    const QVariant dictionary = set.field(QStringLiteral("OldItemID"));
    MeetEventDraft d;
    // An insert sends id 0, and an edit sends the row's own key.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentEventId();
    d.meetId = context().session.CurrentGameID;
    // A null OldItemID means the event has no dictionary link.
    d.dictionaryId = dictionary.isNull() ? std::nullopt : std::optional<int>(dictionary.toInt());
    d.ageGroup = text("AgeGroup");
    d.playItem = text("PlayItem");
    d.sex = text("Sex");
    d.isTeam = flag("IsTeam");
    d.isCombined = flag("IsAlmightiness");
    d.isPayItem = flag("IsPayItem");
    d.isPlayOver = flag("IsPlayOver");
    d.newRecord = flag("NewRecord");
    d.remark = text("Remark");
    // Unit comes from the row; date, time, category, run way, order and places come from the
    // editors; mask and template come from the held values.
    d.computed = {runDateEdit_->date(), runTimeEdit_->text(), text("RecordUnit"), kindCombo_->currentText(),
                  heldMask_, heldTemplate_, runWayEdit_->text(), orderIndexEdit_->text(), configEdit_->text()};
    return d;
}

QVariant TFrmGameItems::saveRow()
{
    return saveMeetEvent(context().db, draftFromRow());
}

bool TFrmGameItems::deleteRow()
{
    return deleteMeetEvent(context().db, context().prompter, currentEventId());
}
