#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class QPushButton;
class QTableView;

namespace velmora {

// Column filter "数据显示列（字段）过滤": a tick per grid column; "确定" shows
// the ticked columns and hides the others (all may be hidden).
class TFrmFieldsFilter : public QDialog {
    Q_OBJECT

public:
    explicit TFrmFieldsFilter(QTableView* grid, QWidget* parent = nullptr);

private slots:
    void BtnOKClick();

private:
    QPointer<QTableView> grid_;
    QListWidget* columnsList_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace velmora
