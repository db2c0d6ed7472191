/*
 * The main window: its menu bar is built from the mainMenuItems table, and each action is enabled
 * by whether its window exists and, for group 1, by the user's rights. The client area holds the
 * background picture and a strip for choosing the current meet. Status panels show the site, the
 * operator and a data-source line that a timer rechecks. The first showing defers login, start-up
 * repairs and loading the meet list to the event loop. Task windows are made on demand by
 * taskWindowFactory and run modally. All of them share one session through context_, so a meet
 * chosen here is the one those windows use.
 */
#include "ui/app/UnitMain.h"

#include "core/Error.h"
#include "core/data/ConnectionFile.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Db.h"
#include "core/data/Paths.h"
#include "core/database/StartupRepairs.h"
#include "core/report/Fonts.h"
#include "core/session/OpenMeets.h"
#include "core/session/Prompter.h"
#include "core/session/UserRights.h"
#include "ui/app/BackgroundPicture.h"
#include "ui/app/TaskWindows.h"
#include "ui/app/UnitAbout.h"
#include "ui/app/UnitChangAccount.h"
#include "ui/app/UnitLogin.h"
#include "ui/app/UnitSetSQLConnect.h"
#include "ui/display/UnitLCDConfig.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/RightsTags.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Interval in milliseconds between connection checks.
constexpr int kConnectionWatchMs = 2000;

} // namespace

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits in this free function; it
// registers the resources that provide :/BG.jpg.
static void initUiResources()
{
    Q_INIT_RESOURCE(ui);
}

// context_ holds references to db_, session_ and prompter_, so every window built from it sees the
// same session.
TFrmMain::TFrmMain(Db& db, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), db_(db), prompter_(prompter), context_{db_, session_, prompter_}
{
    initUiResources();
    installChineseFontAliases();
    setObjectName(QStringLiteral("FrmMain"));
    session_.Connected = true;
    buildMenu();
    buildClientArea();
    loadBackground();
    // One login and one change-account dialog serve the whole run; both are owned by this window
    // as their Qt parent.
    login_ = new TFrmLogin(context_, this);
    changeAccount_ = new TFrmChangAccount(context_, this);
    connect(login_, &TFrmLogin::loggedIn, this, &TFrmMain::afterLogin);
    // Lives for the whole run, whichever results window publishes.
    TFrmLCDConfig::forRun(context_, this);
    // Login counts as a success when the session reports LoggedIn after the modal dialog returns.
    runLogin = [this] {
        login_->exec();
        return session_.LoggedIn;
    };
    restartProgram = [this] {
        // A detached copy of the same executable is started, then this instance closes.
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        close();
    };
    setWindowTitle(productTitle());
}

TFrmMain::~TFrmMain() = default;

// A new top-level menu starts whenever an item's menu differs from the previous item's, so items
// of one menu must be listed together. A separator goes before a visible item whose group differs
// from the last visible one; for example groups 0, 0, 1 give one separator before the third item.
// Hidden items still get an action, so every caption has an entry in actions_.
void TFrmMain::buildMenu()
{
    QMenu* current = nullptr;
    QString currentMenu;
    int lastGroup = -1;
    for (const MenuItemDef& item : mainMenuItems()) {
        if (item.menu != currentMenu) {
            current = menuBar()->addMenu(item.menu);
            currentMenu = item.menu;
            lastGroup = -1;
        }
        QAction* action = new QAction(item.caption, this);
        action->setVisible(!item.hidden);
        if (!item.hidden) {
            if (lastGroup >= 0 && item.group != lastGroup)
                current->addSeparator();
            lastGroup = item.group;
        }
        current->addAction(action);
        actions_[item.caption] = action;
        // The item is captured by value because the loop reference does not outlive the loop.
        connect(action, &QAction::triggered, this, [this, item] { openMenuItem(item); });
    }
    // Before any login no rights are looked up, so group 1 items are checked against a default
    // MenuRights.
    applyMenuRights();
}

