#include "ui/app/UnitChangAccount.h"

#include "ui/shared/WindowContext.h"
#include "ui/shared/EnterKeys.h"
#include "core/session/Accounts.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"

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

    EditAccount = namedEdit(this, "EditAccount");
    EditAccount->setMaxLength(50);
    EditOldPassword = namedEdit(this, "EditOldPassword");
    EditNewPassword = namedEdit(this, "EditNewPassword");
    EditConfirmPassword = namedEdit(this, "EditConfirmPassword");
    for (QLineEdit* e : {EditOldPassword, EditNewPassword, EditConfirmPassword})
        maskWithStars(e);

    BtnOK = new QPushButton(QStringLiteral("确定"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnOK, BtnCancel})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    const struct {
        const char* name;
        const char* text;
        QLineEdit* edit;
    } rows[] = {
        {"LblAccount", "帐  号：", EditAccount},
        {"LblOldPassword", "原密码：", EditOldPassword},
        {"LblNewPassword", "新密码：", EditNewPassword},
        {"LblConfirmPassword", "确认新密码：", EditConfirmPassword},
    };
    for (const auto& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.text), this);
        label->setObjectName(QString::fromLatin1(r.name));
        form->addRow(label, r.edit);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    chainEnterKeys({EditAccount, EditOldPassword, EditNewPassword, EditConfirmPassword}, BtnOK);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmChangAccount::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmChangAccount::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EditAccount->setText(context_.session.AccountNO);
    for (QLineEdit* e : {EditOldPassword, EditNewPassword, EditConfirmPassword})
        e->clear();
    EditOldPassword->setFocus();
}

void TFrmChangAccount::BtnOKClick()
{
    try {
        changePassword(context_.db, context_.session, EditAccount->text(), EditOldPassword->text(),
                       EditNewPassword->text(), EditConfirmPassword->text());
    } catch (const AccountRefusal& e) {
        context_.prompter.warning(e.message(), e.caption());
        if (e.field() == AccountField::Account)
            EditAccount->setFocus();
        else if (e.field() == AccountField::NewPassword)
            EditNewPassword->setFocus();
        return;
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
        return;
    }
    context_.prompter.information(QStringLiteral("修改密码成功！"));
    accept();
}
