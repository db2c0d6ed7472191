#include "core/data/Db.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/DateText.h"
#include "core/data/DirectCursors.h"
#include "core/data/LibPq.h"
#include "core/OwnerOnlyFile.h"
#include "core/data/PgConnection.h"
#include "core/data/PgDirect.h"
#include "core/data/PgSingleStatement.h"
#include "core/data/ReadWatchdog.h"
#include "core/data/ServerProblems.h"
#include "core/data/SoleStatement.h"
#include "core/data/SqliteDirect.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

namespace velmora {

namespace {

QAtomicInt connectionCounter;

// bool and date-time values are stored as 0/1 and local text on both backends.
bool hasStoredForm(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return v.isNull();
    default:
        return true;
    }
}

QVariant toBindable(const QVariant& v)
{
    if (hasStoredForm(v))
        return v;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDateTime:
        return toDateText(v.toDateTime());
    default:
        return toDateText(QDateTime(v.toDate(), QTime(0, 0)));
    }
}

// An existing file this user may change, in a folder where the journal can
// be written beside it.
bool canWrite(const QString& file)
{
    const QFileInfo info(file);
    return !info.exists() || (info.isWritable() && QFileInfo(info.absolutePath()).isWritable());
}

// PostgreSQL stores no NUL in text and SQLite would cut the text there; both
// refuse it alike, before anything is written.
void refuseNul(const Params& params)
{
    for (const QVariant& v : params)
        if (v.metaType().id() == QMetaType::QString && static_cast<const QString*>(v.constData())->contains(QChar(0)))
            throw Error(QStringLiteral("文字中含有空字符（NUL），无法保存，请删除后再试。"));
}

// A wait for another connection's lock that ran out: SQLite's busy timeout
// (SQLITE_BUSY, SQLITE_LOCKED) or PostgreSQL's lock_timeout (55P03), or two
// transactions each waiting for the other, one of which the server ended
// (40P01).
bool isLockWait(const QString& code)
{
    return code == QLatin1String("5") || code == QLatin1String("6") || code == QLatin1String("55P03")
        || code == QLatin1String("40P01");
}

// A key another workstation wrote first, between this command's reading and
// its writing (PostgreSQL's unique_violation).
bool isKeyTakenMeanwhile(const QString& code)
{
    return code == QLatin1String("23505");
}

// The server connection is gone: libpq gave it up, or the server said it
// is ending the session (shutdown, restart) or cannot be talked to (08xxx).
bool isConnectionLoss(const QSqlDatabase& db, const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return pgConnectionBroken(db) || code.startsWith(QLatin1String("57P0")) || code.startsWith(QLatin1String("08"));
}

