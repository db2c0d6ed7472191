#pragma once

#include "core/Error.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora {

class Db;
class Prompter;
struct SessionContext;

// The input a refusal is about, so a window can put the focus there.
enum class AccountField { None, Account, NewPassword };

// An operator mistake in an account command; nothing was changed.
class AccountRefusal : public Error {
public:
    AccountRefusal(const QString& message, AccountField field)
        : Error(message), field_(field)
    {
    }
    AccountField field() const { return field_; }

private:
    AccountField field_;
};

// One row of SystemAccount. password holds the stored digest when fetched;
// a window may put newly typed text there before saving.
struct UserAccount {
    int userId = 0; // 0 for a user not stored yet
    QString accountNo;
    QString userName;
    QString password;
    int status = 0; // 0 active ("正常"), 1 disabled ("停用")
    QDateTime lastLogin;
};

// Checks the account and password; on success fills the session's user
// fields, sets LoggedIn and stamps LastLogin. Throws AccountRefusal (session
// untouched) otherwise.
void logIn(Db& db, SessionContext& session, const QString& account, const QString& password);

// Changes the logged-in user's account name and password in one step.
// Throws AccountRefusal when a check fails.
void changePassword(Db& db, const SessionContext& session, const QString& account,
                    const QString& oldPassword, const QString& newPassword,
                    const QString& confirmation);

std::vector<UserAccount> listUsers(Db& db);
// Inserts (userId 0) or updates the user and returns its key. The password
// is re-digested only when the text differs from the stored digest.
int saveUser(Db& db, const UserAccount& user);
// Asks "确认删除吗?" and deletes the user's account when confirmed; the user's
// rights rows stay. Returns whether it deleted.
bool deleteUser(Db& db, Prompter& prompter, int userId);

} // namespace velmora
