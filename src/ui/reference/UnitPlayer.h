#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QLineEdit;
class QPushButton;

// The athletes window "运动员资料@<meet>": the current meet's athletes with
// their units. Saving an athlete renames him in his entries and team
// memberships; deleting him removes those too.
class TFrmPlayer : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmPlayer(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnSelectSchoolClick();

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    QString printTitle() const override;
    void newRowDefaults() override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }
    bool deleteRow() override;
    QString sortField(const QString& field) const override;
    velmora::LocalFilter localFilter() const override;
    QString searchSql(const QString& builderSql) const override;

private:
    void placeSelectButton();

    // The unit's short name: read-only, filled by the unit selection.
    QLineEdit* shortNameEdit_;
    QPushButton* selectSchoolButton_;
};
