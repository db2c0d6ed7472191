#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmora {
class DataGrid;
class RecordSet;
struct WindowContext;
} // namespace velmora

// Session results ("场次成绩报表"): the meet's sessions, and the workbook of
// the units' points in the scoring events of the current one.
class TFrmScenePrint : public QDialog {
    Q_OBJECT
public:
    explicit TFrmScenePrint(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnExcelClick();
    void BtnReturnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildButtons();

    velmora::WindowContext& context_;
    velmora::RecordSet* sessions_;
    bool opened_ = false;

    QLabel* hintLabel_;
    velmora::DataGrid* sessionsGrid_;
    QProgressBar* progress_;
    QPushButton* excelButton_;
    QPushButton* returnButton_;
};
