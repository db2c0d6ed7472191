#pragma once

#include "ui/maintenance/MaintenanceWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The points table of one meet event: as a window of its own (given the
// event by its opener), or as the points pane of the meet events window,
// which follows the current event and adds "默认录取设置".
class TFrmConfig : public velmora::TFrmMaintenance {
    Q_OBJECT
public:
    enum class Placement { Window, Pane };

    TFrmConfig(velmora::WindowContext& context, int gameItemId, QWidget* parent = nullptr,
               Placement placement = Placement::Window);

    int gameItemId() const { return gameItemId_; }
    // The pane follows the events list: re-reads its rows for the event
    // (once open); -1 when there is none.
    void setGameItemId(int gameItemId);
    // The pane's "自动跳到下一项" is ticked.
    bool autoNext() const;

signals:
    // The pane's "默认录取设置": the events window resets the current event's table.
    void defaultConfigRequested();

public slots:
    void BtnNewClick() override;

protected:
    velmora::RecordSource source() const override;
    QList<velmora::GridColumn> gridColumns() const override;
    QString layoutSection() const override;
    void newRowDefaults() override;
    QVariant saveRow() override;
    velmora::RecordSet::ConflictScope conflictScope() const override
    {
        return velmora::RecordSet::ConflictScope::WholeRow;
    }
    void showEvent(QShowEvent* event) override;
    // Escape inside a pane must not close it away.
    void reject() override;

private:
    void addNote(const QStringList& lines);
    void placeBesideGrid();

    int gameItemId_;
    Placement placement_;
    bool shown_ = false;

    QComboBox* placeCombo_;
    QLineEdit* payEdit_;
    // Pane only (null in the window).
    QPushButton* defaultConfigButton_ = nullptr;
    QCheckBox* autoNextCheck_ = nullptr;
};
