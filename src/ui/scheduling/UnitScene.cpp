/*
 * Manages the meet's sessions and, for the current session, its events split into category tabs.
 * One record set holds the sessions. Each tab has its own record set, selection grid and
 * select-all box, stored at the same index in three parallel lists. When the current session
 * changes, every tab list is reopened for that session and the group box and menu titles are
 * rebuilt. The New and Delete buttons pop up menus whose actions open the editor or the event
 * selector, or delete, and each action then refreshes. Grid layouts are restored on the first show
 * and saved in done.
 */
#include "ui/scheduling/UnitScene.h"

#include "core/records/RecordSet.h"
#include "core/scheduling/ScheduleWorkbook.h"
#include "core/scheduling/SessionEvents.h"
#include "core/scheduling/Sessions.h"
#include "core/session/SessionContext.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/scheduling/UnitSceneDetail.h"
#include "ui/scheduling/UnitSceneItemSelect.h"
#include "ui/scheduling/UnitSceneTimeColumn.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/WorkbookOpening.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace velmora;

namespace {

// Key under which the sessions grid layout is saved; the tab grids use categoryLayout keys.
const QString kSessionsLayout = QStringLiteral("FrmScene1");
// FrmScene2 to FrmScene4: the category tabs in order.
QString categoryLayout(int tab)
{
    // The offset of 2 keeps tab keys apart from kSessionsLayout: tab 0 gives "FrmScene2" and tab 1
    // gives "FrmScene3".
    return QStringLiteral("FrmScene%1").arg(tab + 2);
}

} // namespace

