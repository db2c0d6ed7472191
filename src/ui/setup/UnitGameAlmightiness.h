#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QComboBox;
class QLineEdit;

// The components of one combined meet event, given by its opener: a free
// name and one of the five record units per component.
class TFrmGameAlmightiness : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    TFrmGameAlmightiness(velmora::WindowContext& context, int gameItemsId, QWidget* parent = nullptr);

    int gameItemsId() const { return gameItemsId_; }

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    void newRowDefaults() override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }

private:
    int gameItemsId_;

    QLineEdit* playItemEdit_;
    QComboBox* recordUnitCombo_;
};
