// Login, password change, user maintenance, rights assignment and the
// working defaults of the settings window.
#include "core/data/Settings.h"
#include "core/session/Accounts.h"
#include "core/session/ButtonRights.h"
#include "core/session/PasswordDigest.h"
#include "core/session/SessionContext.h"
#include "core/session/SystemSettings.h"
#include "core/session/UserRights.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// Creates a user through saveUser with userId left unset, naming him after the account plus 姓名
// (clerk becomes clerk姓名), and returns the key saveUser reports. Status 1 is what makes the
// retired account a disabled one in the login tests.
int addUser(Db& db, const QString& account, const QString& password, int status = 0)
{
    UserAccount u;
    u.accountNo = account;
    u.userName = account + QStringLiteral("姓名");
    u.password = password;
    u.status = status;
    return saveUser(db, u);
}

// Linear search of listUsers. When the id is absent it returns a default UserAccount, whose userId
// of 0 the deletion test takes as proof that the row is gone.
UserAccount storedUser(Db& db, int userId)
{
    for (const UserAccount& u : listUsers(db))
        if (u.userId == userId)
            return u;
    return {};
}

// A session that already belongs to someone, to see that failures keep it.
SessionContext previousSession()
{
    SessionContext s;
    // If a failed login wrote any of these fields, compareUserFields would catch it.
    s.CurrentUserID = QStringLiteral("77");
    s.AccountNO = QStringLiteral("before");
    s.OperatorName = QStringLiteral("之前的操作员");
    s.LoggedIn = true;
    return s;
}

// Compares only the four identity fields; the defaults loaded from settings are left out of the
// check.
void compareUserFields(const SessionContext& actual, const SessionContext& expected)
{
    QCOMPARE(actual.CurrentUserID, expected.CurrentUserID);
    QCOMPARE(actual.AccountNO, expected.AccountNO);
    QCOMPARE(actual.OperatorName, expected.OperatorName);
    QCOMPARE(actual.LoggedIn, expected.LoggedIn);
}

// Reads the stored column directly, so tests can compare it with the passwordDigest of the
// expected plain text.
QString storedPassword(Db& db, int userId)
{
    return db.scalar(QStringLiteral("SELECT Password FROM SystemAccount WHERE UserID=?"), {userId})
        .toString();
}