// Widgets, menus and connections are all built here, but nothing here calls open on sessions_; in
// this code the first open is MyRefresh, called from showEvent.
TFrmScene::TFrmScene(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), sessions_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmScene"));
    setWindowTitle(QStringLiteral("比赛场次设置"));

    auto* toolBar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    // Each call creates a named button and appends it to the toolbar, so the call order below is
    // the toolbar's left-to-right order.
    const auto toolButton = [&](const char* name, const QString& caption) {
        QToolButton* b = velmora::toolButton(toolBar, QString::fromLatin1(name), caption);
        toolBar->addWidget(b);
        return b;
    };
    newButton_ = toolButton("BtnNew", QStringLiteral(" 新 增 "));
    deleteButton_ = toolButton("BtnDelete", QStringLiteral(" 删 除 "));
    exportButton_ = toolButton("BtnExport", QStringLiteral(" 导出日程表 "));
    exitButton_ = toolButton("BtnExit", QStringLiteral(" 退 出 "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(buildSessions(), 1);
    layout->addWidget(buildCategories(), 2);
    // The menus must exist before updateTitles runs at the end of the constructor, because it sets
    // the texts of their actions.
    buildMenus();
    resize(760, 640);

    connect(newButton_, &QToolButton::clicked, this, &TFrmScene::BtnNewClick);
    connect(deleteButton_, &QToolButton::clicked, this, &TFrmScene::BtnDeleteClick);
    connect(exportButton_, &QToolButton::clicked, this, &TFrmScene::BtnExportClick);
    connect(exitButton_, &QToolButton::clicked, this, &QDialog::reject);
    connect(sessionsGrid_, &QTableView::doubleClicked, this, &TFrmScene::DBGridEh1DblClick);
    // While MyRefresh reopens and relocates, the current row can change several times; refreshing_
    // skips those changes, and MyRefresh calls sessionChanged once when it is done.
    connect(sessions_, &RecordSet::currentChanged, this, [this] {
        if (!refreshing_)
            sessionChanged();
    });
    connect(categoryTabs_, &QTabWidget::currentChanged, this, &TFrmScene::updateTitles);
    // The current game ID is bound as the query parameter, so only this meet's sessions are
    // listed.
    sessions_->setBaseSql(meetSessionsSql(), {context_.session.CurrentGameID});
    // Sets the no-session texts and disables the session actions before any session is loaded.
    updateTitles();
}

QWidget* TFrmScene::buildSessions()
{
    auto* box = new QWidget(this);
    sessionsLabel_ = named(new QLabel(QStringLiteral("以下是本届运动会的场次划分情况："), box),
                   QStringLiteral("Label1"));
    sessionsGrid_ = named(new DataGrid(box), QStringLiteral("DBGridEh1"));
    sessionsGrid_->setRecordSet(sessions_,
                            {{QStringLiteral("SceneName"), QStringLiteral("场次")},
                             {QStringLiteral("RunTime"), QStringLiteral("开始时间")}});
    showTimesAs(sessionsGrid_, QStringLiteral("RunTime"), QStringLiteral("yyyy-MM-dd HH:mm"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sessionsLabel_);
    layout->addWidget(sessionsGrid_, 1);
    return box;
}

QWidget* TFrmScene::buildCategories()
{
    eventsBox_
        = named(new QGroupBox(QStringLiteral("场次项目设置"), this), QStringLiteral("GroupBox1"));
    categoryTabs_ = named(new QTabWidget(eventsBox_), QStringLiteral("PageControl1"));
    // There is one tab, record set, grid and check box per entry of sessionCategories, and
    // kinds[tab] stays that tab's category.
    const QStringList kinds = sessionCategories();
    for (int tab = 0; tab < kinds.size(); ++tab) {
        auto* page = new QWidget(categoryTabs_);
        auto* set = new RecordSet(context_.db, RecordTarget{}, this);
        // The session parameter starts at -1; openCategoryLists rebinds it to the current session
        // and the tab's kind.
        set->setBaseSql(sessionEventsSql(), {-1, kinds[tab]});
        auto* grid = named(new SelectionGrid(page), QStringLiteral("DBGridEh%1").arg(tab + 2));
        grid->setRecordSet(set,
                           {{QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                            {QStringLiteral("Sex"), QStringLiteral("性别")},
                            {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
                            {QStringLiteral("BeginTime"), QStringLiteral("开始时间")},
                            {QStringLiteral("OverTime"), QStringLiteral("结束时间")},
                            {QStringLiteral("GameName"), QStringLiteral("大会名称")}},
                           QStringLiteral("选择"));
        for (const QString& field : {QStringLiteral("BeginTime"), QStringLiteral("OverTime")})
            showTimesAs(grid, field, QStringLiteral("HH:mm"));
        auto* all = named(new QCheckBox(page), QStringLiteral("CheckBox%1").arg(tab + 1));
        // The check box ticks or unticks every row of this tab's grid.
        bindSelectAll(all, grid);

        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(grid, 1);
        pageLayout->addWidget(all);
        categoryTabs_->addTab(page, QStringLiteral("【%1】").arg(kinds[tab]));
        // All three lists are appended in the same order, so index tab selects this tab's set,
        // grid and check box everywhere else.
        categorySets_ << set;
        categoryGrids_ << grid;
        selectAllChecks_ << all;
    }
    auto* layout = new QVBoxLayout(eventsBox_);
    layout->addWidget(categoryTabs_);
    return eventsBox_;
}

void TFrmScene::buildMenus()
{
    newMenu_ = named(new QMenu(this), QStringLiteral("PopupNew"));
    newSceneAction_ = named(newMenu_->addAction(QStringLiteral("新增场次")), "MenuNewScene");
    // The texts left empty here are filled by updateTitles from the current session and tab.
    newItemsAction_ = named(newMenu_->addAction(QString()), "MenuNewItems");
    deleteMenu_ = named(new QMenu(this), QStringLiteral("PopupDelete"));
    deleteSceneAction_ = named(deleteMenu_->addAction(QString()), "MenuDeleteScene");
    deleteItemsAction_ = named(deleteMenu_->addAction(QString()), "MenuDeleteItems");
    connect(newSceneAction_, &QAction::triggered, this, &TFrmScene::MenuNewSceneClick);
    connect(newItemsAction_, &QAction::triggered, this, &TFrmScene::MenuNewItemsClick);
    connect(deleteSceneAction_, &QAction::triggered, this, &TFrmScene::MenuDeleteSceneClick);
    connect(deleteItemsAction_, &QAction::triggered, this, &TFrmScene::MenuDeleteItemsClick);
}

std::optional<int> TFrmScene::currentSceneId() const
{
    const int row = sessions_->currentRow();
    if (row < 0)
        return std::nullopt;
    // Returns SceneID of the current row, or none when the set has no current row.
    return sessions_->value(row, QStringLiteral("SceneID")).toInt();
}

QString TFrmScene::currentSceneName() const
{
    const int row = sessions_->currentRow();
    return row < 0 ? QString() : sessions_->value(row, QStringLiteral("SceneName")).toString();
}

// Re-reads the sessions, staying on the current one while it exists.
void TFrmScene::MyRefresh()
{
    // The ID is read before reopening, because the open may move the current row; locate then
    // tries to return to it.
    const std::optional<int> keep = currentSceneId();
    refreshing_ = true;
    runShowingErrors(context_.prompter, [&] {
        sessions_->open();
        if (keep)
            sessions_->locate(QStringLiteral("SceneID"), *keep);
    });
    refreshing_ = false;
    // Called explicitly because the guarded currentChanged handler skipped every row change during
    // the reopen.
    sessionChanged();
}

void TFrmScene::sessionChanged()
{
    openCategoryLists();
    updateTitles();
}

// Every row unticked again, and the "全选" boxes with them.
void TFrmScene::openCategoryLists()
{
    // The session is read once, so every tab is opened for the same session.
    const std::optional<int> scene = currentSceneId();
    const QStringList kinds = sessionCategories();
    for (int tab = 0; tab < categorySets_.size(); ++tab) {
        RecordSet* set = categorySets_[tab];
        runShowingErrors(context_.prompter, [&] {
            // With no current session, each tab's set is closed rather than queried with a stale
            // session.
            if (!scene) {
                set->close();
                return;
            }
            set->setBaseSql(sessionEventsSql(), {*scene, kinds[tab]});
            set->open();
        });
        // The select-all box is reset for every tab, even when that tab's open failed.
        QCheckBox* all = selectAllChecks_[tab];
        resetSelectAll(all);
    }
}

void TFrmScene::updateTitles()
{
    const bool some = currentSceneId().has_value();
    const QString name = currentSceneName();
    // value() on the list gives an empty string for an index out of range, such as -1 when there
    // are no tabs.
    const QString kind = sessionCategories().value(categoryTabs_->currentIndex());
    eventsBox_->setTitle(some ? name + QStringLiteral("项目设置") : QStringLiteral("场次项目设置"));
    newItemsAction_->setText(some ? name + QStringLiteral("项目") : QStringLiteral("场次项目"));
    newItemsAction_->setEnabled(some);
    deleteSceneAction_->setText(some ? name : QStringLiteral("场次"));
    deleteSceneAction_->setEnabled(some);
    // For a session named A on a tab of kind K, the text is "下表选中的AK项目"; with no session it is
    // "下表选中的场次K项目".
    deleteItemsAction_->setText(QStringLiteral("下表选中的") + (some ? name : QStringLiteral("场次"))
                             + kind + QStringLiteral("项目"));
    deleteItemsAction_->setEnabled(some);
}

void TFrmScene::BtnNewClick()
{
    newMenu_->popup(QCursor::pos());
}

void TFrmScene::BtnDeleteClick()
{
    deleteMenu_->popup(QCursor::pos());
}

// Nothing happens while the meet has no session.
void TFrmScene::BtnExportClick()
{
    // The workbook is built for the whole meet (CurrentGameID), not for the current session.
    saveAndOpenWorkbook(this, context_.prompter, [&] {
        return scheduleWorkbook(context_.db, context_.session.CurrentGameID);
    });
}

void TFrmScene::openEditor(std::optional<int> sceneId)
{
    // The editor runs modally; MyRefresh follows whatever the editor returns, keeping the current
    // session if it still exists.
    TFrmSceneDetail editor(context_, sceneId, this);
    editor.exec();
    MyRefresh();
}

void TFrmScene::MenuNewSceneClick()
{
    openEditor(std::nullopt);
}

void TFrmScene::DBGridEh1DblClick()
{
    if (const std::optional<int> scene = currentSceneId())
        openEditor(scene);
}

void TFrmScene::MenuNewItemsClick()
{
    const std::optional<int> scene = currentSceneId();
    if (!scene)
        return;
    // The dialog is created inside runShowingErrors, so a failure while building it is shown and
    // exec is skipped; the list is refreshed in both cases.
    std::unique_ptr<TFrmSceneItemSelect> dialog;
    if (runShowingErrors(context_.prompter, [&] {
            dialog = std::make_unique<TFrmSceneItemSelect>(context_, *scene, this);
        }))
        dialog->exec();
    MyRefresh();
}

void TFrmScene::MenuDeleteSceneClick()
{
    const std::optional<int> scene = currentSceneId();
    if (!scene)
        return;
    // deleteSession receives the prompter and reports whether it deleted; a false result or an
    // error leaves the lists untouched.
    bool deleted = false;
    runShowingErrors(context_.prompter,
                    [&] { deleted = deleteSession(context_.db, context_.prompter, *scene); });
    if (deleted)
        MyRefresh();
}

// Only the ticks of the current tab count; nothing ticked removes nothing.
void TFrmScene::MenuDeleteItemsClick()
{
    const std::optional<int> scene = currentSceneId();
    const int tab = categoryTabs_->currentIndex();
    if (!scene || tab < 0)
        return;
    // The ItemID values of the ticked rows on the current tab only.
    const QList<int> items = categoryGrids_[tab]->tickedKeys(QStringLiteral("ItemID"));
    runShowingErrors(context_.prompter, [&] { removeSessionEvents(context_.db, *scene, items); });
    // Reopens the tab lists, which also unticks them; the sessions list itself is not reread.
    sessionChanged();
}

void TFrmScene::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // opened_ makes the layout restore and the first refresh happen only on the first show, so a
    // later show keeps the current session and ticks.
    if (opened_)
        return;
    opened_ = true;
    restoreGridLayout(sessionsGrid_, kSessionsLayout);
    for (int tab = 0; tab < categoryGrids_.size(); ++tab)
        restoreGridLayout(categoryGrids_[tab], categoryLayout(tab));
    MyRefresh();
}

void TFrmScene::done(int result)
{
    // Layouts are saved here because accept, reject and the Exit button all end in done.
    saveGridLayout(sessionsGrid_, kSessionsLayout);
    for (int tab = 0; tab < categoryGrids_.size(); ++tab)
        saveGridLayout(categoryGrids_[tab], categoryLayout(tab));
    QDialog::done(result);
}
