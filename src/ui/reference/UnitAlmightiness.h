#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QComboBox;

// The components of one combined dictionary event, opened modally by the
// dictionary window with the event's SetItemsID.
class TFrmAlmightiness : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    TFrmAlmightiness(velmora::WindowContext& context, int setItemsId, QWidget* parent = nullptr);

    int setItemsId() const { return setItemsId_; }

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    void newRowDefaults() override;
    bool checkBeforeSave() override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }

private:
    int setItemsId_;
    int standard_ = 0; // the scoring standard settled by the check before a save

    QComboBox* playItemCombo_;
    QComboBox* recordUnitCombo_;
    QComboBox* orderIndexCombo_;
};
