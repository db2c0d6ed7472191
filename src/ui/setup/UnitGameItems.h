/*
 * Declares the meet-events window on top of the full maintenance window. It overrides the base
 * hooks and slots, and adds its own slots for the new menu, the dictionary pick, the two pane
 * toggles and the points reset. Bound editors are kept as field-and-editor pairs. showing_ and
 * listOpen_ decide when edits reach the row and when the panes follow it. The held mask and
 * template carry what a save writes beyond the row's own fields.
 */
#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QTabWidget;
class TFrmConfig;
class TGameItemsComponentsPane;
class TGameItemsUnitsTab;

namespace velmora {
struct MeetEventDraft;
}

// "比赛项目设置": the events of the current meet (first tab, with the points
// pane and the components pane of the current event) and the units taking
// part (second tab).
class TFrmGameItems : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    explicit TFrmGameItems(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The mask and template a save writes (the row's own, or its new unit's).
    const QString& heldMask() const { return heldMask_; }
    const QString& heldTemplate() const { return heldTemplate_; }

public slots:
    // New opens a menu instead of adding a row, save goes on to the components of a combined
    // event, and refresh updates the panes once after reloading.
    void BtnNewClick() override;
    void BtnSaveClick() override;
    void BtnRefreshClick() override;
    void ActNewItemsClick();
    void ActCopyItemsClick();
    void BtnSelectItemClick();
    void BtnPaySetClick(bool checked);
    void BtnAlmightinessSetClick(bool checked);
    void BtnDefaultConfigClick();

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    QString printTitle() const override;
    QStringList requiredFields() const override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }
    bool deleteRow() override;
    velmora::LocalFilter localFilter() const override;
    void showEvent(QShowEvent* event) override;
    void closing() override;

private:
    // One bound editor and the row field it both shows and writes.
    struct Binding {
        QString field;
        QWidget* editor;
    };

    QWidget* buildEventsTab();
    void buildDetailPanel();
    QWidget* bound(QWidget* editor, const QString& field);
    void unboundEdited();
    void recordUnitChosen();
    // keepFocused: the field the operator is typing into keeps its text.
    void showBoundFields(bool keepFocused = false);
    void showKind(const QString& kind);
    void showDetail();
    void currentEventChanged();
    int currentEventId();
    void openComponentsWindow(int gameItemsId);
    velmora::MeetEventDraft draftFromRow();

    // Filled while the detail panel is built, in the order showBoundFields later walks.
    QList<Binding> bindings_;
    QString heldMask_;
    QString heldTemplate_;
    // Set while the panel is being filled from the row, so the editors' change signals neither
    // write back nor start an edit.
    bool showing_ = false;
    // False until the first show and during a refresh; while false, the points and components
    // panes do not follow the current row.
    bool listOpen_ = false;

    QTabWidget* tabs_;
    QLineEdit* meetNameEdit_;
    QComboBox* kindCombo_;
    QLineEdit* ageGroupEdit_;
    QLineEdit* playItemEdit_;
    QToolButton* selectItemButton_;
    QComboBox* sexCombo_;
    QCheckBox* isTeamCheck_;
    QCheckBox* isAlmightinessCheck_;
    QCheckBox* isPayItemCheck_;
    QCheckBox* isPlayOverCheck_;
    QComboBox* recordUnitCombo_;
    QLineEdit* runWayEdit_;
    QLineEdit* orderIndexEdit_;
    QLineEdit* configEdit_;
    QDateEdit* runDateEdit_;
    QLineEdit* runTimeEdit_;
    QLineEdit* remarkEdit_;
    QToolButton* paySetButton_;          // "派分设置"
    QToolButton* almightinessSetButton_; // "全能设置"
    QMenu* newMenu_;
    QAction* newItemsAction_;  // "新增项目"
    QAction* copyItemsAction_; // "从往届运动会拷贝其所有项目"
    // Points pane above the grid, shown by the pay-set toggle and given the current event's id.
    TFrmConfig* payPanel_;
    // Components pane beside the grid, visible only for a combined event or when its toggle is
    // checked.
    TGameItemsComponentsPane* componentsPane_;
    TGameItemsUnitsTab* unitsTab_;
};
