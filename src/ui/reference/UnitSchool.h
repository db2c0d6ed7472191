#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

// The units window "单位信息": schools and teams, recorded once for all
// meets. A unit in use by a meet, an entry or an athlete cannot be deleted.
class TFrmSchool : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmSchool(velmora::WindowContext& context, QWidget* parent = nullptr);

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    QString printTitle() const override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }
    bool deleteRow() override;
};
