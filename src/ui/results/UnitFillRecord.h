#pragma once

#include "ui/maintenance/MaintenanceWindow.h"
#include "core/setup/Entries.h"
#include "core/setup/MeetEvent.h"
#include "ui/setup/MeetEventsPanel.h"

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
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

    QLineEdit* EditGameName;
    QCheckBox* CBOneFewer; // "减一录取"
    // Left: the meet's events.
    velmora::MeetEventsPanel* GroupBox1;
    QComboBox* CmbKind;
    QComboBox* CmbAgeGroup;
    QComboBox* CmbSex;
    velmora::DataGrid* DBGridEh2;
    QMenu* PopupEvents;
    QAction* ActDeleteEvent; // "删除项目"
    // Right: the entries tab and the components tab.
    QTabWidget* PageControl1;
    QLineEdit* EditPlayItem;  // "项目名称："
    QLineEdit* EditNewRecord; // "最高记录："
    QComboBox* CmbRecordUnit;
    QToolButton* BtnChangeUnit;
    QSpinBox* SpinFontSize; // "字体调整："
    QRadioButton* RBCompactPrint;
    QRadioButton* RBGridPrint;
    QMenu* PopupEntries;
    QAction* ActAddEntry;     // "新增运动员"
    QAction* ActReplaceEntry; // UnitName "...更换为"
    QAction* ActDeleteEntry;  // "删除..." UnitName
    TFillRecordComponentsTab* TabComponents;
    // Bottom tool bar.
    QToolButton* BtnRank;
    QToolButton* BtnGetPay;
    QToolButton* BtnPlaceReport;
    QToolButton* BtnPlayAgain;
    QToolButton* BtnPlayAgainList;
    QToolButton* BtnLCD;

    // The places held by more than one entry of the current event ("/1/").
    const QString& tiedPlaces() const { return tied_; }
    // The event the entries show; none while the filter hides every event.
    std::optional<int> currentEventId() const;

public slots:
    void BtnChangeUnitClick();
    void BtnRankClick();
    void BtnGetPayClick();
    void BtnPlayAgainClick();
    void BtnRefreshClick() override;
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

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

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
};