void TFrmMain::buildClientArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    background_ = new BackgroundPicture(central);
    background_->setObjectName(QStringLiteral("ImgBackground"));
    layout->addWidget(background_, 1);

    meetStrip_ = new QWidget(central);
    auto* strip = new QHBoxLayout(meetStrip_);
    strip->addWidget(new QLabel(QStringLiteral("当前操作的运动会为："), meetStrip_));
    meetCombo_ = new QComboBox(meetStrip_);
    meetCombo_->setObjectName(QStringLiteral("CmbGame"));
    meetCombo_->setMinimumWidth(360);
    strip->addWidget(meetCombo_);
    refreshButton_ = new QPushButton(QStringLiteral("刷新"), meetStrip_);
    refreshButton_->setObjectName(QStringLiteral("BtnRefresh"));
    strip->addWidget(refreshButton_);
    strip->addStretch();
    layout->addWidget(meetStrip_);
    setCentralWidget(central);

    // The third panel gets 100 extra pixels, so it is 300 wide.
    const int widths[3] = {200, 150, 200};
    const QString texts[3] = {QString(), QStringLiteral("操作员"),
                              QStringLiteral("网上报名请登录 Velmora 报名服务")};
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = named(new QLabel(texts[i], this), QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setAlignment(Qt::AlignCenter);
        statusPanels_[i]->setFixedWidth(i == 2 ? widths[i] + 100 : widths[i]);
        statusBar()->addWidget(statusPanels_[i]);
    }

    dataSourcePanel_ = named(new QLabel(this), QStringLiteral("StatusDataSource"));
    statusBar()->addPermanentWidget(dataSourcePanel_);
    // The server probe exists only for Postgres; otherwise its state reads Unknown and
    // tryReconnect is never called.
    if (db_.backend() == Backend::Postgres)
        probe_ = std::make_unique<ServerProbe>(db_.spec());
    // The first check runs at once so the panel is filled before the timer's first tick.
    watchConnection();
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, &TFrmMain::watchConnection);
    watch->start(kConnectionWatchMs);

    connect(refreshButton_, &QPushButton::clicked, this, &TFrmMain::refreshMeets);
    // activated fires only on the user's choice, not on setCurrentIndex, so refreshMeets calls
    // chooseMeet itself.
    connect(meetCombo_, &QComboBox::activated, this, &TFrmMain::chooseMeet);
}

void TFrmMain::loadBackground()
{
    // A BG.jpg in the data folder replaces the built-in picture.
    const QString own = dataFile(QStringLiteral("BG.jpg"));
    const QString path = QFileInfo::exists(own) ? own : QStringLiteral(":/BG.jpg");
    QPixmap picture;
    // A failed load is reported, and the empty pixmap is still handed on.
    if (!picture.load(path))
        prompter_.information(QStringLiteral("请检查背景图BG.jpg是否存在于") + dataFolder()
                              + QStringLiteral("文件夹中"));
    background_->setPicture(picture);
}

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent runs on every showing, for example after a minimized window is restored; start-up
    // must run once only.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The zero-delay timer lets the main window appear before the modal login runs; a false result
    // closes the program.
    QTimer::singleShot(0, this, [this] {
        if (!firstShow())
            close();
    });
}

bool TFrmMain::firstShow()
{
    // Clearing the meet first means the first meet listed becomes current.
    session_.CurrentGameID = kNoMeet;
    if (!runLogin())
        return false;
    session_.SiteTag = siteTag();
    // If the repairs fail the window stays open, but the site tag, title and meet list are never
    // set.
    if (!runShowingErrors(prompter_, [&] { runStartupRepairs(db_, session_); })) {
        // The later start steps wait for a start that succeeds.
        return true;
    }
    session_.ProductTitle = productTitle();
    statusPanels_[0]->setText(session_.SiteTag);
    setWindowTitle(session_.mainCaption());
    refreshMeets();
    return true;
}

