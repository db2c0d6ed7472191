/*
 * Shared machinery for the fault tests. Tally counts passes and prints each violation as it
 * occurs. Scratch creates, snapshots, restores and drops scratch databases, either as SQLite files
 * or as PostgreSQL databases, chosen by VELMORA_TEST_BACKEND. fingerprint hashes every table's
 * rows so two states can be compared table by table. startCli, finish and runCli run velmora-cli
 * as a child process against a scratch database. prepareBaseMeet builds the meet the tests restore
 * their copies from. On PostgreSQL, snapshot must run on the base before its first restore,
 * because later restores refill tables from the snapshot schema the copy inherited.
 */
#include "FaultSuite.h"
#include "SyntheticMeet.h"
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/data/Schema.h"
#include "core/database/Migrations.h"
#include "core/results/ComponentResultEntry.h"
#include "core/results/ResultEntry.h"
#include "support/MeetBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace velmora::faults {

void say(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Tally::fail(const QString& check, const QString& why)
{
    // A violation is counted, kept for the summary and printed at once.
    ++failed_;
    const QString line = QStringLiteral("%1: %2").arg(check, why);
    failures_ << line;
    say(QStringLiteral("VIOLATION %1").arg(line));
}

bool Tally::expect(bool ok, const QString& check, const QString& why)
{
    if (ok)
        pass();
    else
        fail(check, why);
    // Returning the verdict lets callers skip follow-up work that depends on the check passing.
    return ok;
}

// --- scratch databases ---------------------------------------------------

Scratch::Scratch()
{
    // Any value other than "pg" selects SQLite. On PostgreSQL, admin_ keeps one connection to the
    // server for CREATE, DROP and the session polling in settle.
    pg_ = qEnvironmentVariable("VELMORA_TEST_BACKEND") == QLatin1String("pg");
    QDir().mkpath(home());
    if (pg_) {
        server_ = ConnectionTarget::parse(qEnvironmentVariable("VELMORA_TEST_PG"));
        admin_ = std::make_unique<Db>(server_);
    }
}

Scratch::~Scratch() = default;

QString Scratch::pgName(const QString& name) const
{
    // Lowercased because PostgreSQL folds unquoted identifiers to lower case, and the name is used
    // unquoted in CREATE and DROP.
    return QStringLiteral("velmora_faults_%1").arg(name.toLower());
}

QString Scratch::argument(const QString& name) const
{
    // SQLite databases are files in the scratch directory. PostgreSQL gets a URL with an optional
    // user and the prefixed database name.
    if (!pg_)
        return dir_.path() + QStringLiteral("/%1.db").arg(name);
    QString url = QStringLiteral("postgresql://");
    if (!server_.user.isEmpty())
        url += server_.user + QLatin1Char('@');
    return url + QStringLiteral("%1:%2/%3").arg(server_.host).arg(server_.port).arg(pgName(name));
}

std::unique_ptr<Db> Scratch::open(const QString& name) const
{
    return std::make_unique<Db>(ConnectionTarget::parse(argument(name)));
}

void Scratch::drop(const QString& name)
{
    // Forgetting the name makes the next restore do a full copy instead of a refill from the
    // snapshot.
    copied_.remove(name);
    if (pg_) {
        // WITH (FORCE) ends any sessions still on the database so the drop does not fail.
        admin_->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgName(name)));
        return;
    }
    const QString file = argument(name);
    // The WAL, shared-memory and journal files go too, so none is left beside a new file of the
    // same name.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                  QStringLiteral("-journal")})
        QFile::remove(file + suffix);
}

QString Scratch::create(const QString& name)
{
    drop(name);
    if (pg_)
        admin_->exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                         .arg(pgName(name)));
    Db db(ConnectionTarget::parse(argument(name)), Db::OpenMode::CreateIfMissing);
    initializeDatabase(db, InitialDictionary::Empty);
    return argument(name);
}

namespace {
const QString kSnapshotSchema = QStringLiteral("velmora_snapshot");
}

void Scratch::snapshot(const QString& base)
{
    if (!pg_)
        return;
    // Copies every schema table into a separate schema inside the base, in one transaction. Copies
    // later made from this base by template carry that schema with them.
    auto db = open(base);
    Transaction tx(*db);
    db->exec(QStringLiteral("CREATE SCHEMA %1").arg(kSnapshotSchema));
    for (const TableDef& t : schemaTables())
        db->exec(QStringLiteral("CREATE TABLE %1.%2 AS TABLE public.%2").arg(kSnapshotSchema, t.name));
    tx.commit();
}

