// The login, change-password, users-and-rights and settings windows, driven
// through their widgets.
#include "core/data/Settings.h"
#include "core/session/Accounts.h"
#include "core/session/PasswordDigest.h"
#include "core/session/SessionContext.h"
#include "core/session/UserRights.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/app/UnitChangAccount.h"
#include "ui/app/UnitLogin.h"
#include "ui/app/UnitSystemSetting.h"
#include "ui/app/UnitUserRight.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/WindowContext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Adds to the window fixture two helpers that write users to, and read them from, the fixture's
// database directly.
struct Fixture : test::WindowFixture {

    // The user name is the account plus "姓名", so "clerk" becomes "clerk姓名", which
    // loginThroughTheWindow expects as OperatorName. Status 1 is how loginThroughTheWindow sets up
    // its disabled account. The value returned by saveUser is used as the user id.
    int addUser(const QString& account, const QString& password, int status = 0)
    {
        UserAccount u;
        u.accountNo = account;
        u.userName = account + QStringLiteral("姓名");
        u.password = password;
        u.status = status;
        return saveUser(*db, u);
    }
    // The column name is spliced in with arg because only values can be bound. The id is passed as
    // a bound parameter. Callers pass only literal column names.
    QString userField(int userId, const char* field)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM SystemAccount WHERE UserID=?")
                              .arg(QLatin1String(field)),
                          {userId})
            .toString();
    }
};

// Maps a caption row's window kind to a new window. Any kind not matched here, including
// "settings", gives the settings window.
std::unique_ptr<QDialog> makeWindow(const QString& kind, WindowContext& context)
{
    if (kind == QLatin1String("login"))
        return std::make_unique<TFrmLogin>(context);
    if (kind == QLatin1String("change"))
        return std::make_unique<TFrmChangAccount>(context);
    if (kind == QLatin1String("users"))
        return std::make_unique<TFrmUserRight>(context);
    return std::make_unique<TFrmSystemSetting>(context);
}

// Returns the column-0 check state of each top-level item in order. Child items are not read.
QList<Qt::CheckState> ticks(QTreeWidget* tree)
{
    QList<Qt::CheckState> states;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        states << tree->topLevelItem(i)->checkState(0);
    return states;
}

} // namespace

