#pragma once

#include "core/setup/Entries.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velmora {
class DataGrid;
class RecordSet;
class SelectionFilters;
struct WindowContext;
} // namespace velmora

// The athlete selection "运动员选择": the current meet's athletes, narrowed by
// sex, unit and number prefixes. One instance serves the whole run; each
// opening reads the meet's athletes and the drop-downs afresh and keeps the
// filter values that are still offered:
//
//     TFrmSelectPlayer& select = TFrmSelectPlayer::shared(context, this);
//     if (select.choose())
//         use(select.chosen());
class TFrmSelectPlayer : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelectPlayer(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The one instance of the run: a child of the top window above caller,
    // created at the first use.
    static TFrmSelectPlayer& shared(velmora::WindowContext& context, QWidget* caller);

    // Sets the unit and sex filters for the next opening (a unit not offered
    // is added, so the list shows that unit's athletes, if any).
    void presetFilters(const QString& shortName, const QString& sex);
    // Shows the dialog modally; true when it closed with "选中" or a double
    // click on an athlete.
    bool choose();
    // The athlete under the cursor when it closed.
    const velmora::Entrant& chosen() const { return chosen_; }

public slots:
    void BtnRefreshClick();
    void BtnAddFastClick();
    void BtnSelectClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void readAthletes();
    velmora::Entrant athleteAt(int row) const;

    velmora::WindowContext& context_;
    velmora::RecordSet* set_;
    velmora::SelectionFilters* filters_;
    velmora::Entrant chosen_;

    velmora::DataGrid* athletesGrid_;
    QGroupBox* filterBox_; // "简单过滤查找"
    QComboBox* sexCombo_;
    QComboBox* schoolCombo_;
    QLineEdit* playerNoEdit_;
    QPushButton* refreshButton_; // "刷新"
    QPushButton* addFastButton_; // "快捷增加运动员"
    QPushButton* selectButton_;  // "选中"
    QPushButton* cancelButton_;  // "取消"
};