QString Scratch::restore(const QString& name, const std::optional<QStringList>& changed,
                         const QString& base)
{
    // The first restore of a name, and every restore on SQLite, makes a whole copy of the base.
    if (!pg_ || !copied_.contains(name)) {
        drop(name);
        if (pg_) {
            // PostgreSQL refuses to use a template that has other sessions, so the base must be
            // idle first.
            settle(base);
            admin_->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(pgName(name), pgName(base)));
            copied_.insert(name);
            return argument(name);
        }
        const QString source = argument(base);
        const QString target = argument(name);
        // Copies the main file and, if present, the WAL, so writes not yet checkpointed come
        // along. QFile::copy does not overwrite, which drop has already made unnecessary.
        for (const QString& suffix : {QString(), QStringLiteral("-wal")})
            if (QFile::exists(source + suffix) && !QFile::copy(source + suffix, target + suffix))
                throw Error(QStringLiteral("cannot copy %1").arg(source + suffix));
        return target;
    }
    // Later restores on PostgreSQL refill the existing copy from its inherited snapshot schema
    // instead of recreating it. Only tables in public are considered, so the snapshot tables
    // themselves are untouched.
    settle(name);
    auto db = open(name);
    QStringList tables;
    for (const TableDef& t : schemaTables())
        tables << QStringLiteral("public.") + t.name;
    // Tables a hostile text may have created go as well.
    for (const Row& r : db->query(QStringLiteral("SELECT relname FROM pg_class WHERE relkind='r' AND "
                                                 "relnamespace='public'::regnamespace")))
        if (!tables.contains(QStringLiteral("public.") + r.value(0).toString(), Qt::CaseInsensitive))
            db->exec(QStringLiteral("DROP TABLE public.\"%1\" CASCADE").arg(r.value(0).toString()));
    // All refills happen in one transaction, so the copy reverts completely or not at all.
    Transaction tx(*db);
    // DELETE rather than TRUNCATE: these tables are small, and TRUNCATE makes
    // new files for each.
    for (const TableDef& t : schemaTables()) {
        // With changed given, only the listed tables are refilled; with it unset, every schema
        // table is.
        if (changed && !changed->contains(t.name))
            continue;
        db->exec(QStringLiteral("DELETE FROM public.%1").arg(t.name));
        db->exec(QStringLiteral("INSERT INTO public.%2 SELECT * FROM %1.%2").arg(kSnapshotSchema, t.name));
    }
    tx.commit();
    return argument(name);
}

void Scratch::settle(const QString& name)
{
    if (!pg_)
        return;
    QElapsedTimer t;
    t.start();
    // Polls every 5 ms and gives up with an Error after 20 s.
    while (admin_->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname=?"),
                          {pgName(name)})
               .toInt()
           > 0) {
        if (t.elapsed() > 20000)
            throw Error(QStringLiteral("sessions on %1 did not end within 20 s").arg(pgName(name)));
        QThread::msleep(5);
    }
}

// --- fingerprints --------------------------------------------------------

namespace {

QString cell(const QVariant& v)
{
    // Writes NULL as \N so it differs from an empty text. Doubles use 15 significant digits so
    // both backends render the same stored value alike.
    if (v.isNull())
        return QStringLiteral("\\N");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

// The result reads as "rows:first 12 hex digits of SHA-1", for example "240:…". differingTables
// splits on ':' to report the row counts.
QByteArray digest(const QStringList& lines)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& l : lines) {
        h.addData(l.toUtf8());
        h.addData(QByteArrayView("\n"));
    }
    return QByteArray::number(lines.size()) + ':' + h.result().toHex().left(12);
}

} // namespace

Fingerprint fingerprint(Db& db, const QStringList& leftOut)
{
    // leftOut holds "Table.Column" names, whose columns are excluded from the hash. Cells are
    // joined with the 0x1f separator so a comma or space inside text cannot merge two cells.
    Fingerprint fp;
    for (const TableDef& t : schemaTables()) {
        QStringList columns;
        for (const ColumnDef& c : t.columns)
            if (!leftOut.contains(t.name + QLatin1Char('.') + c.name))
                columns << c.name;
        QStringList lines;
        for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), t.name))) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << cell(r.value(i));
            lines << cells.join(QChar(0x1f));
        }
        // Rows read in whatever order the backend gives; sorting makes the
        // hash independent of it, the multiset of rows is what counts.
        std::sort(lines.begin(), lines.end());
        fp.insert(t.name, digest(lines));
    }
    // The "#tables" entry lists the objects the catalogue reports, lowercased. Tables or views
    // created or removed therefore change the fingerprint even when no row of a schema table did.
    const QString catalogue = db.backend() == Backend::Sqlite
        ? QStringLiteral("SELECT type || ':' || name FROM sqlite_master ORDER BY 1")
        : QStringLiteral("SELECT relkind::text || ':' || relname FROM pg_class WHERE relkind IN ('r','v') "
                         "AND relnamespace=current_schema()::regnamespace ORDER BY 1");
    QStringList names;
    for (const Row& r : db.query(catalogue))
        names << r.value(0).toString().toLower();
    fp.insert(QStringLiteral("#tables"), names.join(QLatin1Char(',')).toUtf8());
    return fp;
}

