/*
 * Lists and edits the components of one combined event, chosen by gameItemsId_, as a sub-table
 * pane of a maintenance window. Rows are read through meetComponentsSource in OrderIndex order.
 * Each row is written by saveRow through saveMeetComponent, always under the Standard rule.
 * setGameItemsId enables or disables the pane, but re-reads the rows only after the pane has been
 * shown once, which showEvent records in shown_. Rows can also be edited in the grid, where the
 * name and unit columns are read only.
 */
#include "ui/setup/UnitGameItemsComponents.h"

#include "core/marks/RecordUnits.h"
#include "core/reference/ScoringStandards.h"
#include "core/setup/MeetComponents.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QToolButton>

using namespace velmora;

TGameItemsComponentsPane::TGameItemsComponentsPane(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent, Variant::SubTable)
{
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("PanelAlmightiness"));
    setFormColumns(1);

    orderIndexCombo_ = addField<QComboBox>(QStringLiteral("分项次序："), QStringLiteral("OrderIndex"));
    orderIndexCombo_->setObjectName(QStringLiteral("CmbOrderIndex"));
    // The order offered runs from 1 to 10; newRowDefaults starts a new row at 1.
    for (int order = 1; order <= 10; ++order)
        orderIndexCombo_->addItem(QString::number(order));
    // A typed name is refused on save unless it is one of the standards.
    playItemCombo_ = addField<QComboBox>(QStringLiteral("项目名称："), QStringLiteral("PlayItem"), true);
    playItemCombo_->setObjectName(QStringLiteral("CmbPlayItemAlm"));
    playItemCombo_->setEditable(true);
    // NoInsert keeps typed text out of the list, so the list stays exactly the scoring standards'
    // names.
    playItemCombo_->setInsertPolicy(QComboBox::NoInsert);
    playItemCombo_->addItems(scoringStandardNames());
    recordUnitCombo_ = addField<QComboBox>(QStringLiteral("成绩单位："), QStringLiteral("RecordUnit"));
    recordUnitCombo_->setObjectName(QStringLiteral("CmbRecordUnitAlm"));
    for (const RecordUnit& u : recordUnits(UnitTable::Components))
        recordUnitCombo_->addItem(u.name);

    // These buttons are hidden because the pane follows the window that hosts it and has no query,
    // filter, refresh or exit of its own.
    for (QToolButton* b : {queryButton_, filterButton_, refreshButton_, exitButton_})
        b->hide();
    // The events window has its own buttons of these names.
    for (QToolButton* b : {newButton_, editButton_, deleteButton_, saveButton_, cancelButton_, queryButton_, printButton_,
                           filterButton_, exportButton_, exitButton_, refreshButton_})
        b->setObjectName(b->objectName() + QStringLiteral("Alm"));
    grid()->setObjectName(QStringLiteral("DBGridEh3"));
    setFixedWidth(340);
    recordSet();
    // PlayItem and RecordUnit cannot be edited in grid cells, so they change only through the
    // combos above.
    editInGrid({.readOnly = {QStringLiteral("PlayItem"), QStringLiteral("RecordUnit")}});
}

void TGameItemsComponentsPane::setGameItemsId(int gameItemsId)
{
    gameItemsId_ = gameItemsId;
    // A negative id disables the whole pane, including its buttons and grid.
    setEnabled(gameItemsId_ >= 0);
    // Before the first show only the id is kept, so no query runs for a pane that is still hidden.
    if (shown_)
        runCommand([this] { MyRefresh(); });
}

void TGameItemsComponentsPane::reject() {}

void TGameItemsComponentsPane::showEvent(QShowEvent* event)
{
    TFrmMaintenance::showEvent(event);
    // Set after the base show has run, so an id given during that show does not trigger a second
    // refresh.
    shown_ = true;
}

void TGameItemsComponentsPane::BtnNewClick()
{
    // With no event chosen the click is ignored, so no row can be added without its owning event.
    if (gameItemsId_ >= 0)
        TFrmMaintenance::BtnNewClick();
}

RecordSource TGameItemsComponentsPane::source() const
{
    return meetComponentsSource(gameItemsId_, ComponentOrder::ByOrderIndex);
}

QList<GridColumn> TGameItemsComponentsPane::gridColumns() const
{
    return {{QStringLiteral("OrderIndex"), QStringLiteral("次序")},
            {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")}};
}

QString TGameItemsComponentsPane::layoutSection() const
{
    return QStringLiteral("FrmGameItems_3");
}

void TGameItemsComponentsPane::newRowDefaults()
{
    // A new row starts in metres at order 1.
    recordSet().setField(QStringLiteral("RecordUnit"), unit::Metres.toString());
    recordSet().setField(QStringLiteral("OrderIndex"), 1);
}

QVariant TGameItemsComponentsPane::saveRow()
{
    RecordSet& set = recordSet();
    MeetComponentDraft d;
    // Id 0 marks a new component; an edited row keeps the key of the current grid row.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.gameItemsId = gameItemsId_;
    d.rule = ComponentRule::Standard;
    d.playItem = set.field(QStringLiteral("PlayItem")).toString();
    d.recordUnit = set.field(QStringLiteral("RecordUnit")).toString();
    // The order is taken as text from the field, as the combo holds it.
    d.orderIndex = set.field(QStringLiteral("OrderIndex")).toString();
    // Whatever saveMeetComponent returns is handed back to the base window as the result of the
    // save.
    return saveMeetComponent(context().db, d);
}
