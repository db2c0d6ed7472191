#include "ui/setup/UnitConfig.h"

#include "ui/shared/WindowContext.h"
#include "ui/grid/DataGrid.h"
#include "core/setup/PointsTable.h"
#include "ui/grid/KeyedGridEditing.h"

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

    CmbStortNO = addField<QComboBox>(QStringLiteral("名次："), QStringLiteral("StortNO"), true);
    CmbStortNO->setObjectName(QStringLiteral("CmbStortNO"));
    for (int place = 0; place <= 30; ++place)
        CmbStortNO->addItem(QString::number(place));
    EditPay = addField<QLineEdit>(QStringLiteral("得分："), QStringLiteral("Pay"), true);
    EditPay->setObjectName(QStringLiteral("EditPay"));

    for (QToolButton* b : {BtnQuery, BtnFilter, BtnRefresh})
        b->hide();
    if (pane) {
        setWindowFlags(Qt::Widget);
        addNote({QStringLiteral("注：名次0定义为破"), QStringLiteral("    记录,运动员总"),
                 QStringLiteral("    得分为名次分"), QStringLiteral("    加破记录得分。")});
        BtnExit->hide();
        // The events window has its own buttons of these names.
        for (QToolButton* b : {BtnNew, BtnEdit, BtnDelete, BtnSave, BtnCancel, BtnQuery, BtnPrint,
                               BtnFilter, BtnExport, BtnExit, BtnRefresh})
            b->setObjectName(b->objectName() + QStringLiteral("Pay"));
        DBGridEh1->setObjectName(QStringLiteral("DBGridEh2"));
        auto* form = static_cast<QGridLayout*>(formPanel()->layout());
        BtnDefaultConfig = new QPushButton(QStringLiteral("默认录取设置"), formPanel());
        BtnDefaultConfig->setObjectName(QStringLiteral("BtnDefaultConfig"));
        BtnDefaultConfig->setAutoDefault(false);
        ChkAutoNext = new QCheckBox(QStringLiteral("自动跳到下一项"), formPanel());
        ChkAutoNext->setObjectName(QStringLiteral("ChkAutoNext"));
        form->addWidget(BtnDefaultConfig, 3, 0, 1, 2);
        form->addWidget(ChkAutoNext, 4, 0, 1, 2);
        placeBesideGrid();
    } else {
        addNote({QStringLiteral("注：名次 0 定义为破记录"), QStringLiteral("运动员总得分为名次分加破"),
                 QStringLiteral("记录得分。")});
        resize(420, 420);
    }
    recordSet();
    editInGrid({.readOnly = {QStringLiteral("StortNO")}});
}

// Over the events grid the pane stays low: fields, note and buttons on the
// left, its grid beside them.
void TFrmConfig::placeBesideGrid()
{
    auto* toolBar = findChild<QWidget*>(QStringLiteral("ToolBar1"), Qt::FindDirectChildrenOnly);
    delete layout();
    auto* left = new QVBoxLayout;
    left->addWidget(formPanel());
    left->addWidget(toolBar);
    left->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    row->addWidget(DBGridEh1, 1);
    setMaximumHeight(260);
}

void TFrmConfig::addNote(const QStringList& lines)
{
    auto* note = new QLabel(lines.join(QLatin1Char('\n')), formPanel());
    note->setObjectName(QStringLiteral("LblNote"));
    static_cast<QGridLayout*>(formPanel()->layout())->addWidget(note, 0, 3, 3, 1, Qt::AlignTop);
}

void TFrmConfig::setGameItemId(int gameItemId)
{
    gameItemId_ = gameItemId;
    setEnabled(gameItemId_ >= 0);
    if (shown_)
        runCommand([this] { MyRefresh(); });
}

void TFrmConfig::reject()
{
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
    return placement_ == Placement::Pane ? QStringLiteral("FrmGameItems_2") : QStringLiteral("FrmConfig");
}

void TFrmConfig::newRowDefaults()
{
    recordSet().setField(QStringLiteral("StortNO"), 0);
}

QVariant TFrmConfig::saveRow()
{
    RecordSet& set = recordSet();
    PointsRowDraft d;
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.gameItemsId = gameItemId_;
    d.place = set.field(QStringLiteral("StortNO")).toInt();
    d.points = set.field(QStringLiteral("Pay")).toString();
    return savePointsRow(context().db, d);
}