QStringList changedTables(const Fingerprint& a, const Fingerprint& b)
{
    // Walks only a's keys. The result suits restore's changed list: the tables to refill to get
    // from one state back to the other.
    QStringList names;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value())
            names << it.key();
    return names;
}

QStringList differingTables(const Fingerprint& a, const Fingerprint& b)
{
    QStringList names;
    // Walks the union of both key sets in sorted order. A table present on one side only compares
    // against an empty value. Table entries read like "Player(240→241 rows)", and "#" entries by
    // name alone.
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end());
    for (const QString& k : keys)
        if (a.value(k) != b.value(k)) {
            if (k.startsWith(QLatin1Char('#')))
                names << k;
            else
                names << QStringLiteral("%1(%2→%3 rows)")
                             .arg(k, a.value(k).split(':').value(0), b.value(k).split(':').value(0));
        }
    return names;
}

// --- velmora-cli ---------------------------------------------------------

QString cliPath()
{
    // The path is fixed at build time by the VELMORA_CLI_PATH macro.
    return QStringLiteral(VELMORA_CLI_PATH);
}

void startCli(QProcess& p, const Scratch& scratch, const QString& db, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // VELMORA_HOME points the CLI at the scratch home, keeping its files out of the user's own.
    // --db goes before the command's own arguments.
    env.insert(QStringLiteral("VELMORA_HOME"), scratch.home());
    p.setProcessEnvironment(env);
    p.start(cliPath(), QStringList{QStringLiteral("--db"), scratch.argument(db)} + args);
}

