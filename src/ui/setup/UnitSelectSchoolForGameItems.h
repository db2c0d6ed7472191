#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace velmora {
class RecordSet;
class SelectionGrid;
struct WindowContext;
} // namespace velmora

// "参赛单位选择": ticks units and joins them to the current meet. The list
// is read when the window is created and on "刷新" only, so ticks stay
// between uses of the one instance of the run.
class TFrmSelectSchoolForGameItems : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectSchoolForGameItems(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The one instance of the run: a child of the top window above caller,
    // created at the first use.
    static TFrmSelectSchoolForGameItems& shared(velmora::WindowContext& context, QWidget* caller);

    velmora::SelectionGrid* DBGridEh1;
    QCheckBox* ChkAll;       // "全选" / "全不选"
    QPushButton* BtnRefresh; // "刷新"
    QPushButton* BtnSelect;  // "选中"
    QPushButton* BtnCancel;  // "取消"

public slots:
    void BtnRefreshClick();
    void BtnSelectClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    velmora::WindowContext& context_;
    velmora::RecordSet* set_;
};
