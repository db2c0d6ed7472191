#pragma once

#include <QDialog>
#include <QList>

#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

namespace velmora {
class DataGrid;
class RecordSet;
class SelectionGrid;
struct WindowContext;
} // namespace velmora

// The sessions window "比赛场次设置": the meet's sessions, and the current
// session's events in three category tabs.
class TFrmScene : public QDialog {
    Q_OBJECT
public:
    explicit TFrmScene(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The session the lists follow; none while the meet has no session.
    std::optional<int> currentSceneId() const;

public slots:
    void BtnNewClick();
    void BtnDeleteClick();
    void BtnExportClick();
    void MenuNewSceneClick();
    void MenuNewItemsClick();
    void MenuDeleteSceneClick();
    void MenuDeleteItemsClick();
    void DBGridEh1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildSessions();
    QWidget* buildCategories();
    void buildMenus();
    void MyRefresh();
    void sessionChanged();
    void openCategoryLists();
    void updateTitles();
    QString currentSceneName() const;
    void openEditor(std::optional<int> sceneId);

    velmora::WindowContext& context_;
    velmora::RecordSet* sessions_;
    QList<velmora::RecordSet*> categorySets_;
    bool refreshing_ = false;
    bool opened_ = false;

    QLabel* sessionsLabel_;
    velmora::DataGrid* sessionsGrid_; // the sessions
    QToolButton* newButton_;
    QToolButton* deleteButton_;
    QToolButton* exportButton_; // the schedule workbook
    QToolButton* exitButton_;
    QGroupBox* eventsBox_;
    QTabWidget* categoryTabs_;
    // One per category tab, in tab order.
    QList<velmora::SelectionGrid*> categoryGrids_;
    QList<QCheckBox*> selectAllChecks_;
    QMenu* newMenu_;
    QAction* newSceneAction_;
    QAction* newItemsAction_;
    QMenu* deleteMenu_;
    QAction* deleteSceneAction_;
    QAction* deleteItemsAction_;
};
