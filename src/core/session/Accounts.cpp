/*
 * Handles login, password change and user maintenance over SystemAccount. Passwords are stored
 * only as passwordDigest values, and a password is checked by comparing digests inside the SQL
 * query. Operator mistakes raise AccountRefusal naming the input to focus, and every write runs in
 * a Transaction that is committed at the end. logIn fills the SessionContext user fields, and
 * changePassword later reads the user id that logIn left there.
 */
#include "core/session/Accounts.h"

#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/session/PasswordDigest.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"

namespace velmora {

namespace {

void requireAccount(const QString& account)
{
    // An account made only of whitespace counts as empty.
    if (account.trimmed().isEmpty())
        throw AccountRefusal(QStringLiteral("帐号必须录入！"), AccountField::Account);
}

UserAccount toUser(const Row& r)
{
    return {r.toInt(QStringLiteral("UserID")),    r.text(QStringLiteral("AccountNO")),
            r.text(QStringLiteral("UserName")),   r.text(QStringLiteral("Password")),
            r.toInt(QStringLiteral("Status")),    r.dateTime(QStringLiteral("LastLogin"))};
}

// The password to store: the stored digest while the text still equals it,
// otherwise the digest of the newly typed text.
QString passwordToStore(const QString& stored, const QString& text)
{
    // If a fetched user is saved with its password field unchanged, the field still holds the
    // stored digest and is kept as it is; any new text is digested once.
    return text == stored ? stored : passwordDigest(text);
}

} // namespace

void logIn(Db& db, SessionContext& session, const QString& account, const QString& password)
{
    requireAccount(account);
    // Account and digest are matched in one query, so a wrong account and a wrong password give
    // the same refusal.
    const Row row = db.first(QStringLiteral("SELECT * FROM SystemAccount WHERE AccountNO=? AND Password=?"),
                             {account, passwordDigest(password)});
    if (row.count() == 0)
        throw AccountRefusal(QStringLiteral("帐号或密码错误！"), AccountField::None);
    const UserAccount user = toUser(row);
    // The disabled check runs only after the password has matched.
    if (user.status != 0)
        throw AccountRefusal(QStringLiteral("对不起，您的帐号已经被管理员停用了！"), AccountField::None);

    // LastLogin is stamped before any session field is set, so an error here leaves the session
    // unchanged.
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SystemAccount SET LastLogin=? WHERE UserID=?"),
            {QDateTime::currentDateTime(), user.userId});
    tx.commit();

    session.CurrentUserID = QString::number(user.userId);
    session.AccountNO = account;
    session.OperatorName = user.userName;
    session.LoggedIn = true;
}

void changePassword(Db& db, const SessionContext& session, const QString& account,
                    const QString& oldPassword, const QString& newPassword,
                    const QString& confirmation)
{
    requireAccount(account);
    if (newPassword != confirmation)
        throw AccountRefusal(QStringLiteral("新录入的密码与确认密码不一致！"),
                             AccountField::NewPassword);
    // logIn stores the id as text; text that is not a number gives 0, and no user then matches.
    const int userId = session.CurrentUserID.trimmed().toInt();

    Transaction tx(db);
    // The old password is checked inside the same transaction as the update that follows.
    if (!db.exists(QStringLiteral("SELECT UserID FROM SystemAccount WHERE UserID=? AND Password=?"),
                   {userId, passwordDigest(oldPassword)}))
        throw AccountRefusal(QStringLiteral("原密码错误！"), AccountField::None);
    // The account name is rewritten together with the password.
    db.exec(QStringLiteral("UPDATE SystemAccount SET AccountNO=?, Password=? WHERE UserID=?"),
            {account, passwordDigest(newPassword), userId});
    tx.commit();
}

std::vector<UserAccount> listUsers(Db& db)
{
    std::vector<UserAccount> users;
    for (const Row& r : db.query(QStringLiteral("SELECT * FROM SystemAccount ORDER BY UserID")))
        users.push_back(toUser(r));
    return users;
}

int saveUser(Db& db, const UserAccount& user)
{
    requireAccount(user.accountNo);
    // Status accepts only 0 or 1.
    if (user.status != 0 && user.status != 1)
        throw AccountRefusal(QStringLiteral("帐号状态只能是“正常”或“停用”！"), AccountField::None);

    Transaction tx(db);
    int userId = user.userId;
    if (userId == 0) {
        // A new user has no stored digest yet: an empty field stays empty,
        // which no password matches.
        userId = db.scalar(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                                          "VALUES(?,?,?,?) RETURNING UserID"),
                           {user.accountNo, user.userName, passwordToStore({}, user.password),
                            user.status})
                     .toInt();
    } else {
        // The stored digest is read so that passwordToStore can tell whether the password text has
        // changed.
        const Row stored =
            db.first(QStringLiteral("SELECT Password FROM SystemAccount WHERE UserID=?"), {userId});
        if (stored.count() == 0)
            throw Error(QStringLiteral("该用户已不存在，请刷新后再试！"));
        db.exec(QStringLiteral("UPDATE SystemAccount SET AccountNO=?, UserName=?, Password=?, Status=? "
                               "WHERE UserID=?"),
                {user.accountNo, user.userName,
                 passwordToStore(stored.text(QStringLiteral("Password")), user.password), user.status,
                 userId});
    }
    tx.commit();
    return userId;
}

bool deleteUser(Db& db, Prompter& prompter, int userId)
{
    // No existence check is made: for an unknown id the DELETE affects no row and the function
    // still returns true.
    if (!prompter.confirm(messages::confirmDelete()))
        return false;
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SystemAccount WHERE UserID=?"), {userId});
    tx.commit();
    return true;
}

} // namespace velmora
