/*
 * Edits the component rows of one combined event in a sub-table maintenance window. The list comes
 * from meetComponentsSource for the event id given at construction, ordered by key. Each save
 * turns the current row into a MeetComponentDraft for saveMeetComponent. The query, filter and
 * refresh buttons are hidden.
 */
#include "ui/setup/UnitGameAlmightiness.h"

#include "core/marks/RecordUnits.h"
#include "core/setup/MeetComponents.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace velmora;

TFrmGameAlmightiness::TFrmGameAlmightiness(WindowContext& context, int gameItemsId, QWidget* parent)
    : TFrmMaintenance(context, parent, Variant::SubTable), gameItemsId_(gameItemsId)
{
    setObjectName(QStringLiteral("FrmGameAlmightiness"));
    setWindowTitle(QStringLiteral("全能项目"));
    setFormColumns(2);

    playItemEdit_ = addField<QLineEdit>(QStringLiteral("项目名称："), QStringLiteral("PlayItem"), true);
    playItemEdit_->setObjectName(QStringLiteral("EditPlayItem"));
    recordUnitCombo_ = addField<QComboBox>(QStringLiteral("成绩单位："), QStringLiteral("RecordUnit"));
    recordUnitCombo_->setObjectName(QStringLiteral("CmbRecordUnit"));
    for (const RecordUnit& u : recordUnits(UnitTable::MeetEvents))
        recordUnitCombo_->addItem(u.name);

    for (QToolButton* b : {queryButton_, filterButton_, refreshButton_})
        b->hide();
    resize(480, 360);
}

RecordSource TFrmGameAlmightiness::source() const
{
    return meetComponentsSource(gameItemsId_, ComponentOrder::ByKey);
}

QList<GridColumn> TFrmGameAlmightiness::gridColumns() const
{
    return {{QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")}};
}

QString TFrmGameAlmightiness::layoutSection() const
{
    return QStringLiteral("FrmGameAlmightiness");
}

void TFrmGameAlmightiness::newRowDefaults()
{
    // Each new component starts with the metres unit, stored in its string form.
    recordSet().setField(QStringLiteral("RecordUnit"), unit::Metres.toString());
}

QVariant TFrmGameAlmightiness::saveRow()
{
    RecordSet& set = recordSet();
    MeetComponentDraft d;
    // An inserted row sends id 0, and an edited one sends its current key.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.gameItemsId = gameItemsId_;
    // Components saved from this window always use the free-name rule.
    d.rule = ComponentRule::FreeName;
    d.playItem = set.field(QStringLiteral("PlayItem")).toString();
    d.recordUnit = set.field(QStringLiteral("RecordUnit")).toString();
    // Whatever saveMeetComponent returns is handed back to the base window as saveRow's result.
    return saveMeetComponent(context().db, d);
}
