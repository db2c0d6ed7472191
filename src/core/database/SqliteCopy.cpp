#include "core/database/SqliteCopy.h"

#include "core/Error.h"
#include "core/data/PrivateTempFiles.h"
#include "core/data/Schema.h"
#include "core/database/BackupMessages.h"
#include "core/database/PendingBackupFile.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace velmora::SqliteCopy {

namespace {

// How long a copy waits for a writer of another program to finish.
constexpr int kBusyWaitMs = 30000;
constexpr int kRetryPauseMs = 100;

class Connection {
public:
    Connection(const QString& file, int flags)
    {
        // An absolute path is never read as a "file:" address.
        const QByteArray path = QFile::encodeName(QFileInfo(file).absoluteFilePath());
        const int rc = sqlite3_open_v2(path.constData(), &handle_, flags, nullptr);
        if (rc != SQLITE_OK)
            throw Error(QStringLiteral("无法打开数据库文件：%1").arg(QDir::toNativeSeparators(file)),
                        QStringLiteral("提示"), errorText());
        sqlite3_busy_timeout(handle_, kBusyWaitMs);
    }
    ~Connection() { sqlite3_close(handle_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return handle_; }
    QString errorText() const { return QString::fromUtf8(sqlite3_errmsg(handle_)); }

    // Error text, or empty when the statement ran.
    QString exec(const char* sql)
    {
        return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? QString()
                                                                                   : errorText();
    }

private:
    sqlite3* handle_ = nullptr;
};

// Copies every page in one step; a lock held by another program is waited
// for as the busy timeout would.
void copyPages(Connection& from, Connection& to, const QString& failure)
{
    sqlite3_backup* copy = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!copy)
        throw Error(failure, QStringLiteral("提示"), to.errorText());
    int rc = SQLITE_OK;
    for (int waited = 0; waited <= kBusyWaitMs; waited += kRetryPauseMs) {
        rc = sqlite3_backup_step(copy, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(kRetryPauseMs);
    }
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        throw Error(failure, QStringLiteral("提示"), QString::fromUtf8(sqlite3_errstr(rc)));
}

// The schema version the file records, read without changing it; 0 when the
// file holds no version of this system.
int recordedVersion(Connection& file)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file.handle(), "SELECT MAX(CopyInfo) FROM UpdateInfo", -1, &statement,
                           nullptr)
        != SQLITE_OK)
        return 0;
    const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return version;
}

// SQLite's own check of every page, index and constraint: empty when it
// passes, its findings (or the error that stopped it) otherwise.
QString integrityProblems(Connection& file)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file.handle(), "PRAGMA integrity_check(20)", -1, &statement, nullptr) != SQLITE_OK)
        return file.errorText();
    QStringList findings;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (rc != SQLITE_DONE)
        findings << file.errorText();
    sqlite3_finalize(statement);
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return findings.join(QLatin1Char('\n'));
}

bool hasTable(Connection& file, const QString& table)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file.handle(), "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// Whether SQLite reads the file as a database at all.
bool readsAsDatabase(Connection& file)
{
    return file.exec("SELECT COUNT(*) FROM sqlite_master").isEmpty()
        || sqlite3_errcode(file.handle()) != SQLITE_NOTADB;
}

// The checks of a backup, in the order that names its fault best; `shown`
// is the file name the operator chose.
void checkBackup(Connection& backup, const QString& shown)
{
    if (!readsAsDatabase(backup))
        refuseNotABackup(shown, backup.errorText());
    const QString problems = integrityProblems(backup);
    if (!problems.isEmpty())
        refuseDamagedBackup(shown, problems);
    if (!hasTable(backup, QStringLiteral("UpdateInfo")))
        refuseNotABackup(shown);
    checkBackupVersion(shown, recordedVersion(backup));
    for (const TableDef& table : schemaTables())
        if (!hasTable(backup, table.name))
            refuseIncompleteBackup(shown, table.name);
}

} // namespace

void save(const QString& from, const QString& to)
{
    const QString failure = QStringLiteral("无法写入备份文件：%1").arg(QDir::toNativeSeparators(to));
    PendingBackupFile part(to, failure);
    {
        Connection source(from, QFileInfo(from).isWritable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
        Connection copy(part.path(), SQLITE_OPEN_READWRITE);
        copyPages(source, copy, failure);
        // The source's write-ahead log setting would make the copy depend on
        // side files; a backup is one file.
        const QString journal = copy.exec("PRAGMA journal_mode=DELETE");
        if (!journal.isEmpty())
            throw Error(failure, QStringLiteral("提示"), journal);
        // Checked on the copy, which holds the same pages, so that the live
        // database is not held while the check reads every page.
        const QString problems = integrityProblems(copy);
        if (!problems.isEmpty())
            throw Error(QStringLiteral("数据库 %1 已损坏（完整性检查未通过），没有写出备份，原有的备份文件保持不变。")
                            .arg(QDir::toNativeSeparators(from)),
                        QStringLiteral("提示"), problems);
    }
    part.complete();
}

CheckedBackup::CheckedBackup(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw Error(QStringLiteral("备份文件不存在：%1").arg(QDir::toNativeSeparators(file)));
    // SQLite would read an empty file as an empty database.
    if (info.size() == 0)
        refuseNotABackup(file);
    copy_ = privateTempFile(QStringLiteral("restore"));
    copy_->close();
    Connection backup(file, SQLITE_OPEN_READONLY);
    Connection copy(copy_->fileName(), SQLITE_OPEN_READWRITE);
    if (!readsAsDatabase(backup))
        refuseNotABackup(file, backup.errorText());
    sqlite3_backup* pages = sqlite3_backup_init(copy.handle(), "main", backup.handle(), "main");
    const int rc = pages ? sqlite3_backup_step(pages, -1) : sqlite3_errcode(copy.handle());
    if (pages)
        sqlite3_backup_finish(pages);
    if (rc != SQLITE_DONE)
        refuseDamagedBackup(file, QString::fromUtf8(sqlite3_errstr(rc)));
    checkBackup(copy, file);
}

CheckedBackup::~CheckedBackup() = default;

void CheckedBackup::restoreInto(const QString& into) const
{
    Connection copy(copy_->fileName(), SQLITE_OPEN_READONLY);
    Connection database(into, SQLITE_OPEN_READWRITE);
    copyPages(copy, database,
              QStringLiteral("无法恢复数据库 %1，数据库没有任何改动。").arg(QDir::toNativeSeparators(into)));
}

} // namespace velmora::SqliteCopy
