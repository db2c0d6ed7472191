#pragma once

class QPushButton;
class QWidget;

namespace velmora {

// The foot of a window that ends with a choice: "PanelButtons" holding
// "确定" (BtnOK) and "取消" (BtnCancel) at the right, neither taking Enter
// as the default button.
struct OkCancelRow {
    QWidget* panel;
    QPushButton* ok;
    QPushButton* cancel;
};

OkCancelRow okCancelRow(QWidget* parent);

} // namespace velmora