// A statement that changes nothing may be sent again on a new connection
// when the old one broke under it outside a transaction.
bool safeToRepeat(const QString& sql)
{
    static const QRegularExpression reading(QStringLiteral("^\\s*(SELECT|SHOW|SET|BEGIN)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return reading.match(sql).hasMatch();
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the SQL text holds the keyword as a word, in any letter case; a
// plain scan, as this runs for every read of a transaction.
bool holdsKeyword(QStringView sql, QLatin1StringView keyword)
{
    const qsizetype length = keyword.size();
    for (qsizetype at = 0; at + length <= sql.size(); ++at) {
        if (at > 0 && isWordCharacter(sql[at - 1]))
            continue;
        qsizetype k = 0;
        // Setting the 0x20 bit lowers an ASCII letter.
        while (k < length && (sql[at + k].unicode() | 0x20) == (uchar(keyword[k].toLatin1()) | 0x20))
            ++k;
        if (k == length && (at + length == sql.size() || !isWordCharacter(sql[at + length])))
            return true;
    }
    return false;
}

// A SELECT that takes no row locks and makes no table (SELECT … INTO): it
// may run before its transaction's BEGIN without changing what it reads or
// what the transaction guards.
bool plainRead(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    const QLatin1StringView select("SELECT");
    if (!text.startsWith(select, Qt::CaseInsensitive)
        || (text.size() > select.size() && isWordCharacter(text[select.size()])))
        return false;
    if (holdsKeyword(text, QLatin1StringView("INTO")))
        return false;
    static const QRegularExpression locking(QStringLiteral("\\bFOR\\s+(UPDATE|SHARE|NO\\s+KEY|KEY\\s+SHARE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return !holdsKeyword(text, QLatin1StringView("FOR")) || !locking.match(sql).hasMatch();
}

// Back-off between tries to reach a server that went away: short, so a
// window waits a few seconds at most before telling the operator.
const int kReconnectWaitsMs[] = {0, 250, 750, 1500};
// Connecting again gives up once this much has passed, so no window waits
// longer than a few seconds for a server that does not answer.
constexpr qint64 kReconnectBudgetMs = 4000;

} // namespace

struct Db::Result {
    Rows rows;
    int affected = 0;
};

Db::Db(const ConnectionTarget& spec, OpenMode mode)
    : spec_(spec), dialect_(spec.backend),
      connectionName_(QStringLiteral("velmora-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    // A new embedded database holds meet data from its first page on.
    std::optional<OwnerOnlyFile> newFile;
    if (spec.backend == Backend::Sqlite && mode == OpenMode::CreateIfMissing && !QFileInfo::exists(spec.file))
        newFile.emplace(spec.file);
    if (spec.backend == Backend::Sqlite) {
        if (mode == OpenMode::MustExist && !QFileInfo::exists(spec.file))
            throw Error(QStringLiteral("数据库文件不存在：%1").arg(spec.file));
        // SQLite would take an empty file for a new database; only creating
        // one on purpose may do that.
        if (mode == OpenMode::MustExist && QFileInfo(spec.file).size() == 0)
            throw Error(QStringLiteral("数据库文件是空文件，不是本程序的数据库：%1").arg(spec.file));
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        // A second workstation waits for the lock instead of failing at once.
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000");
        readOnly_ = !canWrite(spec.file);
        if (readOnly_) {
            // Reading needs no journal; in a folder nobody can write, no one
            // changes the file either, so it is read as it stands.
            const bool folderFixed = !QFileInfo(QFileInfo(spec.file).absolutePath()).isWritable();
            db_.setDatabaseName(QUrl::fromLocalFile(QFileInfo(spec.file).absoluteFilePath()).toString(QUrl::FullyEncoded)
                                + (folderFixed ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro")));
            options += QStringLiteral(";QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY");
        } else {
            db_.setDatabaseName(spec.file);
        }
        db_.setConnectOptions(options);
    } else {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        db_.setHostName(spec.host);
        db_.setPort(spec.port);
        db_.setDatabaseName(spec.database);
        db_.setUserName(spec.user);
        if (!spec.password.isEmpty())
            db_.setPassword(spec.password);
        // Every wait on the network is bounded: a server that accepts but
        // never answers is given up on after two seconds, and a peer gone
        // from a cut network is noticed within about twenty instead of the
        // system's two hours.
        db_.setConnectOptions(QStringLiteral("connect_timeout=2;keepalives=1;keepalives_idle=10;"
                                             "keepalives_interval=3;keepalives_count=3;tcp_user_timeout=20000"));
    }
    if (!db_.open()) {
        const QString text = db_.lastError().text();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw Error(QStringLiteral("无法连接数据库：%1。%2").arg(spec.describe(), serverProblem(text)).trimmed(),
                    QStringLiteral("数据库链接失败"), text);
    }
    try {
        if (spec.backend == Backend::Sqlite) {
            // Fails here for a file that is not a database.
            query(readOnly_ ? QStringLiteral("PRAGMA schema_version") : QStringLiteral("PRAGMA journal_mode=WAL"));
            exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
            // A statement that writes many rows in a transaction keeps its
            // undo journal in a temporary file past 64 KiB; in memory, bulk
            // writes do not write every page twice to disk.
            exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
            dialect_.installToNum(*this);
            liteDirect_ = SqliteDirect::on(db_);
        } else {
            setUpServerSession();
            pgDirect_ = PgDirect::on(db_);
        }
        if (newFile)
            newFile->keep();
    } catch (...) {
        prepared_.clear();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

Db::~Db()
{
    liteDirect_.reset();
    pgDirect_.reset();
    prepared_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

Db::Result Db::run(const QString& sql, const Params& params, bool wantRows)
{
    Result result;
    repeatOnLoss(sql, [&] { result = runOnce(sql, params, wantRows); });
    return result;
}

void Db::forEach(const QString& sql, const Params& params, const std::function<void(const RowCursor&)>& row)
{
    repeatOnLoss(sql, [&] {
        if (liteDirect_ || pgDirect_) {
            runDirect(sql, params, nullptr, false, &row);
            return;
        }
        for (const Row& r : runOnce(sql, params, true).rows)
            row(HeldRowCursor(r));
    });
}

void Db::repeatOnLoss(const QString& sql, const std::function<void()>& once)
{
    if (lost_) {
        // The open transaction died with the connection; going on outside
        // it would break its all-or-nothing.
        if (serverTransactionOpen())
            failLost(QString());
        reconnect();
    }
    openPendingTransaction(sql);
    for (bool repeated = false;; repeated = true) {
        // Only a window's own reads are bounded: a command's reads, inside
        // its transaction, may take long on a large meet without anything
        // being wrong.
        std::optional<ReadWatchdog::Watch> watch;
        if (readWatchdog_ && !inTransaction() && plainRead(sql))
            watch.emplace(*readWatchdog_, serverSocket());
        try {
            once();
            return;
        } catch (const ConnectionLoss& loss) {
            lost_ = true;
            // A server that hangs would hang a new connection too.
            if (watch && watch->fired())
                failUnanswered(loss.serverText);
            if (!serverTransactionOpen() && !safeToRepeat(sql))
                // A write on its own, or the COMMIT itself: the server may
                // have done it before the connection broke.
                throw Error(QStringLiteral("与数据库服务器的连接中断了（%1）。这一步是否已经保存无法确定，"
                                           "服务器恢复后请查看数据再决定是否重做。")
                                .arg(spec_.describe()),
                            QStringLiteral("数据库服务器连接中断"), loss.serverText);
            if (repeated || serverTransactionOpen())
                failLost(loss.serverText);
            reconnect();
        }
    }
}

void Db::openPendingTransaction(const QString& sql)
{
    if (!beginPending_)
        return;
    const QString begin = dialect_.beginStatement();
    if (plainRead(sql) || sql == begin)
        return;
    // Still pending while BEGIN goes: nothing is done on the server yet, so
    // a broken connection is made again and BEGIN sent once more.
    exec(begin);
    beginPending_ = false;
}

Db::Result Db::runOnce(const QString& sql, const Params& params, bool wantRows)
{
    if ((liteDirect_ || pgDirect_) && !params.isEmpty()) {
        Result result;
        result.affected = runDirect(sql, params, &result.rows, wantRows);
        return result;
    }
    QSqlQuery plain(db_);
    QSqlQuery* query = &plain;
    bool ok;
    if (params.isEmpty()) {
        // Schema changes invalidate what was prepared against the old shape.
        static const QRegularExpression ddl(QStringLiteral("^\\s*(ALTER|CREATE|DROP)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
        if (ddl.match(sql).hasMatch()) {
            prepared_.clear();
            if (liteDirect_)
                liteDirect_->clear();
            if (pgDirect_)
                pgDirect_->clear();
        }
        plain.setForwardOnly(true);
        plain.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ok = plain.exec(sql);
    } else {
        refuseNul(params);
        query = &prepared(sql);
        for (int i = 0; i < params.size(); ++i)
            query->bindValue(i, toBindable(params[i]));
        ok = query->exec();
    }
    QSqlQuery& q = *query;
    if (!ok) {
        const QSqlError error = q.lastError();
        q.finish();
        failStatement(error, sql);
    }
    Result result;
    if (q.isSelect()) {
        std::shared_ptr<const ResultFields> fields;
        while (q.next()) {
            if (!wantRows && !result.rows.empty())
                continue;
            if (!fields)
                fields = std::make_shared<const ResultFields>(q.record());
            QVariantList values;
            values.reserve(fields->count());
            for (int i = 0; i < fields->count(); ++i)
                values << q.value(i);
            result.rows.emplace_back(fields, std::move(values));
        }
    }
    result.affected = q.numRowsAffected();
    q.finish();
    return result;
}

void Db::failStatement(const QSqlError& error, const QString& sql) const
{
    if (!dialect_.isSqlite() && isConnectionLoss(db_, error))
        throw ConnectionLoss{error.text()};
    failCoded(error.nativeErrorCode(), error.text(), sql);
}

void Db::failCoded(const QString& code, const QString& text, const QString& sql) const
{
    if (readOnly_ && code == QLatin1String("8")) // SQLITE_READONLY
        throw Error(QStringLiteral("数据库文件是只读的，不能修改：%1").arg(spec_.file), QStringLiteral("提示"), text);
    if (isLockWait(code))
        throw Error(QStringLiteral("另一台工作站正在修改这些数据，请稍后再试。"), QStringLiteral("提示"),
                    text + QLatin1Char('\n') + sql);
    if (isKeyTakenMeanwhile(code))
        throw Error(QStringLiteral("另一台工作站同时写入了编号相同的数据，本次操作没有完成，也没有留下任何修改；"
                                   "请稍后重做。"),
                    QStringLiteral("提示"), text + QLatin1Char('\n') + sql);
    fail(text, sql);
}

QSqlQuery& Db::prepared(const QString& sql)
{
    auto it = prepared_.find(sql);
    if (it != prepared_.end())
        return **it;
    // Full: one statement makes room (whichever the hash yields first, a
    // random pick), so the statements in steady use stay prepared.
    if (prepared_.size() >= 200)
        prepared_.erase(prepared_.begin());
    auto q = std::make_shared<QSqlQuery>(db_);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q->prepare(sql))
        failStatement(q->lastError(), sql);
    return *prepared_.insert(sql, q).value();
}

void Db::failLost(const QString& serverText) const
{
    throw Error(QStringLiteral("与数据库服务器的连接中断了（%1）。本次操作没有完成，也没有留下任何修改；"
                               "服务器恢复后重做即可。")
                    .arg(spec_.describe()),
                QStringLiteral("数据库服务器连接中断"), serverText);
}

void Db::failUnanswered(const QString& serverText) const
{
    throw Error(QStringLiteral("数据库服务器在 %1 秒内没有回应（%2）。本次操作没有完成，也没有留下任何修改；"
                               "服务器恢复后重做即可。")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(readWatchdog_->bound()).count())
                    .arg(spec_.describe()),
                QStringLiteral("数据库服务器连接中断"), serverText);
}

int Db::serverSocket() const
{
    pg_conn* connection = pgConnection(db_);
    return connection ? libPq().socket(connection) : -1;
}

void Db::boundReads(std::chrono::milliseconds bound)
{
    readWatchdog_.reset();
    if (!dialect_.isSqlite() && bound.count() > 0)
        readWatchdog_ = std::make_unique<ReadWatchdog>(bound);
}

void Db::setUpServerSession()
{
    QSqlQuery q(db_);
    // Waits for another workstation's lock end as SQLite's busy timeout does.
    // Transactions open at their first write (openPendingTransaction), which
    // is sound under read committed only, whatever the server's default.
    for (const char* setting : {"SET client_min_messages TO warning", "SET lock_timeout TO '30s'",
                                "SET default_transaction_isolation TO 'read committed'"})
        if (!q.exec(QLatin1String(setting)))
            fail(q.lastError().text(), QLatin1String(setting));
}

bool Db::tryReconnect(QString* serverText)
{
    // What was prepared lived on the old connection.
    prepared_.clear();
    if (pgDirect_)
        pgDirect_->forget();
    db_.close();
    if (!db_.open()) {
        *serverText = db_.lastError().text();
        return false;
    }
    try {
        setUpServerSession();
    } catch (const Error& e) {
        *serverText = e.message();
        db_.close();
        return false;
    }
    lost_ = false;
    return true;
}

bool Db::tryReconnect()
{
    // A transaction the break cut is still being unwound: statements of it
    // must fail, not run on a new connection one by one.
    if (serverTransactionOpen())
        return false;
    QString ignored;
    return tryReconnect(&ignored);
}

void Db::reconnect()
{
    if (serverTransactionOpen())
        failLost(QString());
    QString serverText;
    QElapsedTimer spent;
    spent.start();
    for (const int waitMs : kReconnectWaitsMs) {
        if (spent.elapsed() + waitMs > kReconnectBudgetMs)
            break;
        QThread::msleep(static_cast<unsigned long>(waitMs));
        if (tryReconnect(&serverText))
            return;
    }
    lost_ = true;
    const QString problem = serverProblem(serverText);
    throw Error(QStringLiteral("无法连接数据库服务器（%1）。%2本次操作没有完成，服务器恢复后重做即可。")
                    .arg(spec_.describe(),
                         problem.isEmpty() ? QStringLiteral("请检查网络和服务器是否已经启动。") : problem),
                QStringLiteral("数据库服务器连接中断"), serverText);
}

void Db::fail(const QString& serverText, const QString& sql) const
{
    throw Error(messages::statementFailed(serverText),
                QStringLiteral("提示"), sql);
}

Rows Db::query(const QString& sql, const Params& params)
{
    return run(sql, params, true).rows;
}

Row Db::first(const QString& sql, const Params& params)
{
    Result r = run(sql, params, false);
    return r.rows.empty() ? Row() : r.rows.front();
}

bool Db::exists(const QString& sql, const Params& params)
{
    return !run(sql, params, false).rows.empty();
}

QVariant Db::scalar(const QString& sql, const Params& params)
{
    Result r = run(sql, params, false);
    if (r.rows.empty() || r.rows.front().count() == 0)
        return {};
    return r.rows.front().value(0);
}

int Db::exec(const QString& sql, const Params& params)
{
    if (liteDirect_ && !params.isEmpty())
        return runDirect(sql, params, nullptr, false);
    return run(sql, params, false).affected;
}

int Db::runDirect(const QString& sql, const Params& params, Rows* rows, bool allRows,
                  const std::function<void(const RowCursor&)>* each)
{
    refuseNul(params);
    // Most statements bind only values already in their stored form: no copy then.
    Params converted;
    const bool stored = std::all_of(params.cbegin(), params.cend(), hasStoredForm);
    if (!stored) {
        converted.reserve(params.size());
        for (const QVariant& v : params)
            converted << toBindable(v);
    }
    const Params& values = stored ? params : converted;
    if (liteDirect_) {
        const SqliteDirect::Outcome outcome
            = each ? liteDirect_->each(sql, values, [each](sqlite3_stmt* statement) { (*each)(LiteCursor(statement)); })
                   : liteDirect_->exec(sql, values, rows, allRows);
        if (outcome.code != 0)
            failCoded(QString::number(outcome.code), outcome.text, sql);
        return outcome.affected;
    }
    const PgDirect::Outcome outcome = each ? pgDirect_->exec(sql, values,
                                                             [each](const PGresult* result) {
                                                                 const int count = libPq().ntuples(result);
                                                                 for (int r = 0; r < count; ++r)
                                                                     (*each)(PgCursor(result, r));
                                                             })
                                           : pgDirect_->exec(sql, values, rows, allRows);
    if (outcome.connectionBroken || outcome.code.startsWith(QLatin1String("57P0"))
        || outcome.code.startsWith(QLatin1String("08")))
        throw ConnectionLoss{outcome.text};
    if (!outcome.code.isEmpty())
        failCoded(outcome.code, outcome.text, sql);
    return outcome.affected;
}

namespace {

QString oneSelectOnly()
{
    return QStringLiteral("查询语句只能是一条SELECT语句。");
}

} // namespace

Rows Db::searchOnServer(const QString& sql)
{
    PgOutcome outcome = runSingleStatement(db_, sql);
    switch (outcome.end) {
    case PgEnd::Rows:
        return std::move(outcome.rows);
    case PgEnd::SeveralStatements:
        throw Error(oneSelectOnly(), QStringLiteral("提示"), sql);
    case PgEnd::Cancelled:
        throw Error(QStringLiteral("查询超时，请缩小查询条件。"), QStringLiteral("提示"), sql);
    case PgEnd::Failed:
        break;
    }
    fail(outcome.serverText, sql);
}

Rows Db::queryReadOnly(const QString& sql, std::chrono::milliseconds timeout)
{
    const QString text = sql.trimmed();
    static const QRegularExpression select(QStringLiteral("^\\(*\\s*(SELECT|WITH)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const std::optional<QString> statement = soleStatement(text);
    if (!select.match(text).hasMatch() || !statement)
        throw Error(oneSelectOnly(), QStringLiteral("提示"), text);
    if (depth_ > 0)
        throw Error(QStringLiteral("查询不能在事务中执行。"), QStringLiteral("提示"), text);
    // SQLite switches the connection to read-only, and its prepare refuses a
    // second statement. The server runs the text in a read-only transaction
    // that is always rolled back, under a time limit, through a protocol that
    // takes one command only: the splitter above just words the refusal.
    const bool lite = dialect_.isSqlite();
    exec(lite ? QStringLiteral("PRAGMA query_only=ON") : QStringLiteral("BEGIN READ ONLY"));
    const QString leaveSql = lite ? QStringLiteral("PRAGMA query_only=OFF") : QStringLiteral("ROLLBACK");
    // A broken connection took the read-only transaction with it.
    const auto leave = [&] {
        if (!lost_)
            exec(leaveSql);
    };
    try {
        Rows rows;
        if (lite) {
            rows = query(*statement);
        } else {
            exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(timeout.count()));
            rows = searchOnServer(*statement);
        }
        leave();
        return rows;
    } catch (...) {
        leave();
        throw;
    }
}

void Db::begin()
{
    if (depth_ > 0) {
        ++depth_;
        return;
    }
    rollbackOnly_ = false;
    if (!dialect_.isSqlite()) {
        depth_ = 1;
        beginPending_ = true;
        return;
    }
    // SQLite takes the write lock at once, so two writers never meet halfway.
    exec(dialect_.beginStatement());
    depth_ = 1;
}

void Db::commit()
{
    if (--depth_ > 0)
        return;
    // Whoever caught the failure and went on cannot commit what the server
    // already threw away.
    if (lost_)
        failLost(QString());
    const bool opened = !std::exchange(beginPending_, false);
    if (rollbackOnly_) {
        if (opened)
            exec(QStringLiteral("ROLLBACK"));
        throw Error(QStringLiteral("操作未能完成，所有修改已撤销。"));
    }
    if (!opened)
        return;
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            if (!lost_)
                exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

void Db::rollback()
{
    if (--depth_ > 0) {
        rollbackOnly_ = true;
        return;
    }
    rollbackOnly_ = false;
    // Nothing was sent, or the server ended a transaction whose connection
    // broke.
    if (std::exchange(beginPending_, false) || lost_)
        return;
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // Nothing more can be done; the server drops the transaction itself.
    }
}

Transaction::Transaction(Db& db) : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    done_ = true;
    db_.commit();
}

} // namespace velmora