class TestAccountWindows : public QObject {
    Q_OBJECT
private slots:
    void captionsAndLabelsAreExact_data()
    {
        // Each row gives a window kind for makeWindow, a control name in the form test::shownText
        // takes, and the exact text expected. Spaces count, because the comparison is exact: for
        // example, "帐  号：" holds two spaces.
        test::captionRows({
            {"login", "", "登录系统"},
            {"login", "LblAccount", "帐  号："},
            {"login", "LblPassword", "密  码："},
            {"login", "BtnLogin", "登录"},
            {"login", "BtnCancel", "取消"},
            {"change", "", "更改帐号密码"},
            {"change", "LblAccount", "帐  号："},
            {"change", "LblOldPassword", "原密码："},
            {"change", "LblNewPassword", "新密码："},
            {"change", "LblConfirmPassword", "确认新密码："},
            {"change", "BtnOK", "确定"},
            {"change", "BtnCancel", "取消"},
            {"users", "", "用户权限设置"},
            {"users", "PageControl1#0", "【用户管理】"},
            {"users", "PageControl1#1", "【权限管理】"},
            {"users", "BtnNew", "  新 增  "},
            {"users", "BtnEdit", "  修 改  "},
            {"users", "BtnDelete", "  删 除  "},
            {"users", "BtnSave", "  保 存  "},
            {"users", "BtnCancel", "取 消"},
            {"users", "BtnExit", "  退 出  "},
            {"users", "PageControl2#0", "用户列表"},
            {"users", "PageControl2#1", "编辑"},
            {"users", "LblAccountNO", "登录帐号："},
            {"users", "LblUserName", "姓名："},
            {"users", "LblPassword", "密码："},
            {"users", "LblStatus", "帐号状态："},
            {"users", "CmbStatus#0", "正常"},
            {"users", "CmbStatus#1", "停用"},
            {"users", "LblLastLogin", "最后登录时间："},
            {"users", "LblNote", "密码已经加密存放，如需要修改，请直接输入新的密码。"},
            {"users", "LblUsers", "系统用户"},
            {"users", "LblRights", "权限设置"},
            {"users", "TreeRights#0", "功能"},
            {"users", "TreeRights#1", "模块"},
            {"users", "LblRightNote", "选中后请记得按【保存】"},
            {"users", "ChkAll", "全选"},
            {"users", "BtnSaveRight", "保存"},
            {"users", "BtnExitRight", "退出"},
            {"settings", "LblNote", "请直接在下表蓝色列里修改，按确定保存："},
            {"settings", "DBGridEh1#0", "项目名称"},
            {"settings", "DBGridEh1#1", "默认的值"},
            {"settings", "BtnOK", "确定"},
            {"settings", "BtnCancel", "取消"},
        });
    }
    void captionsAndLabelsAreExact()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        // A new fixture for every row means each window is built on its own database.
        Fixture f;
        auto w = makeWindow(window, f.context);
        QCOMPARE(test::shownText(w.get(), control), text);
    }

    void loginThroughTheWindow_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal");
        // An empty refusal marks the row in which the login must succeed.
        QTest::newRow("wrong password") << "clerk" << "wrong" << "帐号或密码错误！";
        QTest::newRow("disabled, right password") << "retired" << "pw"
                                                  << "对不起，您的帐号已经被管理员停用了！";
        QTest::newRow("empty account") << "" << "pw" << "帐号必须录入！";
        QTest::newRow("right password") << "clerk" << "pw" << "";
    }
    void loginThroughTheWindow()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        Fixture f;
        const int clerk = f.addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
        f.addUser(QStringLiteral("retired"), QStringLiteral("pw"), 1);
        // The session starts logged in as user 1. A refused login can then be shown to leave it
        // untouched, and an accepted one to replace it.
        f.session.CurrentUserID = QStringLiteral("1");
        f.session.OperatorName = QStringLiteral("系统管理员");
        f.session.LoggedIn = true;

        TFrmLogin login(f.context);
        QSignalSpy loggedIn(&login, &TFrmLogin::loggedIn);
        login.show();
        control<QLineEdit>(&login, "EditAccount")->setText(account);
        control<QLineEdit>(&login, "EditPassword")->setText(password);
        control<QPushButton>(&login, "BtnLogin")->click();

        // Success means no message, exactly one loggedIn signal, an accepted dialog, and the
        // session switched to clerk's id and name.
        if (refusal.isEmpty()) {
            QVERIFY(f.prompter.shown.isEmpty());
            QCOMPARE(loggedIn.count(), 1);
            QCOMPARE(login.result(), int(QDialog::Accepted));
            QCOMPARE(f.session.CurrentUserID, QString::number(clerk));
            QCOMPARE(f.session.OperatorName, QStringLiteral("clerk姓名"));
        } else {
            // Refusal means exactly one message, captioned 提示, and the window stays open.
            QCOMPARE(f.prompter.texts(), QStringList({refusal}));
            QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("提示"));
            QCOMPARE(loggedIn.count(), 0);
            QVERIFY(login.isVisible());
            QCOMPARE(f.session.CurrentUserID, QStringLiteral("1"));
            QCOMPARE(f.session.OperatorName, QStringLiteral("系统管理员"));
        }
    }

    void loginOffersAdminWithTheDefaultPassword()
    {
        // Set before the fixture is built, since the fixture's admin takes the password in force
        // at that point.
        Settings::setDefaultAdminPassword(QStringLiteral("起步pw"));
        Fixture f; // the initial admin takes the password in force
        TFrmLogin login(f.context);
        QSignalSpy loggedIn(&login, &TFrmLogin::loggedIn);
        // The login window must not offer a close button.
        QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
        login.show();
        // Waiting for activation makes the focus checks below meaningful.
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QCOMPARE(control<QLineEdit>(&login, "EditAccount")->text(), QStringLiteral("admin"));
        QCOMPARE(control<QLineEdit>(&login, "EditPassword")->text(), Settings::defaultAdminPassword());
        QCOMPARE(control<QLineEdit>(&login, "EditPassword")->echoMode(), QLineEdit::Password);
        QVERIFY(control<QLineEdit>(&login, "EditAccount")->hasFocus());

        // Return in the account field only moves focus to the password field. Return in the
        // password field logs in.
        QTest::keyClick(control<QLineEdit>(&login, "EditAccount"), Qt::Key_Return);
        QVERIFY(control<QLineEdit>(&login, "EditPassword")->hasFocus());
        QCOMPARE(loggedIn.count(), 0);
        QTest::keyClick(control<QLineEdit>(&login, "EditPassword"), Qt::Key_Return);
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(f.session.AccountNO, QStringLiteral("admin"));
        // Reset at the end so that tests run later in this process see "admin" again.
        Settings::setDefaultAdminPassword(QStringLiteral("admin"));
    }

    void changePasswordThroughTheWindow_data()
    {
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("confirmed") << "新pw" << "修改密码成功！";
        QTest::newRow("confirmation differs") << "别的" << "新录入的密码与确认密码不一致！";
    }
    void changePasswordThroughTheWindow()
    {
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        Fixture f;
        const int clerk = f.addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
        // Logging in fills the session, which is where the window takes the account it shows.
        logIn(*f.db, f.session, QStringLiteral("clerk"), QStringLiteral("pw"));

        TFrmChangAccount change(f.context);
        change.show();
        QCOMPARE(control<QLineEdit>(&change, "EditAccount")->text(), QStringLiteral("clerk"));
        control<QLineEdit>(&change, "EditOldPassword")->setText(QStringLiteral("pw"));
        control<QLineEdit>(&change, "EditNewPassword")->setText(QStringLiteral("新pw"));
        control<QLineEdit>(&change, "EditConfirmPassword")->setText(confirmation);
        control<QPushButton>(&change, "BtnOK")->click();

        QCOMPARE(f.prompter.texts(), QStringList({message}));
        // When the confirmation matches, the window closes and the stored digest becomes that of
        // "新pw". Otherwise the window stays open and the digest of "pw" remains.
        const bool changed = confirmation == QStringLiteral("新pw");
        QCOMPARE(change.isVisible(), !changed);
        QCOMPARE(f.userField(clerk, "Password"),
                 passwordDigest(changed ? QStringLiteral("新pw") : QStringLiteral("pw")));
    }

    void usersTabFollowsRightsAndEditingState()
    {
        Fixture f;
        const int clerk = f.addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
        saveUserRights(*f.db, clerk, {9, 10}); // the menu and "新增" only
        TFrmUserRight w(f.context);
        // Applies clerk's rights for the "用户权限管理" module to the window's buttons, after
        // construction and before the window is shown.
        SetButtons(&w, *f.db, QStringLiteral("用户权限管理"), clerk);
        w.show();

        QVERIFY(control<QToolButton>(&w, "BtnNew")->isEnabled());
        QVERIFY(!control<QToolButton>(&w, "BtnEdit")->isEnabled());
        QVERIFY(!control<QToolButton>(&w, "BtnDelete")->isEnabled());
        QVERIFY(!control<QToolButton>(&w, "BtnSave")->isEnabled());
        // While browsing, the edit fields reject typing. The "x" changes nothing and Save stays
        // disabled.
        const QString shownName = control<QLineEdit>(&w, "EditUserName")->text();
        QTest::keyClicks(control<QLineEdit>(&w, "EditUserName"), QStringLiteral("x"));
        QCOMPARE(control<QLineEdit>(&w, "EditUserName")->text(), shownName);
        QVERIFY(!control<QToolButton>(&w, "BtnSave")->isEnabled());

        // New opens edit tab 1, disables New and the user list, and enables Save and Cancel.
        // Cancel returns to tab 0 and restores the browsing buttons.
        control<QToolButton>(&w, "BtnNew")->click();
        QCOMPARE(control<QTabWidget>(&w, "PageControl2")->currentIndex(), 1);
        QVERIFY(!control<QToolButton>(&w, "BtnNew")->isEnabled());
        QVERIFY(control<QToolButton>(&w, "BtnSave")->isEnabled());
        QVERIFY(control<QToolButton>(&w, "BtnCancel")->isEnabled());
        QVERIFY(!control<QListWidget>(&w, "ListUsers")->isEnabled());
        control<QToolButton>(&w, "BtnCancel")->click();
        QCOMPARE(control<QTabWidget>(&w, "PageControl2")->currentIndex(), 0);
        QVERIFY(!control<QToolButton>(&w, "BtnSave")->isEnabled());
        QVERIFY(control<QToolButton>(&w, "BtnNew")->isEnabled());
    }

    void usersAreAddedAndEditedThroughTheTab()
    {
        Fixture f;
        TFrmUserRight w(f.context);
        w.show();
        control<QToolButton>(&w, "BtnNew")->click();
        QTest::keyClicks(control<QLineEdit>(&w, "EditAccountNO"), QStringLiteral("clerk"));
        control<QLineEdit>(&w, "EditUserName")->setText(QStringLiteral("王老师"));
        QTest::keyClicks(control<QLineEdit>(&w, "EditPassword"), QStringLiteral("pw"));
        // Index 1 of CmbStatus is "停用" in the captions and is stored as Status "1".
        control<QComboBox>(&w, "CmbStatus")->setCurrentIndex(1);
        control<QToolButton>(&w, "BtnSave")->click();

        QCOMPARE(f.prompter.texts(), QStringList({"成功..."}));
        QCOMPARE(control<QTabWidget>(&w, "PageControl2")->currentIndex(), 0);
        QCOMPARE(control<QListWidget>(&w, "ListUsers")->currentItem()->text(), QStringLiteral("王老师"));
        // Two entries: the fixture's admin plus the new clerk.
        QCOMPARE(control<QListWidget>(&w, "ListAccounts")->count(), 2);
        const int id = f.db->scalar(QStringLiteral("SELECT UserID FROM SystemAccount WHERE AccountNO='clerk'"))
                           .toInt();
        QCOMPARE(f.userField(id, "Password"), passwordDigest(QStringLiteral("pw")));
        QCOMPARE(f.userField(id, "Status"), QStringLiteral("1"));
        // After saving, the password field shows the stored digest, not the typed text.
        QCOMPARE(control<QLineEdit>(&w, "EditPassword")->text(), passwordDigest(QStringLiteral("pw")));

        control<QToolButton>(&w, "BtnEdit")->click();
        control<QLineEdit>(&w, "EditUserName")->setText(QStringLiteral("王老师二"));
        control<QToolButton>(&w, "BtnSave")->click();
        QCOMPARE(f.userField(id, "UserName"), QStringLiteral("王老师二"));
        // Saving an edit without touching the password keeps the same digest, so the shown digest
        // is not digested a second time.
        QCOMPARE(f.userField(id, "Password"), passwordDigest(QStringLiteral("pw")));
    }

    void selectAllTicksEverythingAndSaves()
    {
        Fixture f;
        // The test takes the fixture's admin, the account selected first in ListAccounts, to have
        // id 1.
        const int adminId = 1;
        // The rights tree is expected to hold one top-level row per catalogue line.
        const int catalogueSize = int(catalogueLines(*f.db).size());
        TFrmUserRight w(f.context);
        w.show();
        control<QTabWidget>(&w, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(control<QListWidget>(&w, "ListAccounts")->currentItem()->text(), QStringLiteral("admin"));
        QCOMPARE(control<QTreeWidget>(&w, "TreeRights")->topLevelItemCount(), catalogueSize);
        QVERIFY(!control<QTreeWidget>(&w, "TreeRights")->topLevelItem(0)->text(0).isEmpty());
        // Save stays disabled until a tick changes.
        QVERIFY(!control<QPushButton>(&w, "BtnSaveRight")->isEnabled());

        // Each click of ChkAll sets every item to the same state and flips its caption between 全选
        // and 全不选.
        control<QCheckBox>(&w, "ChkAll")->click();
        QCOMPARE(control<QCheckBox>(&w, "ChkAll")->text(), QStringLiteral("全不选"));
        QCOMPARE(ticks(control<QTreeWidget>(&w, "TreeRights")), QList<Qt::CheckState>(catalogueSize, Qt::Checked));
        QVERIFY(control<QPushButton>(&w, "BtnSaveRight")->isEnabled());

        control<QCheckBox>(&w, "ChkAll")->click();
        QCOMPARE(control<QCheckBox>(&w, "ChkAll")->text(), QStringLiteral("全选"));
        QCOMPARE(ticks(control<QTreeWidget>(&w, "TreeRights")), QList<Qt::CheckState>(catalogueSize, Qt::Unchecked));
        // After everything is cleared, only the first item is ticked. Saving must then store that
        // item's model id alone, taken from its Qt::UserRole data.
        control<QTreeWidget>(&w, "TreeRights")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        control<QPushButton>(&w, "BtnSaveRight")->click();

        QCOMPARE(f.prompter.shown.last().text, QStringLiteral("保存成功"));
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("权限分配"));
        QVERIFY(!control<QPushButton>(&w, "BtnSaveRight")->isEnabled());
        const int firstModel = control<QTreeWidget>(&w, "TreeRights")->topLevelItem(0)->data(0, Qt::UserRole).toInt();
        QCOMPARE(userRights(*f.db, adminId), QSet<int>({firstModel}));
    }

    void settingsWindowSavesOrDiscardsAnEditedCell_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        // 确定 stores the typed 6. 取消 keeps the value already stored, which this row expects to be
        // 8.
        QTest::newRow("确定") << "BtnOK" << "6" << QStringList({"数据保存成功"});
        QTest::newRow("取消") << "BtnCancel" << "8" << QStringList();
    }
    void settingsWindowSavesOrDiscardsAnEditedCell()
    {
        QFETCH(QString, button);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        Fixture f;
        TFrmSystemSetting w(f.context);
        w.setWindowTitle(QStringLiteral("系统参数@春季运动会"));
        w.show();
        // Editing through the view needs the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QAbstractItemModel* model = control<QTableView>(&w, "DBGridEh1")->model();
        // Finds the setting by its name in column 0. The name cell must be read-only, and the
        // value is the cell beside it in column 1.
        const QModelIndexList names =
            model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("默认录取名额"));
        QCOMPARE(names.size(), 1);
        QVERIFY(!(names[0].flags() & Qt::ItemIsEditable));
        const QModelIndex value = names[0].siblingAtColumn(1);

        control<QTableView>(&w, "DBGridEh1")->setCurrentIndex(value);
        // edit opens a QLineEdit inside the viewport. selectAll makes the typed "6" replace the
        // old value instead of adding to it.
        control<QTableView>(&w, "DBGridEh1")->edit(value);
        auto* editor = control<QTableView>(&w, "DBGridEh1")->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("6"));
        // Looked up by object name as QAbstractButton, so one line serves either button.
        w.findChild<QAbstractButton*>(button)->click();

        QCOMPARE(f.prompter.texts(), messages);
        // Either button closes the window.
        QVERIFY(!w.isVisible());
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT TheValue FROM SystemSetting WHERE TheKey='DefaultConfig'"))
                     .toString(),
                 stored);
        // The session's copy must match what is stored, so 取消 leaves it at 8 too.
        QCOMPARE(f.session.DefaultConfig, stored.toInt());
    }
};

QTEST_MAIN(TestAccountWindows)
#include "tst_account_windows.moc"
