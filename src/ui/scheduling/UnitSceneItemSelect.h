#pragma once

#include "core/scheduling/SessionScheduler.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace velmora {
class DataGrid;
class RecordSet;
class SelectionFilters;
struct WindowContext;
} // namespace velmora

// The scheduling dialog "竞赛日程编排": lays a session's events end to end,
// each after the previous one, from the open meets' unscheduled events.
class TFrmSceneItemSelect : public QDialog {
    Q_OBJECT
public:
    // Raises velmora::Error when the session does not exist.
    TFrmSceneItemSelect(velmora::WindowContext& context, int sceneId, QWidget* parent = nullptr);

    const velmora::SessionScheduler& scheduler() const { return scheduler_; }

public slots:
    void BtnAppendClick();
    void CmbPreviousChange(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMeets();
    QWidget* buildEvents();
    QWidget* buildPanel();
    void openMeetEvents(int row);
    void eventMoved(int row);
    void fillPrevious();
    void showPrevious();
    void showCurrent();
    void showPlanned();
    void startTimeChanged();

    velmora::WindowContext& context_;
    velmora::SessionScheduler scheduler_;
    velmora::RecordSet* meets_;
    velmora::RecordSet* events_;
    velmora::SelectionFilters* filters_ = nullptr;
    bool reloading_ = false;

    QGroupBox* meetsBox_;
    QLabel* meetsHintLabel_;
    velmora::DataGrid* meetsGrid_; // the meets
    QGroupBox* eventsBox_;
    QComboBox* kindCombo_;
    QComboBox* ageGroupCombo_;
    QComboBox* sexCombo_;
    velmora::DataGrid* eventsGrid_; // the unscheduled events
    // Previous event.
    QComboBox* previousCombo_;
    QLabel* prevManCountLabel_;
    QLabel* prevHeatCountLabel_;
    QLabel* prevBeginLabel_;
    QLabel* prevEndLabel_;
    // Current event.
    QLabel* currentLabel_;
    QLabel* manCountLabel_;
    QLabel* heatCountLabel_;
    QSpinBox* minutesSpin_;
    QComboBox* hourCombo_;
    QComboBox* minuteCombo_;
    QLabel* endLabel_;
    QPushButton* appendButton_; // "接上一项"
    QPushButton* exitButton_; // "退出"
};
