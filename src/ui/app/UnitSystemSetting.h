#pragma once

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace velmora {
struct WindowContext;
}

// The working defaults of SystemSetting, edited in the grid's value column
// and saved together with "确定". The opener sets the caption.
class TFrmSystemSetting : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSystemSetting(velmora::WindowContext& context, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadSettings();
    void BtnOKClick();

    velmora::WindowContext& context_;
    QStandardItemModel* model_;

    QTableView* settingsGrid_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
