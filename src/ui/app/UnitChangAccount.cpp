/*
 * Builds the form for changing the logged-in user's account name and password: one account field
 * and three star-masked password fields. Each time the dialog is shown, showEvent refills the
 * account from the session and clears the passwords, since the same instance is reused. OK hands
 * all four texts to changePassword, which does the checking. An AccountRefusal is shown and moves
 * focus to the field it names; any other Error is shown with its full text. On success the dialog
 * reports it and accepts.
 */
#include "ui/app/UnitChangAccount.h"

#include "core/session/Accounts.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/shared/EnterKeys.h"
#include "ui/shared/WindowContext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TFrmChangAccount::TFrmChangAccount(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmChangAccount"));
    setWindowTitle(QStringLiteral("更改帐号密码"));

    accountEdit_ = namedEdit(this, "EditAccount");
    // Account names are capped at 50 characters, as on the login window.
    accountEdit_->setMaxLength(50);
    oldPasswordEdit_ = namedEdit(this, "EditOldPassword");
    newPasswordEdit_ = namedEdit(this, "EditNewPassword");
    confirmPasswordEdit_ = namedEdit(this, "EditConfirmPassword");
    for (QLineEdit* e : {oldPasswordEdit_, newPasswordEdit_, confirmPasswordEdit_})
        maskWithStars(e);

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("BtnOK"));
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
    // With auto-default off, Enter in a field is left to the chainEnterKeys handling instead of
    // clicking a button.
    for (QPushButton* b : {okButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    // Each row pairs a label's object name and text with its edit; rows are added in the order
    // listed.
    const struct {
        const char* name;
        const char* text;
        QLineEdit* edit;
    } rows[] = {
        {"LblAccount", "帐  号：", accountEdit_},
        {"LblOldPassword", "原密码：", oldPasswordEdit_},
        {"LblNewPassword", "新密码：", newPasswordEdit_},
        {"LblConfirmPassword", "确认新密码：", confirmPasswordEdit_},
    };
    for (const auto& r : rows) {
        // The texts are narrow literals, so fromUtf8 decodes them from the UTF-8 source.
        auto* label = new QLabel(QString::fromUtf8(r.text), this);
        label->setObjectName(QString::fromLatin1(r.name));
        form->addRow(label, r.edit);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    chainEnterKeys({accountEdit_, oldPasswordEdit_, newPasswordEdit_, confirmPasswordEdit_}, okButton_);
    connect(okButton_, &QPushButton::clicked, this, &TFrmChangAccount::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmChangAccount::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // AccountNO is the account of the current session, so the field starts with the user's own
    // account.
    accountEdit_->setText(context_.session.AccountNO);
    for (QLineEdit* e : {oldPasswordEdit_, newPasswordEdit_, confirmPasswordEdit_})
        e->clear();
    // Focus starts on the old password because the account is usually kept.
    oldPasswordEdit_->setFocus();
}

void TFrmChangAccount::BtnOKClick()
{
    try {
        changePassword(context_.db, context_.session, accountEdit_->text(), oldPasswordEdit_->text(),
                       newPasswordEdit_->text(), confirmPasswordEdit_->text());
    } catch (const AccountRefusal& e) {
        context_.prompter.warning(e.message(), e.caption());
        // Only Account and NewPassword refusals move focus; a refusal about another field leaves
        // it where it was.
        if (e.field() == AccountField::Account)
            accountEdit_->setFocus();
        else if (e.field() == AccountField::NewPassword)
            newPasswordEdit_->setFocus();
        // Returning keeps the dialog open with everything typed still in place.
        return;
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
        return;
    }
    context_.prompter.information(QStringLiteral("修改密码成功！"));
    accept();
}
