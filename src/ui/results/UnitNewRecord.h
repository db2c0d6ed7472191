#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace velmora {
class DataGrid;
class RecordSet;
struct WindowContext;
enum class RecordsBrokenList;
} // namespace velmora

// Records broken ("破记录情况列表"): the meet's record-breaking performances
// or its events with a new record, printed, exported, and carried into the
// event dictionary by " 更新记录 "; "记录报告" prints the chosen list with its
// counts.
class TFrmNewRecord : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNewRecord(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void RadioGroup1Click();
    void BtnUpdateClick();
    void BtnPrintClick();
    void BtnReportClick();
    void BtnExportClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildToolBar();
    QWidget* buildHeader();
    void buildGrid();
    velmora::RecordsBrokenList chosenList() const;
    void openList();

    velmora::WindowContext& context_;
    velmora::RecordSet* Query1;
    bool opened_ = false;

    QLineEdit* meetNameEdit_;
    QRadioButton* performancesRadio_;
    QRadioButton* eventsRadio_;
    QToolButton* updateButton_;
    QToolButton* printButton_;
    QToolButton* reportButton_;
    QToolButton* exportButton_;
    QToolButton* exitButton_;
    velmora::DataGrid* recordsGrid_;
};
