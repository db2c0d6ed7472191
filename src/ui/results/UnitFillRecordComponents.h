#pragma once

#include "core/setup/MeetEvent.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QComboBox;
class QMenu;
class QToolButton;

namespace velmora {
class DataGrid;
class RecordSet;
struct WindowContext;
} // namespace velmora

// The tab "全能分项成绩录入" of the results window: the component results of
// the current combined event, typed in place under each row's own mask,
// generated, ranked per component, scored and summed into the entries'
// marks. Its edit, print and export buttons follow the rights of the
// entries tab's buttons of the same role.
class TFillRecordComponentsTab : public QWidget {
    Q_OBJECT
public:
    struct RightsFrom {
        QAbstractButton* editButton;
        QAbstractButton* printButton;
        QAbstractButton* exportButton;
    };
    // The results window's print choices: "精简打印" or the grid, and "减一录取".
    struct PrintChoice {
        bool compact = true;
        bool oneFewer = false;
    };

    TFillRecordComponentsTab(velmora::WindowContext& context, RightsFrom rights,
                             std::function<PrintChoice()> printChoice, QWidget* parent = nullptr);

    velmora::RecordSet& recordSet() { return *set_; }
    velmora::DataGrid* grid() const { return componentsGrid_; }
    // Shows the event's component rows (none for no event). Raises
    // velmora::Error when they cannot be read, and then shows no rows.
    void setEvent(const std::optional<velmora::MeetEvent>& event);
    // Shows no event and no rows, reading nothing.
    void clear();
    // Re-reads the rows of the event under the component filter, telling
    // the operator when that fails.
    void refresh();
    // The chosen component, empty for all.
    QString chosenComponent() const;

signals:
    void exitRequested();
    // "合计分数" wrote the entries' marks.
    void totalsWritten();

public slots:
    void BtnCreateItemsClick();
    void BtnAlmRefreshClick();
    void BtnAlmEditClick();
    void BtnAlmSaveClick();
    void BtnAlmCancelClick();
    void BtnItemStortClick();
    void BtnScoreClick();
    void BtnSumScoreClick();
    void ActDeleteComponentClick();
    void BtnAlmPrintClick();
    void BtnAlmFilterClick();
    void BtnAlmExportClick();
    void SetTheButton();

private:
    QWidget* buildToolBar();
    void buildGrid();
    void reopen();
    void saveRow();
    void currentRowMoved();
    QString currentField(const QString& field) const;
    int eventId() const { return event_ ? event_->id : -1; }
    QString eventTitle() const { return event_ ? event_->title() : QString(); }
    QString printTitle() const;
    void printCompact();
    void printAsGrid();

    velmora::WindowContext& context_;
    RightsFrom rights_;
    std::function<PrintChoice()> printChoice_;
    velmora::RecordSet* set_;
    std::optional<velmora::MeetEvent> event_;

    QComboBox* componentCombo_; // the component filter
    QToolButton* editButton_;
    QToolButton* saveButton_;
    QToolButton* cancelButton_;
    QToolButton* printButton_;
    QToolButton* filterButton_;
    QToolButton* exportButton_;
    QToolButton* exitButton_;
    QToolButton* refreshButton_;
    QToolButton* createItemsButton_; // "产生分项"
    QToolButton* itemStortButton_;   // "分项排名"
    QToolButton* scoreButton_;       // "全能评分"
    QToolButton* sumScoreButton_;    // "合计分数"
    velmora::DataGrid* componentsGrid_;
    QMenu* componentMenu_;
    QAction* deleteComponentAction_; // "删除分项:" PlayItem
};