CliResult finish(QProcess& p, int timeoutMs)
{
    CliResult r;
    // On timeout the process is killed and given up to 10 s to exit. A timeout or abnormal exit
    // reports code -1, so it never reads as success.
    if (!p.waitForFinished(timeoutMs)) {
        r.timedOut = true;
        p.kill();
        p.waitForFinished(10000);
    }
    r.code = r.timedOut || p.exitStatus() != QProcess::NormalExit ? -1 : p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

CliResult runCli(const Scratch& scratch, const QString& db, const QStringList& args, int timeoutMs)
{
    // ms covers start-up as well as the run itself.
    QElapsedTimer t;
    t.start();
    QProcess p;
    startCli(p, scratch, db, args);
    CliResult r = finish(p, timeoutMs);
    r.ms = t.elapsed();
    return r;
}

QString joinKeys(const QList<int>& keys)
{
    QStringList s;
    for (const int k : keys)
        s << QString::number(k);
    return s.join(QLatin1Char(','));
}

// --- the prepared meet ---------------------------------------------------

namespace {

// A valid mark for the synthetic meet's event kinds (100米, 800米, 跳远, 铅球
// in turn), varied by n.
QString markFor(int kindIndex, int n)
{
    // a ranges from 0 to 6 and b from 0 to 99, zero-padded. For n = 10: a = 3 and b = 70, giving
    // "14.70", "02:19.70", "04.70" or "11.70" for kinds 0 to 3.
    const int a = n % 7, b = (n * 37) % 100;
    switch (kindIndex % 4) {
    case 0:
        return QStringLiteral("%1.%2").arg(11 + a).arg(b, 2, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("02:%1.%2").arg(10 + a * 3).arg(b, 2, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("0%1.%2").arg(4 + a % 3).arg(b, 2, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("%1.%2").arg(8 + a).arg(b, 2, 10, QLatin1Char('0'));
    }
}

int firstKey(const CliResult& r)
{
    // The first output line as a number, or 0 if it is not one.
    return r.out.section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

} // namespace

BaseMeet prepareBaseMeet(Scratch& scratch, const QString& name, Tally& tally)
{
    scratch.create(name);
    BaseMeet m;
    // A failed setup command is counted as a "setup" violation but does not stop the build. Its
    // result is still returned, so firstKey on it yields 0.
    auto setupCli = [&](const QStringList& args) {
        const CliResult r = runCli(scratch, name, args);
        if (r.code != 0)
            tally.fail(QStringLiteral("setup"), QStringLiteral("velmora-cli %1 exited %2: %3")
                                                    .arg(args.join(QLatin1Char(' ')))
                                                    .arg(r.code)
                                                    .arg(r.err.trimmed()));
        return r;
    };
    {
        auto db = scratch.open(name);
        const SyntheticMeet s = generateSyntheticMeet(*db, MeetSize{12, 240, 16, 480});
        m.meet = s.gameId;
        m.unit = s.firstUnitId;
        for (const Row& r : db->query(QStringLiteral("SELECT GameItemsID FROM GameItems WHERE GameID=? "
                                                     "ORDER BY GameItemsID"),
                                      {m.meet}))
            m.events << r.toInt(QStringLiteral("GameItemsID"));
        for (const Row& r : db->query(QStringLiteral("SELECT PlayerID FROM Player WHERE GameID=? "
                                                     "ORDER BY PlayerID"),
                                      {m.meet}))
            m.athletes << r.toInt(QStringLiteral("PlayerID"));
        // Marks for every entry, so ranking and awarding have work to do.
        for (int e = 0; e < m.events.size(); ++e) {
            QList<ResultDraft> marks;
            for (const Row& r : db->query(
                     QStringLiteral("SELECT GameUnitID FROM GameUnit WHERE ItemID=? ORDER BY GameUnitID"),
                     {m.events[e]})) {
                const int id = r.toInt(QStringLiteral("GameUnitID"));
                marks.append({.entryId = id, .mark = markFor(e, id)});
            }
            saveResults(*db, m.events[e], marks);
        }

        test::MeetBuilder build(*db);
        m.otherMeet = build.meet({.name = QStringLiteral("第二届运动会"),
                                  .from = QDateTime(QDate(2026, 6, 1), QTime(8, 0)),
                                  .to = QDateTime(QDate(2026, 6, 2), QTime(18, 0))});
        // Two combined events of two components each, twelve entrants.
        for (int c = 0; c < 2; ++c) {
            // Two combined events, each with a 100 m and a shot-put component. Entrants are the
            // even-indexed athletes 0, 2, …, 22, spread over units m.unit + 0, 2, …, 10, each unit
            // used twice.
            const int event = build.event({.meet = m.meet, .item = QStringLiteral("男子两项全能"),
                                           .recordUnit = QStringLiteral("(分数)"), .combined = true,
                                           .orderIndex = 900 + c});
            int order = 0;
            for (const auto& [item, unitName, key] :
                 {std::tuple{"男子100米", "秒.毫秒", 1}, std::tuple{"男子铅球", "米", 10}})
                db->exec(QStringLiteral("INSERT INTO GameAlmightinessItems(GameAlmightinessItemsID, "
                                        "GameItemsID, PlayItem, RecordUnit, MaskString, DefaultValue, "
                                        "Kind, PlayItemKey, OrderIndex) "
                                        "VALUES(?,?,?,?,'!90.00;1;_','00.00','径赛',?,?)"),
                         {Ids::allocate(*db, QLatin1Char('G')), event, QString::fromUtf8(item),
                          QString::fromUtf8(unitName), key, ++order});
            for (int a = 0; a < 12; ++a)
                build.entry({.meet = m.meet, .event = event, .unit = m.unit + (a * 2) % 12,
                             .player = m.athletes[a * 2],
                             .name = QStringLiteral("运动员%1").arg(a * 2 + 1)});
            (c == 0 ? m.combinedEvent : m.combinedUnscored) = event;
        }
    }
    // Fixed roles for the other tests: events 0, 2, 3, 5 and 6.
    m.drawEvent = m.events[0];
    m.rankEvent = m.events[2];
    m.awardEvent = m.events[3];
    m.entryEvent = m.events[5];
    m.pointsEvent = m.events[6];

    // Components are generated by the CLI, then each gets the mark "1d.50" with d = id % 9; id 23
    // gives "15.50". Only combinedEvent is scored afterwards.
    for (const int c : {m.combinedEvent, m.combinedUnscored}) {
        setupCli({QStringLiteral("combined"), QStringLiteral("generate"), QStringLiteral("--event"),
                  QString::number(c)});
        auto db = scratch.open(name);
        QList<ComponentResultDraft> marks;
        for (const Row& r : db->query(QStringLiteral("SELECT GameUnitAlmightinessID FROM GameUnitAlmightiness "
                                                     "WHERE ItemID=? ORDER BY GameUnitAlmightinessID"),
                                      {c})) {
            const int id = r.toInt(QStringLiteral("GameUnitAlmightinessID"));
            marks.append({.componentId = id, .mark = QStringLiteral("1%1.50").arg(id % 9)});
        }
        saveComponentResults(*db, c, marks);
    }
    // The first combined event is scored, so its total has points to add.
    setupCli({QStringLiteral("combined"), QStringLiteral("score"), QStringLiteral("--event"),
              QString::number(m.combinedEvent)});

    // The award event gets points and places here, so awarding it has work to do.
    setupCli({QStringLiteral("points"), QStringLiteral("default"), QStringLiteral("--event"),
              QString::number(m.awardEvent)});
    setupCli({QStringLiteral("rank"), QStringLiteral("--event"), QString::number(m.awardEvent)});

    const struct {
        const char* kind;
        const char* item;
        const char* unit;
    } dictionaryEvents[] = {{"径赛", "60米", "秒.毫秒"},     {"径赛", "200米", "秒.毫秒"},
                            {"径赛", "1500米", "分:秒.毫秒"}, {"田赛", "跳高", "米"},
                            {"田赛", "三级跳远", "米"},      {"田赛", "标枪", "米"}};
    // Six kinds times two sexes add twelve dictionary keys, in this order. The first eight serve
    // as record sources below.
    for (const auto& d : dictionaryEvents)
        for (const char* sex : {"男子", "女子"})
            m.dictionary << firstKey(setupCli(
                {QStringLiteral("dictionary"), QStringLiteral("add"), QStringLiteral("--kind"),
                 QString::fromUtf8(d.kind), QStringLiteral("--age-group"), QStringLiteral("乙组"),
                 QStringLiteral("--sex"), QString::fromUtf8(sex), QStringLiteral("--name"),
                 QString::fromUtf8(d.item), QStringLiteral("--unit"), QString::fromUtf8(d.unit)}));

    m.session = firstKey(setupCli({QStringLiteral("session"), QStringLiteral("add"), QStringLiteral("--meet"),
                                   QString::number(m.meet), QStringLiteral("--name"), QStringLiteral("第一场"),
                                   QStringLiteral("--start"), QStringLiteral("2026-05-04 08:00")}));
    m.otherSession = firstKey(setupCli({QStringLiteral("session"), QStringLiteral("add"),
                                        QStringLiteral("--meet"), QString::number(m.meet),
                                        QStringLiteral("--name"), QStringLiteral("第二场"),
                                        QStringLiteral("--start"), QStringLiteral("2026-05-05 08:00")}));
    // Events 8 and 9 start in the first session; runConcurrency counts these two. Events 10 to 15
    // are left unscheduled for the append tests.
    for (const int e : {m.events[8], m.events[9]})
        setupCli({QStringLiteral("session"), QStringLiteral("append"), QStringLiteral("--session"),
                  QString::number(m.session), QStringLiteral("--event"), QString::number(e)});
    for (int i = 10; i < 16; ++i)
        m.unscheduled << m.events[i];

    auto db = scratch.open(name);
    // Broken records on eight events, each from its own dictionary event.
    for (int i = 0; i < 8; ++i) {
        const int event = m.events[i];
        const int holder = db->scalar(QStringLiteral("SELECT MIN(GameUnitID) FROM GameUnit WHERE ItemID=?"),
                                      {event})
                               .toInt();
        db->exec(QStringLiteral("UPDATE GameItems SET OldItemID=?, NewRecord=1, GameUnitID=? WHERE GameItemsID=?"),
                 {m.dictionary[i], holder, event});
    }
    // The lowest-keyed athlete of the meet with the entry event's sex who is not yet entered in
    // it.
    m.freeAthlete = db->scalar(QStringLiteral("SELECT MIN(PlayerID) FROM Player p WHERE GameID=? AND Sex=? AND "
                                              "NOT EXISTS(SELECT 1 FROM GameUnit u WHERE u.PlayerID=p.PlayerID "
                                              "AND u.ItemID=?)"),
                               {m.meet,
                                db->scalar(QStringLiteral("SELECT Sex FROM GameItems WHERE GameItemsID=?"),
                                           {m.entryEvent}),
                                m.entryEvent})
                        .toInt();
    return m;
}

} // namespace velmora::faults
