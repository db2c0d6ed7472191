#pragma once

#include "core/setup/Entries.h"
#include "core/setup/MeetEvent.h"
#include "ui/maintenance/MaintenanceWindow.h"
#include "ui/setup/MeetEventsPanel.h"

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velmora {
class MarkEdit;
} // namespace velmora

// The entries window "运动员报名": the current meet's events on the left; on
// the right the entries of the chosen event, by heat and lane, with their
// detail panel, and for a team event the pane of the team's members.
class TFrmGamePlayer : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmGamePlayer(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The event the entries list shows; none while the filter hides all.
    const std::optional<velmora::MeetEvent>& currentEvent() const { return event_; }

public slots:
    void BtnNewClick() override;
    void BtnEditClick() override;
    void BtnSaveClick() override;
    void BtnDeleteClick() override;
    void BtnSelectUnitClick();
    void BtnMemberNewClick();
    void BtnMemberDeleteClick();
    void BtnMemberCloseClick();
    void DBGridEh2CellClick();

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    QString printTitle() const override;
    velmora::LocalFilter localFilter() const override;
    void newRowDefaults() override;

    void showEvent(QShowEvent* event) override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEventsSide();
    QFrame* buildMembersPane(QWidget* parent);
    void placeDetailFields();
    void arrangeSides();
    void placeMembersPane();

    int meetId() const;
    void eventMoved();
    void showEntriesOfEvent();
    void followEntryState();
    void refreshMembers();
    void setMemberButtons();
    int currentEntryId();
    velmora::EntryDraft draftFromRow();
    void setEntrant(const velmora::Entrant& entrant);

    velmora::RecordSet* members_;
    std::optional<velmora::MeetEvent> event_;
    bool entriesOpened_ = false;

    // Left: the meet's events.
    velmora::MeetEventsPanel* eventsPanel_; // "运动会项目"
    velmora::DataGrid* eventsGrid_;
    // Right: the entries.
    QTabWidget* tabs_; // tab "参加比赛的个体或团体"
    QLineEdit* playItemEdit_;  // the current event, read-only
    QLineEdit* unitNameEdit_;  // filled by the selection button only
    QPushButton* selectUnitButton_;
    QLineEdit* playerNoEdit_;
    QLineEdit* runGroupEdit_;
    QLineEdit* runWayEdit_;
    QLineEdit* recordUnitEdit_;
    velmora::MarkEdit* callRecordEdit_;
    QLineEdit* remarkEdit_;
    // The members pane of a team entry.
    QFrame* membersPanel_;
    QLabel* teamNameLabel_;
    QToolButton* memberNewButton_;    // " 新 增 "
    QToolButton* memberDeleteButton_; // "删 除"
    QToolButton* memberCloseButton_;  // " 关 闭 "
    velmora::DataGrid* membersGrid_;
};
