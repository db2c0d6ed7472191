#include "ui/app/UnitSetSQLConnect.h"

#include "core/Error.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/DataSources.h"
#include "core/session/Prompter.h"
#include "ui/shared/CommandErrors.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmSetSQLConnect::TFrmSetSQLConnect(Prompter& prompter, const QString& connectionFilePath,
                                     QWidget* parent)
    : QDialog(parent), prompter_(prompter), connectionFilePath_(connectionFilePath)
{
    setObjectName(QStringLiteral("FrmSetSQLConnect"));
    setWindowTitle(QStringLiteral("数据库链接设置"));

    localRadio_ = new QRadioButton(QStringLiteral("本机数据库（内置，无需服务器）"), this);
    localRadio_->setObjectName(QStringLiteral("RbLocal"));
    serverRadio_ = new QRadioButton(QStringLiteral("PostgreSQL 数据库服务器（多台电脑共用）"), this);
    serverRadio_->setObjectName(QStringLiteral("RbServer"));
    localRadio_->setChecked(true);

    fileEdit_ = new QLineEdit(DataSources::defaultDatabaseFile(), this);
    fileEdit_->setObjectName(QStringLiteral("EditFile"));
    auto* browse = new QPushButton(QStringLiteral("浏览..."), this);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    fileRow_ = new QWidget(this);
    auto* fileLayout = new QHBoxLayout(fileRow_);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(fileEdit_);
    fileLayout->addWidget(browse);

    serverEdit_ = new QLineEdit(QStringLiteral("(local)"), this);
    serverEdit_->setObjectName(QStringLiteral("EditServer"));
    databaseEdit_ = new QLineEdit(QStringLiteral("VozeRID"), this);
    databaseEdit_->setObjectName(QStringLiteral("EditDatabase"));
    userNameEdit_ = new QLineEdit(QStringLiteral("sa"), this);
    userNameEdit_->setObjectName(QStringLiteral("EditUserName"));
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("EditPassword"));
    passwordEdit_->setEchoMode(QLineEdit::Password);

    auto* localForm = new QFormLayout;
    localForm->addRow(QStringLiteral("数据库文件："), fileRow_);
    serverBox_ = new QGroupBox(this);
    auto* serverForm = new QFormLayout(serverBox_);
    serverForm->addRow(QStringLiteral("服务器名称："), serverEdit_);
    serverForm->addRow(QStringLiteral("数据库名称："), databaseEdit_);
    serverForm->addRow(QStringLiteral("登录帐号："), userNameEdit_);
    serverForm->addRow(QStringLiteral("登录密码："), passwordEdit_);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));

    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("LblFailure"));
    failure_->setWordWrap(true);
    failure_->setStyleSheet(QStringLiteral("color: #b00000;"));
    failure_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(localRadio_);
    layout->addLayout(localForm);
    layout->addWidget(serverRadio_);
    layout->addWidget(serverBox_);
    layout->addWidget(failure_);
    layout->addWidget(buttons);

    connect(ok, &QPushButton::clicked, this, &TFrmSetSQLConnect::BtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TFrmSetSQLConnect::BtnBrowseClick);
    connect(localRadio_, &QRadioButton::toggled, this, &TFrmSetSQLConnect::updateEnabled);
    updateEnabled();
}

void TFrmSetSQLConnect::showEvent(QShowEvent* event)
{
    passwordEdit_->clear();
    QDialog::showEvent(event);
}

void TFrmSetSQLConnect::setFailure(const QString& text)
{
    failure_->setText(QStringLiteral("上次链接失败：") + text);
    failure_->setVisible(!text.isEmpty());
}

void TFrmSetSQLConnect::updateEnabled()
{
    fileRow_->setEnabled(localRadio_->isChecked());
    serverBox_->setEnabled(serverRadio_->isChecked());
}

void TFrmSetSQLConnect::BtnBrowseClick()
{
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("选择数据库文件"), fileEdit_->text(),
        QStringLiteral("数据库文件 (*.db);;所有文件 (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        fileEdit_->setText(file);
}

void TFrmSetSQLConnect::BtnOKClick()
{
    ConnectionSettings s;
    s.backend = localRadio_->isChecked() ? Backend::Sqlite : Backend::Postgres;
    s.file = fileEdit_->text();
    s.server = serverEdit_->text();
    s.database = databaseEdit_->text();
    s.login = userNameEdit_->text();
    s.password = passwordEdit_->text();
    if (!runShowingErrors(prompter_, [&] { validateConnectionSettings(s); }, ErrorDisplay::Information))
        return;
    try {
        saveConnectionSettings(s, connectionFilePath_);
    } catch (const Error& e) {
        prompter_.warning(e.fullText(), QString());
        reject();
        return;
    }
    accept();
}
