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

    QComboBox* CmbKind;
    QLineEdit* EditAgeGroup;
    QLineEdit* EditPlayItem;
    QComboBox* CmbSex;
    QCheckBox* ChkIsTeam;
    QCheckBox* ChkIsAlmightiness;
    QComboBox* CmbRecordUnit;
    QLineEdit* EditNewRecord;
    QLineEdit* EditNRSchool;
    QLineEdit* EditNRKeeper;
    QDateEdit* DateNRTime;
    QLineEdit* EditRemark;
    QRadioButton* RadioAsc;  // "从小到大排序": the smaller mark is better
    QRadioButton* RadioDesc; // "从大到小排序": the larger mark is better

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
};
