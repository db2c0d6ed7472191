#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QComboBox;

// The components pane of the meet events window: the current combined
// event's components, each named after one of the 27 scoring standards.
class TGameItemsComponentsPane : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TGameItemsComponentsPane(velmora::WindowContext& context, QWidget* parent = nullptr);

    int gameItemsId() const { return gameItemsId_; }
    // Re-reads the rows for the event once the pane is open; -1 for none.
    void setGameItemsId(int gameItemsId);

public slots:
    void BtnNewClick() override;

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
    void showEvent(QShowEvent* event) override;
    // Escape inside a pane must not close it away.
    void reject() override;

private:
    int gameItemsId_ = -1;
    bool shown_ = false;

    QComboBox* orderIndexCombo_;
    QComboBox* playItemCombo_;
    QComboBox* recordUnitCombo_;
};
