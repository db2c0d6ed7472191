/*
 * Maintenance form for one event's points table of places and points, used as a dialog of its own
 * or as a pane inside the events window. The pane renames its tool buttons and grid, adds a
 * default-setting button and an auto-next check box, and puts form and toolbar beside the grid.
 * setGameItemId swaps the event and refreshes once shown, while source, newRowDefaults and saveRow
 * tie the generic maintenance framework to the points rows of gameItemId_.
 */
#include "ui/setup/UnitConfig.h"

#include "core/setup/PointsTable.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmConfig::TFrmConfig(WindowContext& context, int gameItemId, QWidget* parent, Placement placement)
    : TFrmMaintenance(context, parent, Variant::SubTable), gameItemId_(gameItemId),
      placement_(placement)
{
    const bool pane = placement == Placement::Pane;
    setObjectName(pane ? QStringLiteral("PanelPay") : QStringLiteral("FrmConfig"));
    setWindowTitle(QStringLiteral("派分设置"));
    setFormColumns(1);

    // Places 0 to 30 are offered; 0 is the case the note explains.
    placeCombo_ = addField<QComboBox>(QStringLiteral("名次："), QStringLiteral("StortNO"), true);
    placeCombo_->setObjectName(QStringLiteral("CmbStortNO"));
    for (int place = 0; place <= 30; ++place)
        placeCombo_->addItem(QString::number(place));
    payEdit_ = addField<QLineEdit>(QStringLiteral("得分："), QStringLiteral("Pay"), true);
    payEdit_->setObjectName(QStringLiteral("EditPay"));

    // Query, filter and refresh are hidden in both placements.
    for (QToolButton* b : {queryButton_, filterButton_, refreshButton_})
        b->hide();
    if (pane) {
        // Qt::Widget makes the dialog an ordinary child widget embedded in its parent.
        setWindowFlags(Qt::Widget);
        addNote({QStringLiteral("注：名次0定义为破"), QStringLiteral("    记录,运动员总"),
                 QStringLiteral("    得分为名次分"), QStringLiteral("    加破记录得分。")});
        // The pane has no exit; reject() also ignores Escape there.
        exitButton_->hide();
        // The events window has its own buttons of these names.
        for (QToolButton* b : {newButton_, editButton_, deleteButton_, saveButton_, cancelButton_, queryButton_, printButton_,
                               filterButton_, exportButton_, exitButton_, refreshButton_})
            b->setObjectName(b->objectName() + QStringLiteral("Pay"));
        grid()->setObjectName(QStringLiteral("DBGridEh2"));
        // formPanel's layout must be a QGridLayout for this cast; rows 3 and 4 below the fields
        // hold the button and the check box across two columns.
        auto* form = static_cast<QGridLayout*>(formPanel()->layout());
        defaultConfigButton_ = new QPushButton(QStringLiteral("默认录取设置"), formPanel());
        defaultConfigButton_->setObjectName(QStringLiteral("BtnDefaultConfig"));
        defaultConfigButton_->setAutoDefault(false);
        autoNextCheck_ = new QCheckBox(QStringLiteral("自动跳到下一项"), formPanel());
        autoNextCheck_->setObjectName(QStringLiteral("ChkAutoNext"));
        connect(defaultConfigButton_, &QPushButton::clicked, this, &TFrmConfig::defaultConfigRequested);
        form->addWidget(defaultConfigButton_, 3, 0, 1, 2);
        form->addWidget(autoNextCheck_, 4, 0, 1, 2);
        placeBesideGrid();
    } else {
        addNote({QStringLiteral("注：名次 0 定义为破记录"), QStringLiteral("运动员总得分为名次分加破"),
                 QStringLiteral("记录得分。")});
        resize(420, 420);
    }
    recordSet();
    // StortNO cannot be edited in the grid, so places change only through the form's combo.
    editInGrid({.readOnly = {QStringLiteral("StortNO")}});
}

// Over the events grid the pane stays low: fields, note and buttons on the
// left, its grid beside them.
void TFrmConfig::placeBesideGrid()
{
    // The toolbar is found by name before the old layout goes; deleting a layout leaves its
    // widgets alive so they can be placed again.
    auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"), Qt::FindDirectChildrenOnly);
    delete layout();
    auto* left = new QVBoxLayout;
    left->addWidget(formPanel());
    left->addWidget(toolBar);
    left->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    row->addWidget(grid(), 1);
    // The height cap keeps the pane low above the events grid.
    setMaximumHeight(260);
}

void TFrmConfig::addNote(const QStringList& lines)
{
    auto* note = new QLabel(lines.join(QLatin1Char('\n')), formPanel());
    note->setObjectName(QStringLiteral("LblNote"));
    // The note sits in column 3, spanning rows 0 to 2, top-aligned beside the fields.
    static_cast<QGridLayout*>(formPanel()->layout())->addWidget(note, 0, 3, 3, 1, Qt::AlignTop);
}

void TFrmConfig::setGameItemId(int gameItemId)
{
    gameItemId_ = gameItemId;
    // A negative id disables the whole form; before the first show nothing is re-read.
    setEnabled(gameItemId_ >= 0);
    if (shown_)
        runCommand([this] { MyRefresh(); });
}

bool TFrmConfig::autoNext() const
{
    // Always false in the window placement, where the check box is null.
    return autoNextCheck_ && autoNextCheck_->isChecked();
}

void TFrmConfig::reject()
{
    // In a pane Escape does nothing at all.
    if (placement_ == Placement::Pane)
        return;
    TFrmMaintenance::reject();
}

void TFrmConfig::showEvent(QShowEvent* event)
{
    TFrmMaintenance::showEvent(event);
    shown_ = true;
}

// A new row needs an event to belong to.
void TFrmConfig::BtnNewClick()
{
    // With no event (-1) the new button does nothing.
    if (gameItemId_ >= 0)
        TFrmMaintenance::BtnNewClick();
}

RecordSource TFrmConfig::source() const
{
    return pointsSource(gameItemId_);
}

QList<GridColumn> TFrmConfig::gridColumns() const
{
    return {{QStringLiteral("StortNO"), QStringLiteral("名次")},
            {QStringLiteral("Pay"), QStringLiteral("参赛单位可获得分数")}};
}

QString TFrmConfig::layoutSection() const
{
    // Each placement keeps its own saved layout section.
    return placement_ == Placement::Pane ? QStringLiteral("FrmGameItems_2") : QStringLiteral("FrmConfig");
}

void TFrmConfig::newRowDefaults()
{
    // New rows start at place 0, the record place.
    recordSet().setField(QStringLiteral("StortNO"), 0);
}

QVariant TFrmConfig::saveRow()
{
    RecordSet& set = recordSet();
    PointsRowDraft d;
    // Inserted rows pass id 0, others the current key; savePointsRow's result is returned to the
    // maintenance framework.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.gameItemsId = gameItemId_;
    d.place = set.field(QStringLiteral("StortNO")).toInt();
    // Points are passed on as the text entered.
    d.points = set.field(QStringLiteral("Pay")).toString();
    return savePointsRow(context().db, d);
}