void TFrmMain::afterLogin()
{
    // This runs after each successful login, including a re-login, so the panel and the rights
    // follow the new user.
    statusPanels_[1]->setText(QStringLiteral("当前操作员：") + session_.OperatorName);
    applyMenuRights();
}

// For open meets with ids 4, 7 and 9 and meet 7 current, index becomes 1; if the current meet is
// not listed, index stays 0. If loading fails the combo is left as it was. An empty list clears
// the combo but leaves the session's meet unchanged.
void TFrmMain::refreshMeets()
{
    std::vector<MeetChoice> meets;
    if (!runShowingErrors(prompter_, [&] { meets = openMeets(db_); }))
        return;
    // The meet being worked on stays chosen while it is still open.
    const int chosen = session_.CurrentGameID;
    meetCombo_->clear();
    meetIds_.clear();
    int index = 0;
    for (const MeetChoice& m : meets) {
        if (m.gameId == chosen)
            index = meetCombo_->count();
        meetCombo_->addItem(m.name);
        meetIds_.push_back(m.gameId);
    }
    if (!meets.empty()) {
        meetCombo_->setCurrentIndex(index);
        chooseMeet(index);
    }
}

void TFrmMain::chooseMeet(int index)
{
    // The guard keeps an out-of-range index from reading past meetIds_.
    if (index < 0 || index >= int(meetIds_.size()))
        return;
    session_.CurrentGameID = meetIds_[index];
    session_.CurrentGameName = meetCombo_->itemText(index);
}

// Non-numeric user ids become 0 through toInt. If the rights lookup fails, its error is shown and
// granted keeps its default value.
void TFrmMain::applyMenuRights()
{
    MenuRights granted;
    if (session_.LoggedIn) {
        runShowingErrors(prompter_, [&] {
            granted = MenuRights::forUser(db_, session_.CurrentUserID.toInt());
        });
    }
    for (const MenuItemDef& item : mainMenuItems()) {
        // Items whose window is not part of the program yet never open.
        const bool available = item.action != MenuAction::Window || bool(taskWindowFactory(item.target));
        // Rights apply only to group 1; items in other groups need only to be available.
        const bool allowed = item.group != 1 || granted.enables(item.rightsMenu);
        actions_.at(item.caption)->setEnabled(available && allowed);
    }
}

QAction* TFrmMain::menuAction(const QString& caption) const
{
    const auto it = actions_.find(caption);
    // A caption with no action gives null.
    return it == actions_.end() ? nullptr : it->second;
}

void TFrmMain::openMenuItem(const MenuItemDef& item)
{
    switch (item.action) {
    case MenuAction::Window:
        openTaskWindow(item);
        break;
    case MenuAction::Exit:
        close();
        break;
    case MenuAction::Companion:
        // Only the Backup target hands over and closes; any other companion is started, and a
        // failure to start is ignored.
        if (item.target == QLatin1String("Backup"))
            handOverToBackup();
        else
            startCompanion(item.target);
        break;
    case MenuAction::About: {
        // The About box is made on the stack for each opening and destroyed after its modal run.
        TFrmAbout about(this);
        about.exec();
        break;
    }
    case MenuAction::LoginAgain:
        login_->exec();
        break;
    case MenuAction::ChangePassword:
        changeAccount_->exec();
        break;
    case MenuAction::ConnectionSettings:
        changeConnectionSettings();
        break;
    }
}

// With menu caption "X" and meet "M", WithMeet gives "X@M"; Own keeps the window's own title
// unchanged. The last return covers any value not handled by the switch.
QString TFrmMain::captionFor(const MenuItemDef& item, const QString& ownCaption) const
{
    const QString atMeet = QStringLiteral("@") + session_.CurrentGameName;
    switch (item.captionRule) {
    case CaptionRule::WithMeet:
        return item.caption + atMeet;
    case CaptionRule::Own:
        return ownCaption;
    case CaptionRule::OwnWithMeet:
        return ownCaption + atMeet;
    case CaptionRule::ScheduleMeet:
        return QStringLiteral("赛程表") + atMeet;
    }
    return ownCaption;
}

