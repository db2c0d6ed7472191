/*
 * Maintains the component events of one combined dictionary event as a dependent list. The rows
 * come from the combined-components source for the given SetItemsID, and new rows get the core's
 * component defaults. A save goes through saveCombinedComponent instead of the record set's plain
 * write. Before each save, the check settles the row's scoring standard, possibly by asking the
 * operator, and keeps it in standard_ so that saveRow can pass it on. Conflicts are checked over
 * the whole row because the core command writes all of it.
 */
#include "ui/reference/UnitAlmightiness.h"

#include "core/reference/CombinedDefinitions.h"
#include "core/reference/ScoringStandards.h"
#include "ui/reference/UnitPlayItemKey.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>

using namespace velmora;

// SubTable, so the rights tags are ignored and there is no Print or Export.
TFrmAlmightiness::TFrmAlmightiness(WindowContext& context, int setItemsId, QWidget* parent)
    : TFrmMaintenance(context, parent, Variant::SubTable), setItemsId_(setItemsId)
{
    setObjectName(QStringLiteral("FrmAlmightiness"));
    setWindowTitle(QStringLiteral("全能分项设置"));

    // Any name may be typed; the list offers the standard ones.
    playItemCombo_ = addField<QComboBox>(QStringLiteral("项目名称："), QStringLiteral("PlayItem"), true);
    playItemCombo_->setObjectName(QStringLiteral("CmbPlayItem"));
    playItemCombo_->setEditable(true);
    // The typed text stays in the edit box as the field's value but is never added to the offered
    // list.
    playItemCombo_->setInsertPolicy(QComboBox::NoInsert);
    playItemCombo_->addItems(scoringStandardNames());

    recordUnitCombo_ = addField<QComboBox>(QStringLiteral("成绩单位："), QStringLiteral("RecordUnit"));
    recordUnitCombo_->setObjectName(QStringLiteral("CmbRecordUnit"));
    recordUnitCombo_->addItems(componentUnitNames());

    orderIndexCombo_ = addField<QComboBox>(QStringLiteral("分项次序："), QStringLiteral("OrderIndex"));
    orderIndexCombo_->setObjectName(QStringLiteral("CmbOrderIndex"));
    orderIndexCombo_->addItems(componentOrderNumbers());
}

RecordSource TFrmAlmightiness::source() const
{
    return combinedComponentsSource(setItemsId_);
}

QList<GridColumn> TFrmAlmightiness::gridColumns() const
{
    return {{QStringLiteral("OrderIndex"), QStringLiteral("分项次序")},
            {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")}};
}

QString TFrmAlmightiness::layoutSection() const
{
    return QStringLiteral("FrmAlmightiness");
}

void TFrmAlmightiness::newRowDefaults()
{
    setNewComponentDefaults(recordSet());
}

// The scoring standard is settled first: asking for it may be cancelled,
// and the row then stays in editing.
bool TFrmAlmightiness::checkBeforeSave()
{
    // The typed name, the prompter and a callback that opens the standard chooser go to the core;
    // an empty result means the operator cancelled.
    const std::optional<int> standard =
        componentStandard(recordSet().field(QStringLiteral("PlayItem")).toString(),
                          context().prompter, [this] { return TFrmPlayItemKey::chooseStandard(this); });
    if (!standard)
        return false;
    standard_ = *standard;
    return true;
}

QVariant TFrmAlmightiness::saveRow()
{
    const RecordSet& set = recordSet();
    CombinedComponentDraft d;
    // An inserted row goes to the core with id 0; an edited row carries the key it was fetched
    // with.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.setItemsId = setItemsId_;
    d.playItem = set.field(QStringLiteral("PlayItem")).toString();
    d.recordUnit = set.field(QStringLiteral("RecordUnit")).toString();
    d.orderIndex = set.field(QStringLiteral("OrderIndex")).toInt();
    d.standard = standard_;
    return saveCombinedComponent(context().db, d);
}
