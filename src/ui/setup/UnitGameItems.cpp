#include "ui/setup/UnitGameItems.h"

#include "ui/shared/Named.h"
#include "core/Error.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitGameAlmightiness.h"
#include "ui/setup/UnitGameItemsComponents.h"
#include "ui/setup/UnitGameItemsUnits.h"
#include "ui/setup/UnitGameItems_II.h"
#include "ui/setup/UnitSelectTrackFieldDicForGameItems.h"
#include "ui/reference/UnitSelectTrackFieldDic.h"
#include "ui/shared/WindowContext.h"
#include "ui/maintenance/MaintenanceFields.h"
#include "core/records/LocalFilter.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/EventDictionary.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetComponents.h"
#include "core/setup/MeetEventSave.h"
#include "core/setup/MeetEvents.h"
#include "core/setup/MeetEventsInput.h"
#include "core/setup/PointsTable.h"
#include "ui/grid/KeyedGridEditing.h"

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

const QString kGameItemsID = QStringLiteral("GameItemsID");
const QString kIsAlmightiness = QStringLiteral("IsAlmightiness");

// The dictionary selection serves the whole run: one instance under the
// top window.
TFrmSelectTrackFieldDic& dictionarySelection(WindowContext& context, QWidget* caller)
{
    QWidget* top = caller;
    while (top->parentWidget())
        top = top->parentWidget();
    auto* existing = top->findChild<TFrmSelectTrackFieldDic*>(QString(), Qt::FindDirectChildrenOnly);
    return existing ? *existing : *new TFrmSelectTrackFieldDic(context, top);
}

} // namespace

