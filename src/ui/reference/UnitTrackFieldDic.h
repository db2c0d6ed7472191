#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

// The event dictionary with standing records ("竞赛项目及最高纪录"). Saving
// or double-clicking a combined event opens its components window.
class TFrmTrackFieldDic : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmTrackFieldDic(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnNewClick() override;
    void BtnEditClick() override;
    void BtnSaveClick() override;
    void CmbRecordUnitChange();
    void DBGridEh1DblClick();

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    QString printTitle() const override;
    void newRowDefaults() override;
    bool checkBeforeSave() override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }
    bool deleteRow() override;

private:
    void addOrderButtons();
    void showOrderType();
    void setDirection(bool largerIsBetter);
    void clearDirection();
    void setRecordMask(const QString& mask);
    void storeRecordText();
    void openComponents(int setItemsId);

    bool recordTyped_ = false; // the operator typed the record under its current mask

    QComboBox* kindCombo_;
    QLineEdit* ageGroupEdit_;
    QLineEdit* playItemEdit_;
    QComboBox* sexCombo_;
    QCheckBox* isTeamCheck_;
    QCheckBox* isAlmightinessCheck_;
    QComboBox* recordUnitCombo_;
    QLineEdit* newRecordEdit_;
    QLineEdit* recordUnitEdit_;
    QLineEdit* recordHolderEdit_;
    QDateEdit* recordDateEdit_;
    QLineEdit* remarkEdit_;
    QRadioButton* ascendingRadio_;  // "从小到大排序": the smaller mark is better
    QRadioButton* descendingRadio_; // "从大到小排序": the larger mark is better
};
