// The start of the program: connection loop and settings window, the main
// window's menu, rights and meet list.
#include "core/data/ConnectionFile.h"
#include "core/data/DataSources.h"
#include "core/data/PgPassFile.h"
#include "core/database/Migrations.h"
#include "core/report/Fonts.h"
#include "core/session/RightsCatalogue.h"
#include "support/MeetBuilder.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/app/StartSequence.h"
#include "ui/app/TaskWindows.h"
#include "ui/app/UnitMain.h"
#include "ui/app/UnitSetSQLConnect.h"
#include "ui/shared/ChineseTranslations.h"
#include "ui/shared/RightsTags.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// content and a contains check on it is simply false.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Inserts an account whose AccountNO and UserName are both the given text, with a fixed password
// and status 0, and returns the new UserID from the RETURNING clause.
int addUser(Db& db, const QString& account)
{
    return db.scalar(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                                    "VALUES(?,?,'x',0) RETURNING UserID"),
                     {account, account})
        .toInt();
}

// Logs the main window in as the given account without showing the login.
void logInAs(TFrmMain& main, Db& db, const QString& account)
{
    // Only replaces runLogin. The lambda holds main and db by reference, so both must outlive any
    // call, while account is copied. Nothing logs in until the main window itself calls runLogin.
    main.runLogin = [&main, &db, account] {
        SessionContext& s = main.session();
        const Row r = db.first(QStringLiteral("SELECT * FROM SystemAccount WHERE AccountNO=?"), {account});
        s.CurrentUserID = r.text(QStringLiteral("UserID"));
        s.OperatorName = r.text(QStringLiteral("UserName"));
        s.AccountNO = account;
        s.LoggedIn = true;
        // afterLogin runs only after the session fields are filled, so whatever it reads from the
        // session already names the user.
        main.afterLogin();
        return true;
    };
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    QTemporaryDir home;
private slots:
    // Runs before every test function and hands the same temporary directory to
    // test::homeForThisTest before any connection or settings file is read.
    void init() { test::homeForThisTest(home.path()); }

    void standardButtonsReadChinese()
    {
        if (!installChineseTranslations(*QCoreApplication::instance()))
            QSKIP("Qt's Chinese translations are not installed");
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QStringList texts;
        for (const QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No})
            texts << box.button(b)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
        QCOMPARE(texts, (QStringList{"确定", "取消", "是", "否"}));
    }

    void firstStartRunsOnTheEmbeddedDatabase()
    {
        test::ScriptedPrompter prompter;
        int settingsShown = 0;
        auto db = connectWithSettings(ConnectionFile::defaultPath(), prompter,
                                      [&](const QString&) { return ++settingsShown, false; });
        QVERIFY(db);
        QCOMPARE(settingsShown, 0);
        QCOMPARE(db->spec().file, DataSources::defaultDatabaseFile());
        QCOMPARE(schemaVersion(*db), kSchemaVersion);
    }

    void failingConnectionOffersSettingsUntilCancelled()
    {
        const QString path = ConnectionFile::defaultPath();
        // Names a data source that cannot be connected, so connectWithSettings must report one
        // failure. The callback answers false, so the loop ends after a single round with no
        // database.
        ConnectionFile::write(path, QStringLiteral("Missing"), QStringLiteral("sa"));
        test::ScriptedPrompter prompter;
        QStringList failures;
        auto db = connectWithSettings(path, prompter, [&](const QString& failure) {
            failures << failure;
            return false;
        });
        QVERIFY(!db);
        QCOMPARE(failures.size(), 1);
        QVERIFY(!failures.first().isEmpty());
        // Exactly one prompt is shown before the settings callback runs; its text and caption are
        // compared word for word.
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.first().text,
                 QStringLiteral("链接数据库服务器失败，请与数据库管理员联系，确保用户名和密码正确再登录系统。"));
        QCOMPARE(prompter.shown.first().caption, QStringLiteral("SQL Server链接失败"));
    }

    void acceptedSettingsAreTriedAgain()
    {
        const QString path = ConnectionFile::defaultPath();
        ConnectionFile::write(path, QStringLiteral("Missing"), QString());
        test::ScriptedPrompter prompter;
        const QString file = QString::fromUtf8(qgetenv("VELMORA_HOME")) + QStringLiteral("/chosen.db");
        // Stands in for the operator: sets a database file under VELMORA_HOME, presses OK and
        // reports acceptance, after which connectWithSettings tries again and succeeds without
        // showing any prompt.
        auto db = connectWithSettings(path, prompter, [&](const QString&) {
            TFrmSetSQLConnect window(prompter, path);
            control<QLineEdit>(&window, "EditFile")->setText(file);
            window.findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
            return window.result() == QDialog::Accepted;
        });
        QVERIFY(db);
        QCOMPARE(db->spec().file, file);
        QVERIFY(prompter.shown.isEmpty());
    }

    void settingsWindowChecksAndKeepsThePasswordOut()
    {
        const QString path = ConnectionFile::defaultPath();
        test::ScriptedPrompter prompter;
        TFrmSetSQLConnect window(prompter, path);
        QCOMPARE(window.windowTitle(), QStringLiteral("数据库链接设置"));
        QCOMPARE(control<QLineEdit>(&window, "EditServer")->text(), QStringLiteral("(local)"));
        QCOMPARE(control<QLineEdit>(&window, "EditDatabase")->text(), QStringLiteral("VozeRID"));
        QCOMPARE(control<QLineEdit>(&window, "EditUserName")->text(), QStringLiteral("sa"));
        QCOMPARE(control<QLineEdit>(&window, "EditPassword")->echoMode(), QLineEdit::Password);
        for (const char* label : {"服务器名称：", "数据库名称：", "登录帐号：", "登录密码："}) {
            bool found = false;
            for (QLabel* l : window.findChildren<QLabel*>())
                found = found || l->text() == QString::fromUtf8(label);
            QVERIFY2(found, label);
        }
        QPushButton* ok = window.findChild<QPushButton*>(QStringLiteral("BtnOK"));
        // Selecting the server option makes the server and account fields the ones that are
        // checked on OK.
        control<QRadioButton>(&window, "RbServer")->setChecked(true);

        // The three OK clicks run in order on one window. An empty server, then an empty account,
        // are each refused with their own message and leave no connection file; only the third
        // click is accepted.
        control<QLineEdit>(&window, "EditServer")->clear();
        ok->click();
        QCOMPARE(prompter.lastText(), QStringLiteral("服务器名称必须录入"));
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(path));

        control<QLineEdit>(&window, "EditServer")->setText(QStringLiteral("db.school:6543"));
        control<QLineEdit>(&window, "EditUserName")->clear();
        ok->click();
        QCOMPARE(prompter.lastText(), QStringLiteral("登录帐号必须录入"));
        QVERIFY(!QFile::exists(path));

        control<QLineEdit>(&window, "EditUserName")->setText(QStringLiteral("coach"));
        control<QLineEdit>(&window, "EditPassword")->setText(QStringLiteral("s3cret'pw"));
        ok->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The connection file keeps an empty PassWord line. The password goes only to the pgpass
        // file as host:port:database:user:password, with the quote written as it is.
        QCOMPARE(readFile(path), QByteArray("DSN=VozeRID\nUserName=coach\nPassWord=\n"));
        QVERIFY(!readFile(DataSources::listPath()).contains("s3cret"));
        QCOMPARE(readFile(PgPassFile::path()), QByteArray("db.school:6543:VozeRID:coach:s3cret'pw\n"));
    }

    void setButtonsFollowsTheUsersRights()
    {
        auto db = test::freshDb();
        const int clerk = addUser(*db, QStringLiteral("clerk"));
        const QString menu = QStringLiteral("单位信息");
        // The -1 marks "not found"; the check after the loop fails if the catalogue has no BtnEdit
        // entry for this menu.
        int editRight = -1;
        for (const RightEntry& r : rightsOfMenu(menu))
            if (r.buttonName == QLatin1String("BtnEdit"))
                editRight = r.modelId;
        QVERIFY(editRight > 0);
        // Grants the clerk just the edit right of this menu.
        db->exec(QStringLiteral("INSERT INTO UserRight VALUES(?,?)"), {editRight, clerk});

        QDialog window;
        // The names are spelled with mixed case. Only BtnEdit is granted and BtnExit is expected
        // to pass, so every other name must end up with a tag other than 1.
        QStringList names = {"btnnew", "BtnEdit", "BTNDELETE", "BtnPrint", "BtnExport", "BtnExit"};
        for (const QString& n : names) {
            auto* b = new QPushButton(&window);
            b->setObjectName(n);
        }
        auto* tool = new QToolButton(&window);
        tool->setObjectName(QStringLiteral("BtnExit"));
        // This tool button shares the name BtnExit. The expected list holds BtnExit once, so only
        // one of the two may carry tag 1.
        setRightsTag(tool, 0); // not catalogued: keeps its own tag

        SetButtons(&window, *db, menu, clerk);
        QStringList allowed;
        // findChildren returns the buttons in creation order, which fixes the order of the names
        // that are compared.
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (rightsTag(b) == 1)
                allowed << b->objectName();
        QCOMPARE(allowed, QStringList({"BtnEdit", "BtnExit"}));
    }

    void menuFollowsTheTableAndTheRights()
    {
        auto db = test::freshDb();
        test::ScriptedPrompter prompter;
        TFrmMain main(*db, prompter);
        QStringList tops;
        // The top-level menu captions must appear in exactly this order.
        for (QAction* a : main.menuBar()->actions())
            tops << a->text();
        QCOMPARE(tops, QStringList({"系统", "赛前准备", "赛中业务", "赛后业务", "帮助", "电计接口"}));

        // Before login every rights-governed item is disabled.
        QVERIFY(!main.menuAction(QStringLiteral("系统参数"))->isEnabled());
        // Before login, governed items are disabled and the schedule item is hidden, while
        // re-login and the team list stay usable.
        QVERIFY(!main.menuAction(QStringLiteral("数据库连接设置"))->isEnabled());
        QVERIFY(main.menuAction(QStringLiteral("重新登录"))->isEnabled());
        QVERIFY(!main.menuAction(QStringLiteral("赛程表"))->isVisible());
        QVERIFY(main.menuAction(QStringLiteral("代表队名单"))->isVisible());

        const int clerk = addUser(*db, QStringLiteral("clerk"));
        int settingsRight = -1;
        // BtnNone is the entry that governs the menu item itself rather than a button inside its
        // window.
        for (const RightEntry& r : rightsOfMenu(QStringLiteral("系统参数")))
            if (r.buttonName == QLatin1String("BtnNone"))
                settingsRight = r.modelId;
        db->exec(QStringLiteral("INSERT INTO UserRight VALUES(?,?)"), {settingsRight, clerk});
        logInAs(main, *db, QStringLiteral("clerk"));
        // The assertions that follow rely on firstShow running the login installed by logInAs and
        // returning true.
        QVERIFY(main.firstShow());
        QVERIFY(main.menuAction(QStringLiteral("系统参数"))->isEnabled());
        // Whoever may change the parameters may move the system to another database.
        QVERIFY(main.menuAction(QStringLiteral("数据库连接设置"))->isEnabled());
        QVERIFY(!main.menuAction(QStringLiteral("用户权限管理"))->isEnabled());
        QVERIFY(main.menuAction(QStringLiteral("关于"))->isEnabled());
        // The title is fixed text followed by siteTag(), and status panel 0 shows the same tag.
        QCOMPARE(main.windowTitle(), QStringLiteral("Tavrin运动会管理系统 *** ") + siteTag());
        QCOMPARE(control<QLabel>(&main, "StatusPanel0")->text(), siteTag());
    }

    void windowsNotYetBuiltStayDisabled()
    {
        auto db = test::freshDb();
        test::ScriptedPrompter prompter;
        TFrmMain main(*db, prompter);
        logInAs(main, *db, QStringLiteral("admin"));
        QVERIFY(main.firstShow());
        QVERIFY(main.menuAction(QStringLiteral("用户权限管理"))->isEnabled());
        QVERIFY(main.menuAction(QStringLiteral("数据库备份与恢复"))->isEnabled());
        QVERIFY(main.menuAction(QStringLiteral("成绩册"))->isEnabled());
        // Even for admin, every window item whose target has no task window factory must stay
        // disabled; the caption names the failing item.
        for (const MenuItemDef& item : mainMenuItems())
            if (item.action == MenuAction::Window && !taskWindowFactory(item.target))
                QVERIFY2(!main.menuAction(item.caption)->isEnabled(), qPrintable(item.caption));
    }

    // The backup menu hands over to the backup program only when the
    // operator agrees and the program is there; otherwise the window stays.
    void backupMenuAsksBeforeClosing_data()
    {
        QTest::addColumn<bool>("agrees");
        QTest::addColumn<QString>("lastKind");
        // Declined: the confirmation is both the first and the last prompt.
        QTest::newRow("declined") << false << "confirm";
        // Agreed: a warning follows the confirmation because no backup program lies beside the
        // test binary.
        QTest::newRow("no backup program beside the tests") << true << "warning";
    }

    void backupMenuAsksBeforeClosing()
    {
        QFETCH(bool, agrees);
        QFETCH(QString, lastKind);
        auto db = test::freshDb();
        test::ScriptedPrompter prompter;
        TFrmMain main(*db, prompter);
        logInAs(main, *db, QStringLiteral("admin"));
        // The window is shown first so that the visibility check after the trigger can catch it
        // closing.
        main.show();
        QVERIFY(main.firstShow());
        // Prompts raised during login are dropped, so shown.first() is the backup confirmation.
        prompter.shown.clear();
        // Supplies the single answer to that confirmation.
        prompter.confirmAnswers = {agrees};
        main.menuAction(QStringLiteral("数据库备份与恢复"))->trigger();
        QVERIFY(main.isVisible());
        QVERIFY(!prompter.shown.isEmpty());
        QVERIFY(prompter.shown.first().text.contains(QStringLiteral("本程序将关闭")));
        QCOMPARE(prompter.shown.last().kind, lastKind);
    }

    void chineseTypefacesResolveToInstalledFonts()
    {
        installChineseFontAliases();
        // Each listed family must resolve to an installed family whose name contains "CJK".
        for (const char* family : {"宋体", "黑体", "仿宋_GB2312", "新宋体"})
            QVERIFY2(QFontInfo(QFont(QString::fromUtf8(family))).family().contains(QLatin1String("CJK")),
                     family);
    }

    void meetListOffersOpenMeetsNewestFirst()
    {
        auto db = test::freshDb();
        test::ScriptedPrompter prompter;
        TFrmMain main(*db, prompter);
        logInAs(main, *db, QStringLiteral("admin"));
        QVERIFY(main.firstShow());
        // With no meets, the list is empty and the session holds kNoMeet.
        QCOMPARE(control<QComboBox>(&main, "CmbGame")->count(), 0);
        QCOMPARE(main.session().CurrentGameID, kNoMeet);

        test::MeetBuilder build(*db);
        // Meets 1 and 3 share a name, so the checks compare CurrentGameID rather than the name.
        build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
        build.meet({.id = 2, .name = QStringLiteral("已结束"), .status = 1});
        build.meet({.id = 3, .name = QStringLiteral("春季运动会")});
        control<QPushButton>(&main, "BtnRefresh")->click();
        // Meet 2 has status 1 and is left out, giving two entries. Meet 3, the highest id, becomes
        // current.
        QCOMPARE(control<QComboBox>(&main, "CmbGame")->count(), 2);
        QCOMPARE(main.session().CurrentGameID, 3);
        main.chooseMeet(1);
        QCOMPARE(main.session().CurrentGameID, 1);
        QCOMPARE(main.session().CurrentGameName, QStringLiteral("春季运动会"));
        // Reading the list again keeps the meet being worked on.
        build.meet({.id = 4, .name = QStringLiteral("秋季运动会")});
        // After meet 4 is added, the list grows to three entries while the chosen meet 1 stays
        // current instead of jumping to the newest.
        control<QPushButton>(&main, "BtnRefresh")->click();
        QCOMPARE(control<QComboBox>(&main, "CmbGame")->count(), 3);
        QCOMPARE(main.session().CurrentGameID, 1);
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, with init before each one.
// The moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