void TFrmMain::openTaskWindow(const MenuItemDef& item)
{
    const TaskWindowFactory make = taskWindowFactory(item.target);
    // A target with no factory does nothing; applyMenuRights already disables such items.
    if (!make)
        return;
    runShowingErrors(prompter_, [&] {
        // The unique_ptr deletes the window after exec() returns or an exception leaves the
        // lambda, and deleting it also detaches it from this parent.
        std::unique_ptr<QDialog> window(make(context_, this));
        if (item.rights)
            SetButtons(window.get(), db_, item.rightsMenu, session_.CurrentUserID.toInt());
        if (item.placed) {
            // A placed window covers the client area: it starts at that area's screen origin and
            // is as tall as the picture plus the meet strip.
            const QPoint origin = centralWidget()->mapToGlobal(QPoint(0, 0));
            window->setGeometry(origin.x(), origin.y(), background_->width(),
                                background_->height() + meetStrip_->height());
        }
        window->setWindowTitle(captionFor(item, window->windowTitle()));
        window->exec();
    });
    // A meet added, renamed, ended or deleted there shows at once.
    if (session_.LoggedIn)
        refreshMeets();
}

void TFrmMain::changeConnectionSettings()
{
    TFrmSetSQLConnect settings(prompter_, ConnectionFile::defaultPath(), this);
    // Saved settings take effect only at the next start, so a restart is offered and nothing
    // changes when it is declined.
    if (settings.exec() != QDialog::Accepted)
        return;
    if (prompter_.confirm(QStringLiteral("数据库连接设置已保存，重新启动程序后生效。\n是否现在重新启动程序？"),
                          QStringLiteral("数据库连接设置")))
        restartProgram();
}

void TFrmMain::watchConnection()
{
    // Without a probe the state is Unknown, which never leads to a reconnect attempt.
    const ServerProbe::State server = probe_ ? probe_->state() : ServerProbe::State::Unknown;
    // Connecting runs on this thread, so it is tried only when the server
    // has just answered: a server that is away never holds the window.
    if (db_.connectionLost() && server == ServerProbe::State::Answering)
        db_.tryReconnect();
    // The label text is rebuilt on every tick, so a restored connection removes the warning on the
    // next check.
    QString text = QStringLiteral("数据源：") + dataSourceLabel(db_.spec());
    if (db_.connectionLost())
        text += QStringLiteral("（与服务器的连接中断，正在重试……）");
    else if (server == ServerProbe::State::NotAnswering)
        text += QStringLiteral("（数据库服务器没有响应）");
    dataSourcePanel_->setText(text);
}

bool TFrmMain::startCompanion(const QString& program)
{
    // Companion programs are optional; a missing one is ignored.
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
    // A missing file is not executable, so it returns false without trying to start; the companion
    // runs with the program's folder as its working directory.
    return QFileInfo(path).isExecutable()
        && QProcess::startDetached(path, {}, QCoreApplication::applicationDirPath());
}

// The backup program works on the database alone, so this program closes
// once it has started — but only when the operator agrees, and never when
// there is no backup program to hand over to.
void TFrmMain::handOverToBackup()
{
    // Yes and No buttons are offered here; declining leaves everything as it was.
    if (!prompter_.confirm(QStringLiteral("备份或恢复数据库时本程序将关闭，未保存的修改请先保存。\n是否继续？"),
                           QStringLiteral("数据库备份与恢复"), Prompter::Buttons::YesNo))
        return;
    // This program closes only after the backup program has started.
    if (!startCompanion(QStringLiteral("Backup"))) {
        prompter_.warning(QStringLiteral("没有找到备份程序 Backup，无法备份或恢复数据库。"), QStringLiteral("提示"));
        return;
    }
    close();
}
