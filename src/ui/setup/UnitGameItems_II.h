#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace velmora {
class RecordSet;
class SelectionGrid;
struct WindowContext;
} // namespace velmora

// "往届运动会项目设置情况": copies ticked events of an earlier meet into the
// current meet on a new date.
class TFrmGameItems_II : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGameItems_II(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void CmbGameChange();
    void BtnOKClick();

private:
    velmora::WindowContext& context_;
    velmora::RecordSet* set_;

    QComboBox* meetCombo_;          // "运动会选择："
    velmora::SelectionGrid* eventsGrid_;
    QCheckBox* selectAllCheck_;           // "全选" / "全不选"
    QDateEdit* newRunDateEdit_;   // "设定新的项目比赛日期："
    QPushButton* okButton_;          // "确定纳入选中的项目"
    QPushButton* cancelButton_;      // "取消"
};