TFrmGameItems::TFrmGameItems(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent, Variant::Full)
{
    setObjectName(QStringLiteral("FrmGameItems"));
    setWindowTitle(QStringLiteral("比赛项目设置"));

    QWidget* events = buildEventsTab();
    TabUnits = new TGameItemsUnitsTab(context, {BtnNew, BtnDelete, BtnPrint, BtnExport}, this);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(events, QStringLiteral("本运动会项目设置"));
    PageControl1->addTab(TabUnits, QStringLiteral("参赛单位"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1100, 720);

    PopupNew = new QMenu(this);
    PopupNew->setObjectName(QStringLiteral("PopupNew"));
    ActNewItems = PopupNew->addAction(QStringLiteral("新增项目"));
    ActNewItems->setObjectName(QStringLiteral("ActNewItems"));
    ActCopyItems = PopupNew->addAction(QStringLiteral("从往届运动会拷贝其所有项目"));
    ActCopyItems->setObjectName(QStringLiteral("ActCopyItems"));

    recordSet();
    DBGridEh1->setColumnWidth(1, 130); // date and time in full, unless a saved layout says otherwise
    editInGrid({.readOnly = {QStringLiteral("RunDate"), QStringLiteral("Kind"), QStringLiteral("AgeGroup"),
                             QStringLiteral("PlayItem"), QStringLiteral("Sex"), QStringLiteral("ShortName"),
                             QStringLiteral("UnitName"), QStringLiteral("Remark")}});

    connect(ActNewItems, &QAction::triggered, this, &TFrmGameItems::ActNewItemsClick);
    connect(ActCopyItems, &QAction::triggered, this, &TFrmGameItems::ActCopyItemsClick);
    connect(BtnSelectItem, &QToolButton::clicked, this, &TFrmGameItems::BtnSelectItemClick);
    connect(BtnPaySet, &QToolButton::toggled, this, &TFrmGameItems::BtnPaySetClick);
    connect(BtnAlmightinessSet, &QToolButton::toggled, this, &TFrmGameItems::BtnAlmightinessSetClick);
    connect(PanelPay->BtnDefaultConfig, &QPushButton::clicked, this, &TFrmGameItems::BtnDefaultConfigClick);
    connect(TabUnits, &TGameItemsUnitsTab::exitRequested, this, &TFrmGameItems::BtnExitClick);
    connect(&recordSet(), &RecordSet::currentChanged, this, &TFrmGameItems::currentEventChanged);
    connect(&recordSet(), &RecordSet::stateChanged, this, [this] {
        if (recordSet().state() == RecordSet::State::Browsing)
            showDetail();
    });
    // Values typed into the grid show in the fields, which the save reads.
    connect(&recordSet(), &RecordSet::rowChanged, this, [this] {
        if (recordSet().isEditing() && !showing_)
            showBoundFields(true);
    });
}

// The base window's panel, tool bar and grid move onto the first tab, with
// the header above and the two panes beside the grid.
QWidget* TFrmGameItems::buildEventsTab()
{
    auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"), Qt::FindDirectChildrenOnly);
    delete layout();

    auto* tab = named(new QWidget(this), "TabSheet1");
    auto* header = new QHBoxLayout;
    header->addWidget(named(new QLabel(QStringLiteral("当前操作的运动会是："), tab), "LblGameName"));
    EditGameName = named(new QLineEdit(context().session.CurrentGameName, tab), "EditGameName");
    EditGameName->setReadOnly(true);
    header->addWidget(EditGameName, 1);
    buildDetailPanel();

    BtnPaySet = named(new QToolButton(toolBar), "BtnPaySet");
    BtnPaySet->setText(QStringLiteral("派分设置"));
    BtnAlmightinessSet = named(new QToolButton(toolBar), "BtnAlmightinessSet");
    BtnAlmightinessSet->setText(QStringLiteral("全能设置"));
    for (QToolButton* b : {BtnPaySet, BtnAlmightinessSet}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    }
    BtnAlmightinessSet->hide();
    auto* buttons = static_cast<QHBoxLayout*>(toolBar->layout());
    buttons->insertWidget(buttons->count() - 1, BtnPaySet);
    buttons->insertWidget(buttons->count() - 1, BtnAlmightinessSet);

    PanelPay = new TFrmConfig(context(), -1, tab, TFrmConfig::Placement::Pane);
    PanelPay->hide();
    PanelAlmightiness = new TGameItemsComponentsPane(context(), tab);
    PanelAlmightiness->hide();

    auto* grids = new QVBoxLayout;
    grids->addWidget(PanelPay);
    grids->addWidget(DBGridEh1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(grids, 1);
    body->addWidget(PanelAlmightiness);
    auto* column = new QVBoxLayout(tab);
    column->addLayout(header);
    column->addWidget(Panel1);
    column->addWidget(toolBar);
    column->addLayout(body, 1);
    return tab;
}

void TFrmGameItems::buildDetailPanel()
{
    QWidget* panel = formPanel();
    auto* form = static_cast<QGridLayout*>(panel->layout());
    const auto place = [&](int row, int column, const char* label, QWidget* editor) {
        auto* caption = new QLabel(QString::fromUtf8(label), panel);
        caption->setBuddy(editor);
        form->addWidget(caption, row, column * 2, Qt::AlignRight);
        form->addWidget(editor, row, column * 2 + 1);
    };

    // Category: shown from the row, written on save.
    CmbKind = named(new QComboBox(panel), "CmbKind");
    CmbKind->addItems(dictionaryKinds());
    place(0, 0, "类别：", CmbKind);
    EditAgeGroup = named(new QLineEdit(panel), "EditAgeGroup");
    place(0, 1, "组别：", bound(EditAgeGroup, QStringLiteral("AgeGroup")));

    EditPlayItem = named(new QLineEdit(panel), "EditPlayItem");
    bound(EditPlayItem, QStringLiteral("PlayItem"));
    BtnSelectItem = named(new QToolButton(panel), "BtnSelectItem");
    BtnSelectItem->setText(QStringLiteral("..."));
    auto* star = new QLabel(QStringLiteral("*"), panel);
    star->setStyleSheet(QStringLiteral("color: red;"));
    auto* name = new QWidget(panel);
    auto* nameRow = new QHBoxLayout(name);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(EditPlayItem, 1);
    nameRow->addWidget(BtnSelectItem);
    nameRow->addWidget(star);
    place(0, 2, "项目名称：", name);

    CmbSex = named(new QComboBox(panel), "CmbSex");
    CmbSex->addItems(dictionarySexes());
    place(0, 3, "性别：", bound(CmbSex, QStringLiteral("Sex")));

    ChkIsTeam = named(new QCheckBox(QStringLiteral("团体："), panel), "ChkIsTeam");
    ChkIsAlmightiness = named(new QCheckBox(QStringLiteral("全能："), panel), "ChkIsAlmightiness");
    ChkIsPayItem = named(new QCheckBox(QStringLiteral("是否是派分项目："), panel), "ChkIsPayItem");
    ChkIsPlayOver = named(new QCheckBox(QStringLiteral("项目比赛完成："), panel), "ChkIsPlayOver");
    int column = 0;
    for (const auto& [box, field] : {std::pair{ChkIsTeam, "IsTeam"}, std::pair{ChkIsAlmightiness, "IsAlmightiness"},
                                     std::pair{ChkIsPayItem, "IsPayItem"}, std::pair{ChkIsPlayOver, "IsPlayOver"}}) {
        bound(box, QLatin1String(field));
        box->setLayoutDirection(Qt::RightToLeft);
        form->addWidget(box, 1, 2 * column++, 1, 2, Qt::AlignLeft);
    }

    CmbRecordUnit = named(new QComboBox(panel), "CmbRecordUnit");
    for (const RecordUnit& u : recordUnits(UnitTable::MeetEvents))
        CmbRecordUnit->addItem(u.name);
    place(2, 0, "成绩单位：", bound(CmbRecordUnit, QStringLiteral("RecordUnit")));
    EditRunWay = named(new QLineEdit(panel), "EditRunWay");
    place(2, 1, "赛道数目：", bound(EditRunWay, QStringLiteral("RunWay")));
    EditOrderIndex = named(new QLineEdit(panel), "EditOrderIndex");
    place(2, 2, "显示次序：", bound(EditOrderIndex, QStringLiteral("OrderIndex")));
    EditConfig = named(new QLineEdit(panel), "EditConfig");
    place(2, 3, "录取名额：", bound(EditConfig, QStringLiteral("Config")));

    // Date and time of day: shown from the row, written together on save.
    DateRunDate = named(new QDateEdit(QDate::currentDate(), panel), "DateRunDate");
    DateRunDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateRunDate->setCalendarPopup(true);
    EditRunTime = named(new QLineEdit(panel), "EditRunTime");
    EditRunTime->setInputMask(QStringLiteral("09:99;_"));
    EditRunTime->setText(QStringLiteral("08:30"));
    EditRunTime->setMaximumWidth(70);
    auto* when = new QWidget(panel);
    auto* whenRow = new QHBoxLayout(when);
    whenRow->setContentsMargins(0, 0, 0, 0);
    whenRow->addWidget(DateRunDate, 1);
    whenRow->addWidget(EditRunTime);
    place(3, 0, "比赛时间：", when);
    EditRemark = named(new QLineEdit(panel), "EditRemark");
    auto* remark = new QLabel(QStringLiteral("备注："), panel);
    remark->setBuddy(EditRemark);
    form->addWidget(remark, 3, 2, Qt::AlignRight);
    form->addWidget(bound(EditRemark, QStringLiteral("Remark")), 3, 3, 1, 5);

    connect(CmbKind, &QComboBox::activated, this, &TFrmGameItems::unboundEdited);
    connect(DateRunDate, &QDateEdit::dateChanged, this, &TFrmGameItems::unboundEdited);
    connect(EditRunTime, &QLineEdit::textEdited, this, &TFrmGameItems::unboundEdited);
    connect(CmbRecordUnit, &QComboBox::currentTextChanged, this, &TFrmGameItems::recordUnitChosen);
}

// A field that edits the current row as the operator types or chooses.
QWidget* TFrmGameItems::bound(QWidget* editor, const QString& field)
{
    prepareFieldEditor(editor);
    bindings_.append({field, editor});
    onFieldEdited(editor, this, [this, editor, field] {
        if (showing_)
            return;
        RecordSet& set = recordSet();
        if (set.currentRow() < 0 || set.state() == RecordSet::State::Deleting) {
            showDetail();
            return;
        }
        const int column = set.columnIndex(field);
        const FieldKind kind = column >= 0 ? set.column(column).kind : FieldKind::Text;
        runCommand([&] { set.setField(field, fieldEditorValue(editor, kind)); });
    });
    return editor;
}

// Category, date and time are not fields of the row, but changing them
// starts editing it like any other field.
void TFrmGameItems::unboundEdited()
{
    RecordSet& set = recordSet();
    if (showing_ || set.currentRow() < 0 || set.state() != RecordSet::State::Browsing)
        return;
    runCommand([&] { set.edit(); });
}

// A unit chosen by the operator brings its own mask and template.
void TFrmGameItems::recordUnitChosen()
{
    if (showing_)
        return;
    if (const std::optional<RecordUnit> unit = unitByName(UnitTable::MeetEvents, CmbRecordUnit->currentText())) {
        heldMask_ = unit->mask;
        heldTemplate_ = unit->emptyMark;
    }
}

void TFrmGameItems::showBoundFields(bool keepFocused)
{
    RecordSet& set = recordSet();
    const bool row = set.currentRow() >= 0;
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
    if (!kind.isEmpty() && CmbKind->findText(kind) < 0)
        CmbKind->addItem(kind);
    CmbKind->setCurrentIndex(CmbKind->findText(kind));
    showing_ = wasShowing;
}

void TFrmGameItems::showDetail()
{
    RecordSet& set = recordSet();
    const bool row = set.currentRow() >= 0;
    showBoundFields();
    showing_ = true;
    showKind(row ? set.field(QStringLiteral("Kind")).toString() : QString());
    const QDateTime runDate = row ? set.field(QStringLiteral("RunDate")).toDateTime() : QDateTime();
    if (runDate.isValid()) {
        DateRunDate->setDate(runDate.date());
        EditRunTime->setText(runDate.toString(QStringLiteral("HH:mm")));
    }
    if (row && set.state() == RecordSet::State::Browsing) {
        heldMask_ = set.field(QStringLiteral("MaskString")).toString();
        heldTemplate_ = set.field(QStringLiteral("DefaultValue")).toString();
    }
    showing_ = false;
}

int TFrmGameItems::currentEventId()
{
    RecordSet& set = recordSet();
    return set.currentRow() >= 0 ? set.field(kGameItemsID).toInt() : -1;
}

// The detail panel follows at once; the panes once the list is open, so
// that opening reads each pane once.
void TFrmGameItems::currentEventChanged()
{
    showDetail();
    if (!listOpen_)
        return;
    RecordSet& set = recordSet();
    const int id = currentEventId();
    const bool combined = id >= 0 && set.field(kIsAlmightiness).toBool();
    PanelPay->setGameItemId(id);
    BtnAlmightinessSet->setVisible(combined);
    {
        const QSignalBlocker quiet(BtnAlmightinessSet);
        BtnAlmightinessSet->setChecked(combined);
    }
    PanelAlmightiness->setVisible(combined);
    PanelAlmightiness->setGameItemsId(combined ? id : -1);
}

void TFrmGameItems::showEvent(QShowEvent* event)
{
    TFrmMaintenance::showEvent(event);
    if (listOpen_)
        return;
    listOpen_ = true;
    currentEventChanged();
    TabUnits->open();
}

void TFrmGameItems::done(int result)
{
    if (listOpen_) {
        saveGridLayout(PanelPay->grid(), QStringLiteral("FrmGameItems_2"));
        saveGridLayout(PanelAlmightiness->grid(), QStringLiteral("FrmGameItems_3"));
        TabUnits->close();
    }
    TFrmMaintenance::done(result);
}

// --- Commands ---

// New events come from the dictionary or from an earlier meet.
void TFrmGameItems::BtnNewClick()
{
    PopupNew->popup(QCursor::pos());
}

void TFrmGameItems::ActNewItemsClick()
{
    TFrmSelectTrackFieldDicForGameItems dialog(context(), this);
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
    if (pick.exec() != QDialog::Accepted || pick.SetItemsID() < 0)
        return;
    runCommand([&] {
        const Row dic = dictionaryEventRow(context().db, pick.SetItemsID());
        set.setField(QStringLiteral("PlayItem"), pick.PlayItem());
        if (!set.isEditing())
            return; // no edit right: the change was undone
        set.setField(QStringLiteral("OldItemID"), pick.SetItemsID());
        for (const char* field : {"AgeGroup", "Sex", "IsTeam", "IsAlmightiness", "RecordUnit"})
            set.setField(QLatin1String(field), dic.value(QLatin1String(field)));
        heldTemplate_ = dic.text(QStringLiteral("DefaultValue"));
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
    if (set.isEditing() || set.currentRow() < 0 || !set.field(kIsAlmightiness).toBool())
        return;
    openComponentsWindow(currentEventId());
}

void TFrmGameItems::openComponentsWindow(int gameItemsId)
{
    TFrmGameAlmightiness components(context(), gameItemsId, this);
    components.exec();
    PanelAlmightiness->setGameItemsId(gameItemsId);
}

void TFrmGameItems::BtnPaySetClick(bool checked)
{
    PanelPay->setVisible(checked);
    BtnPaySet->setIcon(style()->standardIcon(checked ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}

void TFrmGameItems::BtnAlmightinessSetClick(bool checked)
{
    PanelAlmightiness->setVisible(checked);
    BtnAlmightinessSet->setIcon(style()->standardIcon(checked ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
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
        resetEventPointsTable(context().db, context().session, id, wholeNumber(EditConfig->text()));
    });
    if (reset && PanelPay->ChkAutoNext->isChecked() && set.currentRow() < set.rowCount() - 1)
        set.setCurrentRow(set.currentRow() + 1);
    PanelPay->setGameItemId(currentEventId());
}

// --- Hooks ---

RecordSource TFrmGameItems::source() const
{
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
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentEventId();
    d.meetId = context().session.CurrentGameID;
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
    d.computed = {DateRunDate->date(), EditRunTime->text(), text("RecordUnit"), CmbKind->currentText(),
                  heldMask_, heldTemplate_, EditRunWay->text(), EditOrderIndex->text(), EditConfig->text()};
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
