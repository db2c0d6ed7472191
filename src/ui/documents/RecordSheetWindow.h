#pragma once

#include "core/documents/RecordSheets.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace velmora {
class DataGrid;
class EventFilterBox;
class RecordSet;
struct WindowContext;
} // namespace velmora

// The twin windows that print a judges' sheet for the current event of the
// meet's list: the height and distance record sheets and the fun-event
// record card. They differ in caption, layout section, print button caption
// and the sheet they print.
class RecordSheetWindow : public QDialog {
    Q_OBJECT
public:
    RecordSheetWindow(velmora::WindowContext& context, velmora::RecordSheetKind kind, QWidget* parent);

public slots:
    void Query1AfterScroll();
    void BtnRecordCardClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildEventList();
    QWidget* buildSettings();
    QWidget* buildButtons();
    void openList();
    QString layoutSection() const;

    velmora::WindowContext& context_;
    const velmora::RecordSheetKind kind_;
    velmora::RecordSet* Query1;
    bool opened_ = false;

    velmora::EventFilterBox* filterBox_;
    velmora::DataGrid* eventsGrid_;
    QLabel* countLabel_;
    QLabel* meetLabel_;
    QSpinBox* lineHeightEdit_;
    QPushButton* printButton_;
    QPushButton* exitButton_;
};

// "高度成绩记录表": twelve heights of three attempts.
class TFrmRecordCard_HighJump : public RecordSheetWindow {
    Q_OBJECT
public:
    explicit TFrmRecordCard_HighJump(velmora::WindowContext& context, QWidget* parent = nullptr)
        : RecordSheetWindow(context, velmora::RecordSheetKind::Height, parent)
    {
    }
};

// "远度成绩记录表": six rounds.
class TFrmRecordCard_LongJump : public RecordSheetWindow {
    Q_OBJECT
public:
    explicit TFrmRecordCard_LongJump(velmora::WindowContext& context, QWidget* parent = nullptr)
        : RecordSheetWindow(context, velmora::RecordSheetKind::Distance, parent)
    {
    }
};

// "趣味项目成绩记录卡": the fun-event card, one line per competitor.
class TFrmTeamList : public RecordSheetWindow {
    Q_OBJECT
public:
    explicit TFrmTeamList(velmora::WindowContext& context, QWidget* parent = nullptr)
        : RecordSheetWindow(context, velmora::RecordSheetKind::Fun, parent)
    {
    }
};
