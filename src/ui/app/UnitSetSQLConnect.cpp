/*
 * Builds and runs the connection dialog. Two radio buttons choose between an embedded database
 * file and a server form, and updateEnabled greys out the side that is not chosen. The constructor
 * reads the settings recorded at connectionFilePath_, keeps their target in recorded_, and fills
 * the fields from them or from the defaults. On OK, typedSettings gathers the fields,
 * validateConnectionSettings checks them, the operator confirms any switch to another database,
 * and saveConnectionSettings writes the file before the dialog accepts. showSettings never fills
 * the password, and showEvent clears it every time the dialog is shown.
 */
#include "ui/app/UnitSetSQLConnect.h"

#include "core/Error.h"
#include "core/data/ConnectionSettings.h"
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
    fileEdit_ = new QLineEdit(this);
    fileEdit_->setObjectName(QStringLiteral("EditFile"));
    auto* browse = new QPushButton(QStringLiteral("浏览..."), this);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    // fileRow_ holds the path edit and the browse button together, so updateEnabled can disable
    // both with one call.
    fileRow_ = new QWidget(this);
    auto* fileLayout = new QHBoxLayout(fileRow_);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(fileEdit_);
    fileLayout->addWidget(browse);

    serverEdit_ = new QLineEdit(this);
    serverEdit_->setObjectName(QStringLiteral("EditServer"));
    auto* serverHint = new QLabel(QStringLiteral("端口不是 5432 时写成“主机名:端口”，如 db.school:6543"), this);
    serverHint->setObjectName(QStringLiteral("LblServerHint"));
    serverHint->setStyleSheet(QStringLiteral("color: #606060;"));
    databaseEdit_ = new QLineEdit(this);
    databaseEdit_->setObjectName(QStringLiteral("EditDatabase"));
    userNameEdit_ = new QLineEdit(this);
    userNameEdit_->setObjectName(QStringLiteral("EditUserName"));
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("EditPassword"));
    passwordEdit_->setEchoMode(QLineEdit::Password);

    auto* localForm = new QFormLayout;
    localForm->addRow(QStringLiteral("数据库文件："), fileRow_);
    serverBox_ = new QGroupBox(this);
    auto* serverForm = new QFormLayout(serverBox_);
    serverForm->addRow(QStringLiteral("服务器名称："), serverEdit_);
    serverForm->addRow(QString(), serverHint);
    serverForm->addRow(QStringLiteral("数据库名称："), databaseEdit_);
    serverForm->addRow(QStringLiteral("登录帐号："), userNameEdit_);
    serverForm->addRow(QStringLiteral("登录密码："), passwordEdit_);

    // The buttons are wired through their own clicked signals, not the box's accepted signal, so
    // OK always runs BtnOKClick's checks before the dialog can accept.
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));

    // Hidden until setFailure is given non-empty text.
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
    // Only localRadio_'s toggled signal is connected: the two radio buttons share a parent and are
    // exclusive, so any change of choice toggles localRadio_ as well.
    connect(localRadio_, &QRadioButton::toggled, this, &TFrmSetSQLConnect::updateEnabled);
    // recorded_ stays empty when no settings are recorded, and BtnOKClick then asks no switch
    // question.
    const std::optional<ConnectionSettings> recorded = recordedConnectionSettings(connectionFilePath_);
    if (recorded)
        recorded_ = targetOf(*recorded);
    // With nothing recorded, the fields show defaultConnectionSettings().
    showSettings(recorded.value_or(defaultConnectionSettings()));
}

// Any backend other than Sqlite shows as the server choice; the password field is left as it is.
void TFrmSetSQLConnect::showSettings(const ConnectionSettings& s)
{
    (s.backend == Backend::Sqlite ? localRadio_ : serverRadio_)->setChecked(true);
    fileEdit_->setText(s.file);
    serverEdit_->setText(s.server);
    databaseEdit_->setText(s.database);
    userNameEdit_->setText(s.login);
    // Called explicitly because setChecked emits toggled only on a real change: at construction
    // both buttons start unchecked, so checking serverRadio_ leaves localRadio_ unchanged, no
    // signal fires, and both sides would stay enabled.
    updateEnabled();
}

// Every field is read whichever radio button is checked, so the settings also carry the unused
// side's values; the password is whatever was typed since the last show.
ConnectionSettings TFrmSetSQLConnect::typedSettings() const
{
    ConnectionSettings s;
    s.backend = localRadio_->isChecked() ? Backend::Sqlite : Backend::Postgres;
    s.file = fileEdit_->text();
    s.server = serverEdit_->text();
    s.database = databaseEdit_->text();
    s.login = userNameEdit_->text();
    s.password = passwordEdit_->text();
    return s;
}

void TFrmSetSQLConnect::showEvent(QShowEvent* event)
{
    // Cleared before the base showEvent, so a password typed in an earlier opening is gone before
    // the dialog appears.
    passwordEdit_->clear();
    QDialog::showEvent(event);
}

// Empty text hides the label; the prefix is still set, but it is not shown.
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
    // A save dialog also lets the user name a file that does not exist yet; DontConfirmOverwrite
    // means picking an existing file raises no overwrite question.
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("选择数据库文件"), fileEdit_->text(),
        QStringLiteral("数据库文件 (*.db);;所有文件 (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    // Cancelling returns an empty string, and the field keeps its old path.
    if (!file.isEmpty())
        fileEdit_->setText(file);
}

void TFrmSetSQLConnect::BtnOKClick()
{
    const ConnectionSettings s = typedSettings();
    // A validation error is shown as information and the dialog stays open for correction.
    if (!runShowingErrors(prompter_, [&] { validateConnectionSettings(s); }, ErrorDisplay::Information))
        return;
    // Another database means other meets on screen: the operator says so.
    const ConnectionTarget after = targetOf(s);
    // Asked only when settings were recorded and the new target is a different database; declining
    // keeps the dialog open without saving.
    if (recorded_ && !sameDatabase(*recorded_, after)
        && !prompter_.confirm(QStringLiteral("确定要把数据库从\n%1\n切换为\n%2\n吗？")
                                  .arg(dataSourceLabel(*recorded_), dataSourceLabel(after)),
                              QStringLiteral("切换数据库")))
        return;
    // If saving fails, the warning is shown and the dialog is rejected, so the caller sees a
    // rejection rather than new settings.
    try {
        saveConnectionSettings(s, connectionFilePath_);
    } catch (const Error& e) {
        prompter_.warning(e.fullText(), QString());
        reject();
        return;
    }
    accept();
}
