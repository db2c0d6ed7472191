#include "ui/app/UnitSetSQLConnect.h"

#include "ui/shared/CommandErrors.h"
#include "core/Error.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/DataSources.h"
#include "core/session/Prompter.h"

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

    RbLocal = new QRadioButton(QStringLiteral("本机数据库（内置，无需服务器）"), this);
    RbLocal->setObjectName(QStringLiteral("RbLocal"));
    RbServer = new QRadioButton(QStringLiteral("PostgreSQL 数据库服务器（多台电脑共用）"), this);
    RbServer->setObjectName(QStringLiteral("RbServer"));
    RbLocal->setChecked(true);

    EditFile = new QLineEdit(DataSources::defaultDatabaseFile(), this);
    EditFile->setObjectName(QStringLiteral("EditFile"));
    auto* browse = new QPushButton(QStringLiteral("浏览..."), this);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    fileRow_ = new QWidget(this);
    auto* fileLayout = new QHBoxLayout(fileRow_);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(EditFile);
    fileLayout->addWidget(browse);

    EditServer = new QLineEdit(QStringLiteral("(local)"), this);
    EditServer->setObjectName(QStringLiteral("EditServer"));
    EditDatabase = new QLineEdit(QStringLiteral("VozeRID"), this);
    EditDatabase->setObjectName(QStringLiteral("EditDatabase"));
    EditUserName = new QLineEdit(QStringLiteral("sa"), this);
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);

    auto* localForm = new QFormLayout;
    localForm->addRow(QStringLiteral("数据库文件："), fileRow_);
    serverBox_ = new QGroupBox(this);
    auto* serverForm = new QFormLayout(serverBox_);
    serverForm->addRow(QStringLiteral("服务器名称："), EditServer);
    serverForm->addRow(QStringLiteral("数据库名称："), EditDatabase);
    serverForm->addRow(QStringLiteral("登录帐号："), EditUserName);
    serverForm->addRow(QStringLiteral("登录密码："), EditPassword);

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
    layout->addWidget(RbLocal);
    layout->addLayout(localForm);
    layout->addWidget(RbServer);
    layout->addWidget(serverBox_);
    layout->addWidget(failure_);
    layout->addWidget(buttons);

    connect(ok, &QPushButton::clicked, this, &TFrmSetSQLConnect::BtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TFrmSetSQLConnect::BtnBrowseClick);
    connect(RbLocal, &QRadioButton::toggled, this, &TFrmSetSQLConnect::updateEnabled);
    updateEnabled();
}

void TFrmSetSQLConnect::showEvent(QShowEvent* event)
{
    EditPassword->clear();
    QDialog::showEvent(event);
}

void TFrmSetSQLConnect::setFailure(const QString& text)
{
    failure_->setText(QStringLiteral("上次链接失败：") + text);
    failure_->setVisible(!text.isEmpty());
}

void TFrmSetSQLConnect::updateEnabled()
{
    fileRow_->setEnabled(RbLocal->isChecked());
    serverBox_->setEnabled(RbServer->isChecked());
}

void TFrmSetSQLConnect::BtnBrowseClick()
{
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("选择数据库文件"), EditFile->text(),
        QStringLiteral("数据库文件 (*.db);;所有文件 (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        EditFile->setText(file);
}

void TFrmSetSQLConnect::BtnOKClick()
{
    ConnectionSettings s;
    s.backend = RbLocal->isChecked() ? Backend::Sqlite : Backend::Postgres;
    s.file = EditFile->text();
    s.server = EditServer->text();
    s.database = EditDatabase->text();
    s.login = EditUserName->text();
    s.password = EditPassword->text();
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
