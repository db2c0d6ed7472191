#include "ui/app/UnitLogin.h"

#include "ui/shared/WindowContext.h"
#include "ui/shared/EnterKeys.h"
#include "core/data/Settings.h"
#include "core/session/Accounts.h"
#include "core/session/Prompter.h"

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

    LblAccount = new QLabel(QStringLiteral("帐  号："), this);
    LblAccount->setObjectName(QStringLiteral("LblAccount"));
    LblPassword = new QLabel(QStringLiteral("密  码："), this);
    LblPassword->setObjectName(QStringLiteral("LblPassword"));
    EditAccount = new QLineEdit(this);
    EditAccount->setObjectName(QStringLiteral("EditAccount"));
    EditAccount->setMaxLength(50);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    maskWithStars(EditPassword);

    BtnLogin = new QPushButton(QStringLiteral("登录"), this);
    BtnLogin->setObjectName(QStringLiteral("BtnLogin"));
    BtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Enter is handled field by field, never by a default button.
    for (QPushButton* b : {BtnLogin, BtnCancel})
        b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(LblAccount, 0, 0);
    fields->addWidget(EditAccount, 0, 1);
    fields->addWidget(LblPassword, 1, 0);
    fields->addWidget(EditPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnLogin);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    chainEnterKeys({EditAccount, EditPassword}, BtnLogin);
    connect(BtnLogin, &QPushButton::clicked, this, &TFrmLogin::BtnLoginClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EditAccount->setText(QStringLiteral("admin"));
    EditPassword->setText(Settings::defaultAdminPassword());
    EditAccount->setFocus();
}

void TFrmLogin::BtnLoginClick()
{
    try {
        logIn(context_.db, context_.session, EditAccount->text(), EditPassword->text());
    } catch (const AccountRefusal& e) {
        context_.prompter.warning(e.message(), e.caption());
        if (e.field() == AccountField::Account)
            EditAccount->setFocus();
        return;
    } catch (const Error& e) {
        context_.prompter.warning(e.fullText(), e.caption());
        return;
    }
    emit loggedIn();
    accept();
}
