#pragma once

#include "core/setup/Entries.h"
#include "core/setup/MeetEvent.h"
#include "ui/maintenance/MaintenanceWindow.h"
#include "ui/setup/MeetEventsPanel.h"

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QStyleOptionViewItem;
class QTabWidget;
class QToolButton;
class TFillRecordComponentsTab;


// "比赛成绩录入": the current meet's events on the left; on the right the
// entries of the chosen event, whose marks, places, points and flags are
// typed in place, with the ranking, the points award and the next round
// below, and the combined-event components on a second tab.
class TFrmFillRecord : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmFillRecord(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The places held by more than one entry of the current event ("/1/").
    const QString& tiedPlaces() const { return tied_; }
    // The event the entries show; none while the filter hides every event.
    std::optional<int> currentEventId() const;

public slots:
    void BtnChangeUnitClick();
    void BtnRankClick();
    void BtnGetPayClick();
    void BtnPlaceReportClick();
    void BtnPlayAgainClick();
    void BtnPlayAgainListClick();
    void BtnLCDClick();
    void BtnTimingClick();
    void BtnRefreshClick() override;
    void BtnPrintClick() override;
    void BtnExportClick() override;
    void ActAddEntryClick();
    void ActReplaceEntryClick();
    void ActDeleteEntryClick();
    void ActDeleteEventClick();
    void SpinFontSizeChange(int size);
    void SetTheButton() override;

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    QString printTitle() const override;
    QVariant saveRow() override;

    void showEvent(QShowEvent* event) override;
    bool mayClose() override;
    void closing() override;

private:
    QWidget* buildHeader();
    void buildEventsSide();
    QWidget* buildEntriesTab();
    QWidget* buildInfoPanel(QWidget* parent);
    QWidget* buildBottomBar();
    void buildPopups();
    void arrangeSides();
    void styleCell(QStyleOptionViewItem* option, const QModelIndex& index) const;

    int meetId() const;
    // Reads the events again, keeping the filter; eventId becomes current
    // when it is listed.
    void openEvents(int eventId);
    void eventMoved();
    void readEvent(std::optional<int> id, bool& entriesRead);
    void stayOnShownEvent();
    // The current event's entries and tied places; raises velmora::Error.
    void readEntries();
    void refreshEntries();
    void refreshComponents();
    bool hasEntries();
    bool commandAllowed(const QToolButton* button);
    int currentEntryId();
    // The selection window of the event's kind; several: the ticked units
    // of a team event. Empty when cancelled.
    QList<velmora::Entrant> chooseEntrants(bool several);

    std::optional<velmora::MeetEvent> event_;
    QString tied_ = QStringLiteral("/");
    bool opened_ = false;

    QLineEdit* meetNameEdit_;
    QCheckBox* oneFewerCheck_; // "减一录取"
    // Left: the meet's events.
    velmora::MeetEventsPanel* eventsPanel_;
    velmora::DataGrid* eventsGrid_;
    QMenu* eventsMenu_;
    QAction* deleteEventAction_; // "删除项目"
    // Right: the entries tab and the components tab.
    QTabWidget* tabs_;
    QLineEdit* playItemEdit_;  // "项目名称："
    QLineEdit* newRecordEdit_; // "最高记录："
    QLabel* windLabel_;        // "风速：" of the heats, when a photo-finish file gave it
    QComboBox* recordUnitCombo_;
    QToolButton* changeUnitButton_;
    QSpinBox* fontSizeSpin_; // "字体调整："
    QRadioButton* compactPrintRadio_;
    QRadioButton* gridPrintRadio_;
    QRadioButton* fullPrintRadio_;
    QMenu* entriesMenu_;
    QAction* addEntryAction_;     // "新增运动员"
    QAction* replaceEntryAction_; // UnitName "...更换为"
    QAction* deleteEntryAction_;  // "删除..." UnitName
    TFillRecordComponentsTab* componentsTab_;
    // Bottom tool bar.
    QToolButton* rankButton_;
    QToolButton* getPayButton_;
    QToolButton* placeReportButton_;
    QToolButton* playAgainButton_;
    QToolButton* playAgainListButton_;
    QToolButton* lcdButton_;
    QToolButton* timingButton_;
};
