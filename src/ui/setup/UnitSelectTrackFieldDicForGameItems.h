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

    velmora::SelectionGrid* eventsGrid_;
    QGroupBox* filterBox_; // "简单过滤查找"
    QComboBox* kindCombo_;
    QComboBox* ageGroupCombo_;
    QComboBox* sexCombo_;
    QCheckBox* selectAllCheck_;       // "全选" / "全不选"
    QPushButton* refreshButton_; // "刷新"
    QGroupBox* settingsBox_; // "确定前请设置以下信息"
    QLineEdit* configEdit_;    // "录取名额："
    QLineEdit* runWayEdit_;    // "赛道数目："
    QDateEdit* runDateEdit_;   // "比赛时间："
    QPushButton* okButton_;       // "确定"
    QPushButton* cancelButton_;   // "取消"
};
