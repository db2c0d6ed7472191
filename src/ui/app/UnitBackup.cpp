/*
 * Builds the backup window and runs backup or restore against the database it was given, using the
 * path in one shared file field. Backup asks before replacing an existing file. Restore leaves its
 * confirmation to restoreDatabase, which returns false when the operator declines. Errors from
 * either call are shown by runShowingErrors, which then returns false, so each click ends in one
 * of a few progress texts. Before each long call the progress label is repainted through
 * showProgress. A completed restore can start the main program through the startMain callback and
 * then close this window.
 */
#include "ui/app/UnitBackup.h"

#include "core/data/ConnectionSettings.h"
#include "core/Error.h"
#include "core/data/Db.h"
#include "core/data/Paths.h"
#include "core/database/Backup.h"
#include "core/session/Prompter.h"
#include "ui/shared/CommandErrors.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Sets an object name on the button so that code can find it by name.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A dated name in the data folder's "Backups" folder, made if missing, so
// backups of several days sit side by side where only this user reads them.
QString suggestedFile()
{
    // The date is written as eight digits, year, month and day, so one backup per day gets its own
    // name.
    const QString name
        = QStringLiteral("Velmora备份%1.bak").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // dataFile can throw Error when there is no data folder; if mkpath fails instead, the code
    // also falls through to the bare name.
    try {
        const QString folder = dataFile(QStringLiteral("Backups"));
        if (QDir().mkpath(folder))
            return QDir::toNativeSeparators(QDir(folder).filePath(name));
    } catch (const Error&) {
        // No data folder: the operator picks a place with 浏览.
    }
    // Without a folder the bare name is relative to the working directory.
    return name;
}

} // namespace

TFrmBackup::TFrmBackup(Db& db, Prompter& prompter, std::function<void()> startMain, QWidget* parent)
    : QDialog(parent), db_(db), prompter_(prompter), startMain_(std::move(startMain))
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("数据库备份与恢复"));

    auto* database = new QLabel(QStringLiteral("数据库：%1").arg(dataSourceLabel(db.spec())), this);
    database->setObjectName(QStringLiteral("LblDatabase"));
    database->setWordWrap(true);
    // The suggestion is made once, at construction; later showings keep whatever the field holds.
    fileEdit_ = new QLineEdit(suggestedFile(), this);
    fileEdit_->setObjectName(QStringLiteral("EditFile"));
    auto* browse = button(QStringLiteral("浏览..."), "BtnBrowse", this);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("LblProgress"));
    progress_->setWordWrap(true);

    auto* backup = button(QStringLiteral("备份"), "BtnBackup", this);
    auto* restore = button(QStringLiteral("恢复"), "BtnRestore", this);
    auto* exit = button(QStringLiteral("退出"), "BtnExit", this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("备份文件："), this));
    fileRow->addWidget(fileEdit_, 1);
    fileRow->addWidget(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(backup);
    buttons->addWidget(restore);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(database);
    layout->addLayout(fileRow);
    layout->addWidget(progress_);
    layout->addStretch();
    layout->addLayout(buttons);
    // Width is fixed at 560 while the height comes from the layout's hint, so the window is only
    // as tall as its rows.
    resize(560, sizeHint().height());

    connect(browse, &QPushButton::clicked, this, &TFrmBackup::BtnBrowseClick);
    connect(backup, &QPushButton::clicked, this, &TFrmBackup::BtnBackupClick);
    connect(restore, &QPushButton::clicked, this, &TFrmBackup::BtnRestoreClick);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmBackup::chosenFile() const
{
    // Surrounding blanks are dropped; a blank field yields an empty path, which is passed on as
    // is.
    return fileEdit_->text().trimmed();
}

void TFrmBackup::showProgress(const QString& text)
{
    progress_->setText(text);
    // Without processEvents the new text would not paint until after the blocking copy had
    // finished.
    QCoreApplication::processEvents();
}

void TFrmBackup::BtnBrowseClick()
{
    // One file serves both: an existing one to restore, a new one to back up to.
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("选择备份文件"), chosenFile(),
        QStringLiteral("数据库备份 (*.bak);;所有文件 (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty result means the file dialog was cancelled, so the field keeps its old path.
    if (!file.isEmpty())
        fileEdit_->setText(QDir::toNativeSeparators(file));
}

void TFrmBackup::BtnBackupClick()
{
    const QString file = chosenFile();
    // The overwrite question is asked here because the file dialog is opened with
    // DontConfirmOverwrite.
    if (QFileInfo::exists(file)
        && !prompter_.confirm(QStringLiteral("文件 %1 已存在，是否用这次的备份替换它？").arg(file)))
        return;
    showProgress(QStringLiteral("正在备份，请稍候……"));
    // The lambda captures by reference, so db_ and file are used directly; a true result means
    // backupDatabase returned without an Error.
    if (runShowingErrors(prompter_, [&] { backupDatabase(db_, file); }))
        showProgress(QStringLiteral("备份完成：%1").arg(file));
    else
        showProgress(QStringLiteral("备份没有完成。"));
}

void TFrmBackup::BtnRestoreClick()
{
    const QString file = chosenFile();
    showProgress(QStringLiteral("正在恢复，请稍候……"));
    bool restored = false;
    // Three outcomes follow: an error (false from runShowingErrors), a declined restore (restored
    // stays false), or success.
    if (!runShowingErrors(prompter_, [&] { restored = restoreDatabase(db_, prompter_, file); })) {
        showProgress(QStringLiteral("恢复没有完成。"));
        return;
    }
    if (!restored) {
        showProgress(QStringLiteral("已取消恢复，数据库没有改动。"));
        return;
    }
    showProgress(QStringLiteral("恢复完成：%1").arg(file));
    // startMain_ runs before accept(), so the main program is already starting when this window
    // closes; declining leaves the window open.
    if (prompter_.confirm(QStringLiteral("数据库已恢复。是否重新启动 velmora？"))) {
        startMain_();
        accept();
    }
}