// Makes every insert of the given right fail, to break a command half-way.
void refuseRightInserts(Db& db, int modelId)
{
    // PostgreSQL needs the check in a separate trigger function that raises. The other branch uses
    // SQLite's form, where WHEN and RAISE(ABORT) sit in the trigger itself. Either way, only rows
    // whose ModelID equals modelId fail, and other rights insert normally.
    if (test::isPostgres()) {
        db.exec(QStringLiteral("CREATE FUNCTION refuse_right() RETURNS trigger AS $$ BEGIN "
                               "IF NEW.ModelID = %1 THEN RAISE EXCEPTION 'refused'; END IF; "
                               "RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(modelId));
        db.exec(QStringLiteral("CREATE TRIGGER refuse_right BEFORE INSERT ON UserRight "
                               "FOR EACH ROW EXECUTE FUNCTION refuse_right()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER refuse_right BEFORE INSERT ON UserRight "
                               "WHEN NEW.ModelID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(modelId));
    }
}

} // namespace

class TestAccounts : public QObject {
    Q_OBJECT
private slots:
    // A blank account is trimmed to empty and points at the account field. Wrong password, unknown
    // account and an account differing only in case share one message and no field, so account
    // matching is case-sensitive. A disabled account is refused even with the right password.
    void refusedLoginKeepsTheSession_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        const int none = int(AccountField::None);
        QTest::newRow("empty account") << "" << "pw" << "帐号必须录入！" << int(AccountField::Account);
        QTest::newRow("blank account") << "  " << "pw" << "帐号必须录入！" << int(AccountField::Account);
        QTest::newRow("wrong password") << "clerk" << "nope" << "帐号或密码错误！" << none;
        QTest::newRow("unknown account") << "ghost" << "pw" << "帐号或密码错误！" << none;
        QTest::newRow("account in other case") << "CLERK" << "pw" << "帐号或密码错误！" << none;
        QTest::newRow("disabled, right password")
            << "retired" << "pw" << "对不起，您的帐号已经被管理员停用了！" << none;
    }
    // After each refusal the session must still hold the previous owner's fields. The disabled
    // user's last login also stays unstamped, even though his password matched.
    void refusedLoginKeepsTheSession()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, field);
        auto db = test::freshDb();
        addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        const int retired = addUser(*db, QStringLiteral("retired"), QStringLiteral("pw"), 1);

        SessionContext session = previousSession();
        try {
            logIn(*db, session, account, password);
            QFAIL("login was accepted");
        } catch (const AccountRefusal& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.caption(), QStringLiteral("提示"));
            QCOMPARE(int(e.field()), field);
        }
        compareUserFields(session, previousSession());
        QVERIFY(storedUser(*db, retired).lastLogin.isNull());
    }

    // CurrentUserID holds the key as text and OperatorName holds the user name. The stamp is
    // checked against a window one second wider than the call on each side.
    void loginFillsTheSessionAndStampsLastLogin()
    {
        auto db = test::freshDb();
        const int clerk = addUser(*db, QStringLiteral("clerk"), QStringLiteral("秘密pw"));
        SessionContext session;
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        logIn(*db, session, QStringLiteral("clerk"), QStringLiteral("秘密pw"));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        QCOMPARE(session.CurrentUserID, QString::number(clerk));
        QCOMPARE(session.AccountNO, QStringLiteral("clerk"));
        QCOMPARE(session.OperatorName, QStringLiteral("clerk姓名"));
        QVERIFY(session.LoggedIn);
        const QDateTime stamped = storedUser(*db, clerk).lastLogin;
        QVERIFY2(stamped >= before && stamped <= after, qPrintable(stamped.toString()));
    }

    // A fresh database already holds an admin account whose stored password matches
    // Settings::defaultAdminPassword().
    void initialAdminMatchesTheDefaultPassword()
    {
        auto db = test::freshDb();
        SessionContext session;
        logIn(*db, session, QStringLiteral("admin"), Settings::defaultAdminPassword());
        QVERIFY(session.LoggedIn);
    }

    // listUsers hands back the stored digest in the password field. Saving it unchanged must keep
    // that digest rather than digest it again. Any other text, even the old plain password, is
    // digested, so logging in with workingPassword works in every row.
    void savingAUserDigestsOnlyANewPassword_data()
    {
        QTest::addColumn<bool>("keepField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("workingPassword");
        QTest::newRow("field left unchanged") << true << "" << "old-pw";
        QTest::newRow("new text typed over it") << false << "new-pw" << "new-pw";
        QTest::newRow("old password typed again") << false << "old-pw" << "old-pw";
    }
    void savingAUserDigestsOnlyANewPassword()
    {
        QFETCH(bool, keepField);
        QFETCH(QString, typed);
        QFETCH(QString, workingPassword);
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("old-pw"));
        UserAccount edited = storedUser(*db, id);
        // The listed password is the digest, not the plain text.
        QCOMPARE(edited.password, passwordDigest(QStringLiteral("old-pw")));
        edited.userName = QStringLiteral("新名字");
        if (!keepField)
            edited.password = typed;

        // Saving an existing user returns his existing key instead of creating another row.
        QCOMPARE(saveUser(*db, edited), id);
        QCOMPARE(storedPassword(*db, id), passwordDigest(workingPassword));
        QCOMPARE(storedUser(*db, id).userName, QStringLiteral("新名字"));
        SessionContext session;
        logIn(*db, session, QStringLiteral("clerk"), workingPassword);
        QCOMPARE(session.CurrentUserID, QString::number(id));
    }

    // Keys come from the database: they are positive and differ for each new user.
    void newUsersTakeTheirKeyFromTheDatabase()
    {
        auto db = test::freshDb();
        const int first = addUser(*db, QStringLiteral("one"), QStringLiteral("a"));
        const int second = addUser(*db, QStringLiteral("two"), QStringLiteral("b"));
        QVERIFY(first > 0);
        QVERIFY(second != first);
        QCOMPARE(storedUser(*db, second).accountNo, QStringLiteral("two"));
    }

    // An account made only of blanks counts as missing, so saveUser throws and no row is added.
    void userWithoutAccountIsRefused()
    {
        auto db = test::freshDb();
        const auto before = listUsers(*db).size();
        UserAccount u;
        u.userName = QStringLiteral("无帐号");
        u.accountNo = QStringLiteral("   ");
        QVERIFY_THROWS_EXCEPTION(AccountRefusal, saveUser(*db, u));
        QCOMPARE(listUsers(*db).size(), before);
    }

    // deleteUser asks the same question each time and returns whether it deleted; declining keeps
    // the user. The user's rights rows are left behind after deletion, as the last check requires.
    void deletingAUserAsksAndKeepsItsRights()
    {
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        saveUserRights(*db, id, {1, 2});
        test::ScriptedPrompter prompter;

        prompter.confirmAnswers = {false};
        QVERIFY(!deleteUser(*db, prompter, id));
        QCOMPARE(storedUser(*db, id).userId, id);

        prompter.confirmAnswers = {true};
        QVERIFY(deleteUser(*db, prompter, id));
        QCOMPARE(storedUser(*db, id).userId, 0);
        QCOMPARE(prompter.texts(), QStringList({"确认删除吗?", "确认删除吗?"}));
        QCOMPARE(userRights(*db, id), QSet<int>({1, 2}));
    }

    void refusedPasswordChangeChangesNothing_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // A blank account points at the account field, a confirmation mismatch at the new-password
        // field, and a wrong old password at no field.
        QTest::newRow("empty account") << "" << "pw" << "n" << "n" << "帐号必须录入！"
                                       << int(AccountField::Account);
        QTest::newRow("confirmation differs") << "clerk" << "pw" << "n1" << "n2"
                                              << "新录入的密码与确认密码不一致！"
                                              << int(AccountField::NewPassword);
        QTest::newRow("old password wrong") << "clerk" << "wrong" << "n" << "n" << "原密码错误！"
                                            << int(AccountField::None);
    }
    void refusedPasswordChangeChangesNothing()
    {
        QFETCH(QString, account);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(int, field);
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        SessionContext session;
        logIn(*db, session, QStringLiteral("clerk"), QStringLiteral("pw"));

        // The session is logged in as clerk, yet each refused change must leave both the account
        // and the stored digest as they were.
        try {
            changePassword(*db, session, account, oldPassword, newPassword, confirmation);
            QFAIL("change was accepted");
        } catch (const AccountRefusal& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(int(e.field()), field);
        }
        QCOMPARE(storedUser(*db, id).accountNo, QStringLiteral("clerk"));
        QCOMPARE(storedPassword(*db, id), passwordDigest(QStringLiteral("pw")));
    }

    void passwordChangeAlsoStoresTheAccountField()
    {
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        SessionContext session;
        logIn(*db, session, QStringLiteral("clerk"), QStringLiteral("pw"));

        // The account typed in the change form is stored too, so clerk becomes clerk2. Afterwards
        // the old account and password no longer log in, and the new pair logs in as the same
        // user.
        changePassword(*db, session, QStringLiteral("clerk2"), QStringLiteral("pw"),
                       QStringLiteral("新密码"), QStringLiteral("新密码"));
        QCOMPARE(storedUser(*db, id).accountNo, QStringLiteral("clerk2"));
        SessionContext again;
        QVERIFY_THROWS_EXCEPTION(AccountRefusal,
                                 logIn(*db, again, QStringLiteral("clerk"), QStringLiteral("pw")));
        logIn(*db, again, QStringLiteral("clerk2"), QStringLiteral("新密码"));
        QCOMPARE(again.CurrentUserID, QString::number(id));
    }

    void savingRightsReplacesTheSet()
    {
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        // Each save replaces the whole set: 1 and 9 disappear, 10 is added, and an empty set
        // removes them all.
        saveUserRights(*db, id, {1, 2, 9});
        saveUserRights(*db, id, {2, 10});
        QCOMPARE(userRights(*db, id), QSet<int>({2, 10}));
        saveUserRights(*db, id, {});
        QCOMPARE(userRights(*db, id), QSet<int>());
    }

    void failedRightsSaveKeepsTheOldSet()
    {
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        saveUserRights(*db, id, {1, 2});
        // From here every insert of right 13 fails, so the save of 3, 4 and 13 throws partway.
        // Since 1 and 2 must still be the set afterwards, the removal of the old rights and the
        // inserts must stand or fall together.
        refuseRightInserts(*db, 13);
        QVERIFY_THROWS_EXCEPTION(Error, saveUserRights(*db, id, {3, 4, 13}));
        QCOMPARE(userRights(*db, id), QSet<int>({1, 2}));
    }

    void oneFunctionOpensItsMenuAndOnlyItsButton()
    {
        auto db = test::freshDb();
        const int id = addUser(*db, QStringLiteral("clerk"), QStringLiteral("pw"));
        const int newUserRight = 10; // "用户权限管理" / BtnNew
        saveUserRights(*db, id, {newUserRight});

        // Menus are enabled by name from the user's rights. Only the granted menu opens, and a
        // user key with no rights opens none.
        const MenuRights menus = MenuRights::forUser(*db, id);
        QVERIFY(menus.enables(QStringLiteral("用户权限管理")));
        QVERIFY(!menus.enables(QStringLiteral("系统参数")));
        // Button names come back in upper case, and only the button of the granted right is
        // listed.
        QCOMPARE(grantedButtons(*db, QStringLiteral("用户权限管理"), id),
                 QSet<QString>({QStringLiteral("BTNNEW")}));
        QVERIFY(!MenuRights::forUser(*db, id + 1000).enables(QStringLiteral("用户权限管理")));
    }

    void catalogueNamesEachMenuOnItsFirstLine()
    {
        auto db = test::freshDb();
        // Lines come grouped by parent menu, and the label is set only on the first line of each
        // group. The labelled set fails the test if a menu's lines appear in two separate runs.
        const std::vector<CatalogueLine> lines = catalogueLines(*db);
        QVERIFY(!lines.empty());
        QSet<QString> labelled;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool first = i == 0 || lines[i].entry.parentMenu != lines[i - 1].entry.parentMenu;
            QCOMPARE(lines[i].functionLabel, first ? lines[i].entry.parentMenu : QString());
            if (first) {
                QVERIFY2(!labelled.contains(lines[i].entry.parentMenu), "menu split into two groups");
                labelled.insert(lines[i].entry.parentMenu);
            }
        }
    }

    void apostrophesAreStoredExactly()
    {
        auto db = test::freshDb();
        // Apostrophes and SQL-looking text must come back unchanged through save, login and the
        // settings table.
        const QString name = QStringLiteral("O'Brien '); DELETE FROM SystemAccount; --");
        UserAccount u;
        u.accountNo = QStringLiteral("d'Arcy");
        u.userName = name;
        u.password = QStringLiteral("it's");
        const int id = saveUser(*db, u);
        QCOMPARE(storedUser(*db, id).userName, name);
        SessionContext session;
        logIn(*db, session, QStringLiteral("d'Arcy"), QStringLiteral("it's"));
        QCOMPARE(session.OperatorName, name);

        // 8' is stored as typed, but since it is not a whole number, the session's DefaultRunWay
        // is left without one.
        saveSystemSettings(*db, session, {{QStringLiteral("DefaultRunWay"), QStringLiteral("8'")}});
        QCOMPARE(db->scalar(QStringLiteral("SELECT TheValue FROM SystemSetting WHERE TheKey=?"),
                            {QStringLiteral("DefaultRunWay")})
                     .toString(),
                 QStringLiteral("8'"));
        QCOMPARE(session.DefaultRunWay, std::nullopt);
    }

    void savedSettingsReachTheSessionAtOnce()
    {
        auto db = test::freshDb();
        SessionContext session;
        // Saving a setting updates the session at once. The saved DefaultConfig is 6, and the
        // other two keep the values from the fresh database, 6 and 10.
        loadDefaults(*db, session);
        saveSystemSettings(*db, session, {{QStringLiteral("DefaultConfig"), QStringLiteral("6")}});
        QCOMPARE(session.DefaultConfig, 6);
        QCOMPARE(session.DefaultRunWay, 6);
        QCOMPARE(session.DefaultBreakGet, 10);

        QStringList listed;
        // systemSettings lists every row in key order, including the two URL keys, which a fresh
        // database holds empty.
        for (const SystemSettingRow& s : systemSettings(*db))
            listed << s.key + QLatin1Char('=') + s.value;
        QCOMPARE(listed, QStringList({"DefaultBreakGet=10", "DefaultConfig=6", "DefaultRunWay=6", "EntrySiteUrl=",
                                          "ResultsSiteUrl="}));
    }

    // A row replaces the default whatever it holds; what is not a whole
    // number leaves the default without one, so the fields offer it empty.
    void storedSettingsAsNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasNumber");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("offered");
        QTest::newRow("number") << "5" << true << 5 << "5";
        QTest::newRow("blanks around") << " 7 " << true << 7 << "7";
        QTest::newRow("negative") << "-2" << true << -2 << "-2";
        QTest::newRow("empty") << "" << false << 0 << "";
        QTest::newRow("blanks only") << "  " << false << 0 << "";
        QTest::newRow("Chinese numeral") << "十" << false << 0 << "";
        QTest::newRow("decimal") << "1.5" << false << 0 << "";
        QTest::newRow("number and text") << "8'" << false << 0 << "";
    }
    void storedSettingsAsNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hasNumber);
        QFETCH(int, number);
        QFETCH(QString, offered);
        auto db = test::freshDb();
        // The update has no WHERE, so every setting row, the URL ones included, holds the same
        // text and all three numeric defaults read it. " 7 " gives 7 after trimming, while 十, 1.5
        // and 8' give no number.
        db->exec(QStringLiteral("UPDATE SystemSetting SET TheValue=?"), {stored});
        SessionContext session;
        loadDefaults(*db, session);
        const std::optional<int> expected = hasNumber ? std::optional<int>(number) : std::nullopt;
        QCOMPARE(session.DefaultRunWay, expected);
        QCOMPARE(session.DefaultConfig, expected);
        QCOMPARE(session.DefaultBreakGet, expected);
        // defaultText turns a missing number into empty text and a number into its digits.
        QCOMPARE(defaultText(session.DefaultConfig), offered);
    }

    void missingBreakRowGivesTen()
    {
        auto db = test::freshDb();
        // Without this row, reloading after a save sets the break default to 10, overwriting the
        // 15 already in the session rather than keeping it. DefaultRunWay takes the saved 9.
        db->exec(QStringLiteral("DELETE FROM SystemSetting WHERE TheKey='DefaultBreakGet'"));
        SessionContext session;
        session.DefaultBreakGet = 15;
        saveSystemSettings(*db, session, {{QStringLiteral("DefaultRunWay"), QStringLiteral("9")}});
        QCOMPARE(session.DefaultBreakGet, 10);
        QCOMPARE(session.DefaultRunWay, 9);
    }
};

VELMORA_DB_TEST_MAIN(TestAccounts)

#include "tst_accounts.moc"
