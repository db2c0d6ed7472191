#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The meets window "大会信息": the meets, newest first, with their dates,
// organisers and entry limits. It also sets the timing precision of a
// meet's events and deletes a meet with everything that hangs on it.
class TFrmGame : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmGame(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnDeleteClick() override;
    void BtnSetTimingClick();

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

private:
    QWidget* buildStatusStrip();
    void showStatus();
    void CmbGameStatusChange(int index);

    // "大会状态：": shown from the row, written as its index on Save.
    QComboBox* meetStatusCombo_;
    QGroupBox* timingBox_;
    QRadioButton* handTimingRadio_;       // "手动十分一秒"
    QRadioButton* electronicTimingRadio_; // "电计百分一秒"
    QPushButton* setTimingButton_;        // "设定"
};
