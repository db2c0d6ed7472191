#pragma once

#include "core/setup/EntriesAthletes.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {
struct WindowContext;
}

// The quick athlete dialog "快捷增加运动员": a new athlete of the current meet
// with only unit, sex, number and name. Created for one use.
class TFrmAddPlayerFast : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAddPlayerFast(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The unit and sex handed over by the caller; the first entries when a
    // value is not offered.
    void preset(const QString& shortName, const QString& sex);
    // The athlete "增加" created; 0 before.
    int addedPlayerId() const { return added_; }

public slots:
    void BtnAddClick();

private:
    velmora::WindowContext& context_;
    // The units' keys, in the drop-down's order.
    std::vector<velmora::UnitChoice> units_;
    int added_ = 0;

    QComboBox* schoolCombo_; // units that already have athletes in the meet
    QComboBox* sexCombo_;    // "男子", "女子"
    QLineEdit* playerNoEdit_;
    QLineEdit* nameEdit_;
    QPushButton* addButton_;    // "增加"
    QPushButton* cancelButton_; // "取消"
};
