#pragma once

#include <QWidget>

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
    // What the tab works on: the results window's current event.
    struct Event {
        int id = -1; // none
        QString title;
        bool combined = false;
    };

    TFillRecordComponentsTab(velmora::WindowContext& context, RightsFrom rights, QWidget* parent = nullptr);

    velmora::RecordSet& recordSet() { return *set_; }
    velmora::DataGrid* grid() const { return componentsGrid_; }
    // Shows the event's component rows (none for no event).
    void setEvent(const Event& event);
    // Re-reads the rows of the event under the component filter.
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
    void currentRowMoved();
    QString currentField(const QString& field) const;

    velmora::WindowContext& context_;
    RightsFrom rights_;
    velmora::RecordSet* set_;
    Event event_;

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
