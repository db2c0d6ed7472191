#pragma once

#include "core/data/ServerProbe.h"
#include "core/session/SessionContext.h"
#include "ui/app/MainMenu.h"
#include "ui/shared/WindowContext.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class TFrmLogin;
class TFrmChangAccount;

namespace velmora {
class Db;
class Prompter;
}

// The frame of the program: background picture, menu, meet strip, status
// bar; it holds the session context and opens one modal task window per
// menu command.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain(velmora::Db& db, velmora::Prompter& prompter, QWidget* parent = nullptr);
    ~TFrmMain() override;

    velmora::SessionContext& session() { return session_; }
    velmora::WindowContext& context() { return context_; }

    // The start after the window is first shown: login, start-up repairs,
    // defaults, title, status bar, meet list. Returns false when the login
    // was cancelled (the window then closes).
    bool firstShow();
    // Runs the login window; replaceable so tests can log in directly.
    std::function<bool()> runLogin;
    // Starts the program anew and closes this window; replaceable in tests.
    std::function<void()> restartProgram;

    void refreshMeets();
    void chooseMeet(int index);
    // Menu rights of the logged-in user.
    void applyMenuRights();
    // What follows a successful login: operator panel and menu rights.
    void afterLogin();
    void openMenuItem(const velmora::MenuItemDef& item);

    QAction* menuAction(const QString& caption) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void buildClientArea();
    void loadBackground();
    void openTaskWindow(const velmora::MenuItemDef& item);
    // Whether the program was there and started.
    bool startCompanion(const QString& program);
    void handOverToBackup();
    void changeConnectionSettings();
    // The data source in use, and whether its server is away; a broken
    // connection is made again once the server answers.
    void watchConnection();
    QString captionFor(const velmora::MenuItemDef& item, const QString& ownCaption) const;

    velmora::Db& db_;
    velmora::Prompter& prompter_;
    velmora::SessionContext session_;
    velmora::WindowContext context_;
    std::vector<int> meetIds_;
    std::map<QString, QAction*> actions_;
    class BackgroundPicture* background_ = nullptr;
    QWidget* meetStrip_ = nullptr;
    TFrmLogin* login_ = nullptr;
    TFrmChangAccount* changeAccount_ = nullptr;
    bool shownOnce_ = false;

    QComboBox* meetCombo_;
    QPushButton* refreshButton_;
    QLabel* statusPanels_[3];
    QLabel* dataSourcePanel_;
    // Whether the server answers, asked off this thread; none for a file.
    std::unique_ptr<velmora::ServerProbe> probe_;
};
