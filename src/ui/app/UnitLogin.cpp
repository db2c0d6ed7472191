/*
 * Builds the login dialog with an account field, a star-masked password field and login and cancel
 * buttons. Each showing refills both fields, so the start-up login and a later re-login begin
 * alike. The login button calls logIn with the two texts against the shared database and session.
 * An AccountRefusal is shown and may move focus to the account field; any other Error is shown
 * with its full text. Only a successful call emits loggedIn and accepts.
 */
#include "ui/app/UnitLogin.h"

#include "core/data/Settings.h"
#include "core/session/Accounts.h"
#include "core/session/Prompter.h"
#include "ui/shared/EnterKeys.h"
#include "ui/shared/WindowContext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmLogin::TFrmLogin(WindowContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("登录系统"));
    // No close box: the window ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    accountLabel_ = new QLabel(QStringLiteral("帐  号："), this);
    accountLabel_->setObjectName(QStringLiteral("LblAccount"));
    passwordLabel_ = new QLabel(QStringLiteral("密  码："), this);
    passwordLabel_->setObjectName(QStringLiteral("LblPassword"));
    accountEdit_ = new QLineEdit(this);
    accountEdit_->setObjectName(QStringLiteral("EditAccount"));
    // Account names are capped at 50 characters.
    accountEdit_->setMaxLength(50);
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("EditPassword"));
    maskWithStars(passwordEdit_);

    loginButton_ = new QPushButton(QStringLiteral("登录"), this);
    loginButton_->setObjectName(QStringLiteral("BtnLogin"));
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
    // Enter is handled field by field, never by a default button.
    for (QPushButton* b : {loginButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(accountLabel_, 0, 0);
    fields->addWidget(accountEdit_, 0, 1);
    fields->addWidget(passwordLabel_, 1, 0);
    fields->addWidget(passwordEdit_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loginButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // The Enter chain covers the account and password fields and ends at the login button.
    chainEnterKeys({accountEdit_, passwordEdit_}, loginButton_);
    connect(loginButton_, &QPushButton::clicked, this, &TFrmLogin::BtnLoginClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Both fields are reset on every showing, so text from an earlier attempt does not carry over.
    accountEdit_->setText(QStringLiteral("admin"));
    passwordEdit_->setText(Settings::defaultAdminPassword());
    accountEdit_->setFocus();
}

void TFrmLogin::BtnLoginClick()
{
    try {
        // Whether the session changes is up to logIn; this code reads nothing back from it.
        logIn(context_.db, context_.session, accountEdit_->text(), passwordEdit_->text());
    } catch (const AccountRefusal& e) {
        context_.prompter.warning(e.message(), e.caption());
        if (e.field() == AccountField::Account)
            accountEdit_->setFocus();
        // Returning leaves the dialog open for another try.
        return;
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
        return;
    }
    // loggedIn is emitted before accept(), so slots connected to it run before exec() returns to
    // the caller.
    emit loggedIn();
    accept();
}
