#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velmora {
class RecordSet;
class SelectionFilters;
class SelectionGrid;
struct WindowContext;
} // namespace velmora

// "项目设置": ticks dictionary events and creates them as events of the
// current meet, with the places, lanes and date set below the list.
class TFrmSelectTrackFieldDicForGameItems : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectTrackFieldDicForGameItems(velmora::WindowContext& context,
                                                 QWidget* parent = nullptr);

    velmora::SelectionGrid* DBGridEh1;
    QGroupBox* GroupFilter; // "简单过滤查找"
    QComboBox* CmbKind;
    QComboBox* CmbAgeGroup;
    QComboBox* CmbSex;
    QCheckBox* ChkAll;       // "全选" / "全不选"
    QPushButton* BtnRefresh; // "刷新"
    QGroupBox* GroupSettings; // "确定前请设置以下信息"
    QLineEdit* EditConfig;    // "录取名额："
    QLineEdit* EditRunWay;    // "赛道数目："
    QDateEdit* DateRunDate;   // "比赛时间："
    QPushButton* BtnOK;       // "确定"
    QPushButton* BtnCancel;   // "取消"

public slots:
    void BtnRefreshClick();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    velmora::WindowContext& context_;
    velmora::RecordSet* set_;
    velmora::SelectionFilters* filters_;
};
