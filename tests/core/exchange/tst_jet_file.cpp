// Reading the entry databases an online-entry site returns: the six tables
// come back with typed values, a database password does not matter, long
// tables span many pages, and a damaged or incomplete file is refused by
// name instead of crashing or reading half of it.
#include "core/Error.h"
#include "core/exchange/JetFile.h"
#include "support/JetReaders.h"
#include "support/JetWriter.h"
#include "support/ReceivedEntryFile.h"
#include "support/Refusal.h"
#include "support/ToolRun.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString EntryPassword = QStringLiteral("B1F74D12F6AB6F8C");
constexpr int PageSize = 4096;

QVariant none()
{
    return QVariant();
}

QDateTime at(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// A small meet as the site returns it: Chinese names, empty cells of every
// kind, both answers of every yes/no column.
std::vector<JetTable> sampleTables()
{
    // Only rows are filled in here, so column order and types come from receivedEntryTables; each
    // row lists its cells by position and needs at least one cell per column, since expectedRows
    // indexes every column of every row.
    std::vector<JetTable> tables = receivedEntryTables();
    tableNamed(tables, "Game").rows = {
        {1, "2026年全区中小学田径运动会", at(2026, 4, 18, 8, 0), at(2026, 4, 19, 17, 30), 2, 1}};
    // The three items put a filled text, a null and an empty string into the same columns, so
    // expected() must map both the null and "" to null while the filled cells stay QString.
    tableNamed(tables, "GameItems").rows = {
        {11, 1, "田赛", "小学男子甲组", "跳远", "男", false, false, "米", "1", "!90.00;1;_", "00.00"},
        {12, 1, "径赛", "小学女子甲组", "4×100米接力", "女", true, false, none(), "0", none(), none()},
        {13, 1, "全能", "初中男子组", "三项全能", "男", false, true, "(分数)", "1", "", "0000.00"}};
    // The second unit leaves two cells null, including an integer one, which expected() turns into
    // "null" rather than "qlonglong:0".
    tableNamed(tables, "GameUnit").rows = {{101, 1, 7, 1001, 11, "实验小学", "5.12"},
                                           {102, 1, 8, none(), 12, "第二中学", none()}};
    // The second player leaves the date, the two number-like texts and the last text null, and
    // sets the yes/no cell false, so both answers of that column are checked.
    tableNamed(tables, "Player").rows = {
        {1001, 1, 7, "0701", "张伟", "男", "2014-03-05", "140", "35", true, "小学男子甲组"},
        {1002, 1, 8, "0802", "李娜", "女", none(), none(), none(), false, none()}};
    tableNamed(tables, "School").rows = {
        {7, "07", "北京市海淀区实验小学", "实验小学", "王校长", "刘老师", "010-6255 1234", "教练：陈刚"},
        {8, "08", "第二中学", "二中", none(), none(), none(), none()}};
    tableNamed(tables, "GameUnitPlayer").rows = {{5001, 102, 1002, "李娜"}};
    return tables;
}

// Fills only the Player table with count generated rows; every other table keeps its columns and
// no rows. For i = 7 the code is "0007", the name is "选手7号", the sex is "男", and the yes/no is
// false; the empty string cell is expected back as null.
std::vector<JetTable> playerTables(int count)
{
    std::vector<JetTable> tables = receivedEntryTables();
    JetTable& players = tableNamed(tables, "Player");
    for (int i = 1; i <= count; ++i)
        players.rows.push_back({i, 1, i % 40, QString::number(i).rightJustified(4, '0'),
                                QStringLiteral("选手%1号").arg(i), i % 2 ? "男" : "女", none(), "", none(),
                                i % 3 == 0, "小学男子甲组"});
    return tables;
}

// Names in definition order; they serve both as the expected column list and as the order asked of
// the reader, so expected and read rows line up cell by cell.
QStringList columnNames(const JetTable& table)
{
    QStringList names;
    for (const JetColumn& column : table.columns)
        names << column.name;
    return names;
}

// A value with its type, so that 1 and "1" or null and "" differ.
QString described(const QVariant& value)
{
    // Null is tested first, so an empty QVariant prints as "null" and never as a type name with
    // empty text.
    if (value.isNull())
        return QStringLiteral("null");
    // Date-times go through ISO format so the text does not depend on locale; at(2026, 4, 18, 8,
    // 0) gives "QDateTime:2026-04-18T08:00:00". The type name prefix keeps qlonglong 1
    // ("qlonglong:1") apart from the text "1" ("QString:1").
    const QString text = value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODate)
                                                                 : value.toString();
    return QString::fromLatin1(value.metaType().name()) + QLatin1Char(':') + text;
}

// What the reader must give for a written cell: whole numbers as
// qlonglong, an empty text as null, an empty yes/no as No.
QString expected(const JetColumn& column, const QVariant& written)
{
    switch (column.type) {
    // A null yes/no expects false, so a written none() in a YesNo column reads back as
    // "bool:false".
    case JetType::YesNo: return described(QVariant(!written.isNull() && written.toBool()));
    case JetType::LongInteger:
        // Written ints are widened through toLongLong, so a written 1001 expects "qlonglong:1001";
        // null stays "null".
        return written.isNull() ? described(none()) : described(QVariant(written.toLongLong()));
    case JetType::DateTime: return described(written.toDateTime());
    // Every other type is compared as text: both none() and "" expect "null", and "1" expects
    // "QString:1", not a number.
    default: return written.toString().isEmpty() ? described(none()) : described(written.toString());
    }
}

// Produces one '|'-joined line per row in column order, the same shape readRows builds, so a whole
// table compares in one QCOMPARE and a mismatch shows the row.
QStringList expectedRows(const JetTable& table)
{
    QStringList rows;
    for (const QVariantList& row : table.rows) {
        QStringList cells;
        for (size_t c = 0; c < table.columns.size(); ++c)
            cells << expected(table.columns[c], row[qsizetype(c)]);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Asks the reader for exactly the listed columns in that order and prints each cell with its type,
// so a wrong type fails even when the text matches.
QStringList readRows(const JetFile& file, const QString& table, const QStringList& columns)
{
    QStringList rows;
    for (const QVariantList& row : file.rows(table, columns)) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << described(value);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A cell as mdb-export writes it with the options used below; like the
// reader, it takes an empty text for null.
QString exported(const JetColumn& column, const QVariant& written)
{
    // Yes/no becomes "1" or "0", date-times are written to the second with a space, and null or
    // empty text becomes "NULL"; these strings are compared against the lines mdbExport returns.
    switch (column.type) {
    case JetType::YesNo: return !written.isNull() && written.toBool() ? "1" : "0";
    case JetType::DateTime: return written.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    default: return written.toString().isEmpty() ? "NULL" : written.toString();
    }
}

QString samplePath(const QString& file)
{
    // VELMORA_ACCESS_SAMPLES_DIR must be a string literal at build time, since it is joined to "/"
    // by literal concatenation.
    return QStringLiteral(VELMORA_ACCESS_SAMPLES_DIR "/") + file;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so the missing-file case of
    // looksLikeJet needs no special path here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed QVERIFY or QCOMPARE here records the failure and returns from save only; the caller
    // keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    // Little-endian, low byte first: put32 with 0x00ffffff writes ff ff ff 00.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

int receivedIndex(const QString& table)
{
    const std::vector<JetTable> tables = receivedEntryTables();
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].name == table)
            return int(i);
    // -1 when the name is not among receivedEntryTables.
    return -1;
}

// The writer puts the i-th table's definition right after the template's pages.
qsizetype definitionOf(const QString& table)
{
    // Byte offset of the table's definition page: if templatePages() gave 4 and the table were at
    // index 2, the offset would be 6 * 4096 = 24576.
    return qsizetype(templatePages() + receivedIndex(table)) * PageSize;
}

// Data pages name the definition page of their table at offset 4.
QList<qsizetype> dataPagesOf(const QByteArray& file, const QString& table)
{
    QList<qsizetype> pages;
    // Only byte 4 is compared with the owner and bytes 5 and 6 must be zero, so a match needs the
    // definition page number below 256; byte 7 is not checked.
    const quint32 owner = quint32(definitionOf(table) / PageSize);
    for (qsizetype at = 0; at < file.size(); at += PageSize)
        if (file[at] == 0x01 && quint8(file[at + 4]) == owner && file[at + 5] == 0 && file[at + 6] == 0)
            pages << at;
    return pages;
}

QByteArray garbage(qsizetype size)
{
    // A fixed seed gives the same bytes on every run, so the damaged files and their refusal
    // messages are reproducible.
    QRandomGenerator random(20261213);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

} // namespace

// Lets a std::function be a QTest data column, which damagedFilesAreRefused_data uses to carry
// each kind of damage.
Q_DECLARE_METATYPE(std::function<void(QByteArray&)>)

class TestJetFile : public QObject {
    Q_OBJECT

    QString pathOf(const QString& name) const { return dir_.filePath(name); }

    // With and without password the name differs, but each call overwrites the same file for its
    // case, so tests must not rely on an earlier write surviving.
    QString writeSample(const QString& password = {})
    {
        const QString path = pathOf(password.isEmpty() ? "plain.mdb" : "protected.mdb");
        writeJetFile(path, sampleTables(), password);
        return path;
    }

private slots:
    // Every file below lives in this directory, which QTemporaryDir removes with its contents when
    // the test object is destroyed.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The password column is reused by the mdbtools and many-pages tests through their own _data
    // slots.
    void readsTheSixTables_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << QString();
        QTest::newRow("database password") << EntryPassword;
    }
    void readsTheSixTables()
    {
        QFETCH(QString, password);
        const std::vector<JetTable> tables = sampleTables();
        const JetFile file(writeSample(password));
        // The table list must come in the writer's order, not sorted.
        QCOMPARE(file.tables(), (QStringList{"Game", "GameItems", "GameUnit", "Player", "School", "GameUnitPlayer"}));
        for (const JetTable& table : tables) {
            QCOMPARE(file.columns(table.name), columnNames(table));
            // Each table is checked with all its columns in definition order, for both rows of the
            // password column.
            QCOMPARE(readRows(file, table.name, columnNames(table)), expectedRows(table));
        }
    }

    // Columns come in the order asked, names matched as Jet does, any case.
    void columnsInTheOrderAsked()
    {
        const JetFile file(writeSample());
        // The table name is lower-case and the column names are mixed case, yet the cells come
        // back in the order asked.
        QCOMPARE(readRows(file, "player", {"NAME", "PlayerID", "IsSportMan"}),
                 (QStringList{"QString:张伟|qlonglong:1001|bool:true", "QString:李娜|qlonglong:1002|bool:false"}));
        // An empty column list still yields one row per record: the single Game row.
        QCOMPARE(file.rows("Game", {}).size(), size_t(1));
    }

    // Types the site's tables do not use today still come back typed.
    void otherColumnTypes()
    {
        // Integer, Double, Memo and DateTime are checked with a literal expected list rather than
        // expected(); the all-null third row must read back as "null" for every type.
        const JetTable table{"Extra",
                             {{"Small", JetType::Integer},
                              {"Ratio", JetType::Double},
                              {"Note", JetType::Memo},
                              {"At", JetType::DateTime}},
                             {{-5, 9.87, "长备注 with Latin", QDateTime(QDate(2026, 5, 1), QTime(23, 59, 59))},
                              {32767, -0.125, "plain memo", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
                              {none(), none(), none(), none()}}};
        const QString path = pathOf("extra.mdb");
        writeJetFile(path, {table});
        // A small Integer such as 32767 still comes back as qlonglong, and the 1900 date checks
        // that an early date-time keeps its exact time.
        QCOMPARE(readRows(JetFile(path), "Extra", columnNames(table)),
                 (QStringList{"qlonglong:-5|double:9.87|QString:长备注 with Latin|QDateTime:2026-05-01T23:59:59",
                              "qlonglong:32767|double:-0.125|QString:plain memo|QDateTime:1900-01-01T00:00:00",
                              "null|null|null|null"}));
    }

    void mdbToolsReadTheFile_data() { readsTheSixTables_data(); }
    void mdbToolsReadTheFile()
    {
        QFETCH(QString, password);
        // The comparison runs only where the command-line tools exist; elsewhere the test is
        // skipped, not failed.
        if (!hasMdbTools())
            QSKIP("mdbtools' command-line programs are not installed");
        const QString path = writeSample(password);
        // Splitting with SkipEmptyParts drops the empty entry a trailing newline would leave.
        QCOMPARE(runTool("mdb-tables", {"-1", path}).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"Game", "GameItems", "GameUnit", "Player", "School", "GameUnitPlayer"}));
        for (const JetTable& table : sampleTables()) {
            QStringList rows;
            for (const QVariantList& row : table.rows) {
                QStringList cells;
                for (size_t c = 0; c < table.columns.size(); ++c)
                    cells << exported(table.columns[c], row[qsizetype(c)]);
                rows << cells.join('\t');
            }
            // Each sample table must export exactly the tab-joined cells exported() predicts, so
            // the written file also reads the same outside this program.
            QCOMPARE(mdbExport(path, table.name), rows);
        }
    }

    void rowsAcrossManyPages_data() { readsTheSixTables_data(); }
    void rowsAcrossManyPages()
    {
        QFETCH(QString, password);
        // 3000 players are enough that the assertion below finds more than 20 data pages for
        // Player, so the reader must follow rows from page to page.
        const std::vector<JetTable> tables = playerTables(3000);
        const QString path = pathOf("players.mdb");
        writeJetFile(path, tables, password);
        QVERIFY(dataPagesOf(contents(path), "Player").size() > 20);

        const JetTable& players = tables[size_t(receivedIndex("Player"))];
        const JetFile file(path);
        QCOMPARE(readRows(file, "Player", columnNames(players)), expectedRows(players));
        // An empty table gives an empty vector rather than a refusal.
        QVERIFY(file.rows("GameUnitPlayer", {"PlayerID"}).empty());
        if (hasMdbTools())
            QCOMPARE(mdbExport(path, "Player").size(), 3000);
    }

    void looksLikeJet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("jet");
        QByteArray jet = contents(writeSample());
        QByteArray ace = jet;
        // Overwrites the 15 bytes from offset 4 with other text, and the ACE row still expects
        // true.
        ace.replace(4, 15, "Standard ACE DB");
        QByteArray marked = jet;
        // The signature bytes stay intact; only the first byte changes, and that alone must make
        // the check fail.
        marked[0] = 0x01;
        QTest::newRow("Jet 4 file") << "entry.mdb" << jet << true;
        QTest::newRow("Jet file under another name") << "entry.txt" << jet << true;
        QTest::newRow("ACE file") << "entry.accdb" << ace << true;
        QTest::newRow("signature but not a header page") << "marked.mdb" << marked << false;
        QTest::newRow("signature cut short") << "short.mdb" << jet.left(12) << false;
        QTest::newRow("empty file") << "empty.mdb" << QByteArray() << false;
        QTest::newRow("text file") << "notes.mdb" << QByteArray("Standard Jet DB, said the note\n") << false;
        // An empty name means nothing is saved, so the check runs on absent.mdb, which never
        // exists.
        QTest::newRow("missing file") << "" << QByteArray() << false;
    }
    void looksLikeJet()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, jet);
        const QString path = pathOf(name.isEmpty() ? "absent.mdb" : name);
        if (!name.isEmpty())
            save(path, bytes);
        QCOMPARE(JetFile::looksLikeJet(path), jet);
    }

    void sqliteFileIsNotJet()
    {
        const QString path = pathOf("velmora.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "jet-check");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE Game (GameID INTEGER)"));
        }
        QSqlDatabase::removeDatabase("jet-check");
        QVERIFY(!JetFile::looksLikeJet(path));
        // Opening a non-Jet file refuses with the fixed text followed by the file's native path.
        QCOMPARE(refusalOf([&] { JetFile file(path); }), "无法打开报名数据库：" + QDir::toNativeSeparators(path));
    }

    // Whatever is wrong with the file, reading stops with a message naming
    // the file or the table, and never with a crash or half the rows.
    void damagedFilesAreRefused_data()
    {
        // Each row carries a lambda that damages the bytes of a freshly written 600-player file,
        // and the message that reading it must end with.
        QTest::addColumn<std::function<void(QByteArray&)>>("damage");
        QTest::addColumn<QString>("message");
        const QString unreadable = "无法打开报名数据库：";
        const QString player = "报名数据库已损坏，无法读取数据表 Player";
        QTest::newRow("cut mid-page") << std::function([](QByteArray& f) { f.chop(1000); }) << unreadable;
        QTest::newRow("header page only") << std::function([](QByteArray& f) { f.truncate(PageSize); }) << unreadable;
        // Keeps three pages, so the page at 2 * PageSize (the catalogue's definition, per the next
        // rows) is present but nothing after it.
        QTest::newRow("cut after the catalogue's definition")
            << std::function([](QByteArray& f) { f.truncate(3 * PageSize); }) << unreadable;
        QTest::newRow("garbage after a valid header")
            << std::function([](QByteArray& f) { f = f.left(PageSize) + garbage(f.size() - PageSize); })
            << unreadable;
        QTest::newRow("catalogue's definition overwritten")
            << std::function([](QByteArray& f) { f.replace(2 * PageSize, PageSize, garbage(PageSize)); })
            << unreadable;
        // The definition's continuation field at offset 4 gets the definition's own page number,
        // so a reader that follows it without a guard would loop.
        QTest::newRow("definition continues on itself")
            << std::function([](QByteArray& f) { put32(f, definitionOf("Player") + 4, quint32(definitionOf("Player") / PageSize)); })
            << player;
        QTest::newRow("definition continues past the end")
            << std::function([](QByteArray& f) { put32(f, definitionOf("Player") + 4, 0x00ffffff); }) << player;
        // The 4 bytes at definition + 55 hold the map pointer; all ones points nowhere the file
        // has.
        QTest::newRow("page map pointer broken")
            << std::function([](QByteArray& f) { put32(f, definitionOf("Player") + 55, 0xffffffff); }) << player;
        QTest::newRow("definition overwritten")
            << std::function([](QByteArray& f) { f.replace(definitionOf("Player"), PageSize, garbage(PageSize)); })
            << player;
        QTest::newRow("data page blanked")
            << std::function([](QByteArray& f) {
                   // The second data page is chosen so the first page's rows read fine; the
                   // refusal must still come, and not half the rows.
                   const qsizetype page = dataPagesOf(f, "Player").at(1);
                   f.replace(page, PageSize, QByteArray(PageSize, '\0'));
               })
            << player;
        // libmdb passes over a page it cannot read, saying so on stderr only.
        QTest::newRow("usage map names a page past the end")
            << std::function([](QByteArray& f) {
                   // The definition points at its map: page, and row on that page.
                   const qsizetype pointer = definitionOf("Player") + 55;
                   // Byte 0 of the pointer is the row, bytes 1–2 the little-endian page; bytes 03
                   // 05 00 mean row 3 on page 5, at 5 * 4096 = 20480.
                   const qsizetype mapPage = qsizetype(quint8(f[pointer + 1]) | (quint8(f[pointer + 2]) << 8)) * PageSize;
                   const int row = quint8(f[pointer]);
                   // The row's offset comes from the two bytes at 14 + 2 * row, kept to the low 13
                   // bits: 0x4f10 & 0x1fff = 0x0f10 = 3856.
                   const qsizetype record = mapPage
                       + ((quint8(f[mapPage + 14 + 2 * row]) | (quint8(f[mapPage + 15 + 2 * row]) << 8)) & 0x1fff);
                   f[record + 5 + 58] = char(0x80); // the map's last page: far past the end
               })
            << player;
        QTest::newRow("data page overwritten")
            << std::function([](QByteArray& f) {
                   const qsizetype page = dataPagesOf(f, "Player").at(1);
                   // The first 8 bytes stay, so dataPagesOf still finds the page as Player's; only
                   // its contents become garbage.
                   f.replace(page + 8, PageSize - 8, garbage(PageSize - 8));
               })
            << player;
    }
    void damagedFilesAreRefused()
    {
        QFETCH(std::function<void(QByteArray&)>, damage);
        QFETCH(QString, message);
        const QString path = pathOf("damaged.mdb");
        // 600 players must fill at least two Player data pages, since the damage cases call
        // dataPagesOf(...).at(1).
        writeJetFile(path, playerTables(600));
        QByteArray bytes = contents(path);
        damage(bytes);
        save(path, bytes);
        // Every table is read with all its columns, so damage anywhere in the file is reached and
        // must end in a refusal.
        const QString refusal = refusalOf([&] {
            const JetFile file(path);
            for (const QString& table : file.tables())
                file.rows(table, file.columns(table));
        });
        // Messages ending in the full-width colon are the open failures, which name the file; the
        // path is appended to match.
        if (message.endsWith("："))
            message += QDir::toNativeSeparators(path);
        QCOMPARE(refusal, message);
    }

    void missingTableOrColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("table") << "GameUnitPlayer" << "PlayerName" << "报名数据库缺少数据表 GameUnitPlayer，不能导入。";
        QTest::newRow("column") << "Player" << "AgeGroup" << "报名数据库的数据表 Player 缺少字段 AgeGroup，不能导入。";
    }
    void missingTableOrColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, message);
        std::vector<JetTable> tables = sampleTables();
        // GameUnitPlayer is dropped and Player loses its last column, which the column row expects
        // to be the one named AgeGroup.
        std::erase_if(tables, [](const JetTable& t) { return t.name == "GameUnitPlayer"; });
        JetTable& players = tableNamed(tables, "Player");
        players.columns.pop_back();
        for (QVariantList& row : players.rows)
            row.removeLast();
        const QString path = pathOf("incomplete.mdb");
        writeJetFile(path, tables);
        const JetFile file(path);
        // PlayerID exists in both cases, so the refusal comes only from the missing table or
        // column.
        QCOMPARE(refusalOf([&] { file.rows(table, {"PlayerID", column}); }), message);
        // columns() must refuse a missing table with the same message; for a missing column the
        // table itself still lists the rest.
        if (column == "PlayerName")
            QCOMPARE(refusalOf([&] { file.columns(table); }), message);
    }

    // Databases that Access made, none of them by this program: every table
    // reads whole. The rows are those mdb-reader finds too; Access
    // left one table's count (what mdb-count shows) a row short.
    void readsRealAccessFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("counted");
        // rows is what the reader must return, counted what mdb-count reports; only
        // calcFieldTestV2010.accdb differs, 4 against 3.
        const std::vector<std::tuple<const char*, const char*, int, int>> tables{
            {"fixedTextTestV2000.mdb", "users", 2, 2},   {"overflowTestV2000.mdb", "Table1", 7, 7},
            {"test2V2000.mdb", "MSP_PROJECTS", 1, 1},    {"testUnicodeCompV2003.mdb", "Table", 8, 8},
            {"testV2000.mdb", "Table1", 2, 2},           {"testV2000.mdb", "Table2", 0, 0},
            {"testV2000.mdb", "Table3", 0, 0},           {"testV2000.mdb", "Table4", 0, 0},
            {"calcFieldTestV2010.accdb", "Table1", 4, 3}};
        for (const auto& [file, table, rows, counted] : tables)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(file, table))) << file << table << rows << counted;
    }
    void readsRealAccessFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(int, counted);
        const QString path = samplePath(file);
        // The count is checked only where mdb-count is installed; the reader's own count is always
        // checked.
        if (!QStandardPaths::findExecutable("mdb-count").isEmpty())
            QCOMPARE(runTool("mdb-count", {path, table}).trimmed().toInt(), counted);
        const JetFile jet(path);
        // The table must be listed before its rows are read with all its columns.
        QVERIFY(jet.tables().contains(table));
        QCOMPARE(int(jet.rows(table, jet.columns(table)).size()), rows);
    }

    // Values Access computes are kept wrapped, of the kind the column's
    // ResultType names, a long text as a memo.
    void readsCalculatedFields()
    {
        const JetFile jet(samplePath("calcFieldTestV2010.accdb"));
        const QStringList columns{"LastFirst", "LastFirstLen", "MonthlySalary", "IsRich", "AllNames",
                                  "WeeklySalary", "BoolTest"};
        const std::vector<QVariantList> rows = jet.rows("Table1", columns);
        QCOMPARE(rows.size(), size_t(4));
        const QVariantList& bruce = rows[0];
        QCOMPARE(bruce[0].toString(), QStringLiteral("Wayne, Bruce"));
        // The length of "Wayne, Bruce" is 12, returned as a whole number.
        QCOMPARE(bruce[1].toLongLong(), 12);
        // QCOMPARE on doubles compares fuzzily, so 83333.3333 matches the stored value within that
        // tolerance.
        QCOMPARE(bruce[2].toDouble(), 83333.3333);
        QCOMPARE(bruce[3].toBool(), true);
        QCOMPARE(bruce[4].toString(), QStringLiteral("Wayne, Bruce=Wayne, Bruce"));
        // 1000000 / 52 is about 19230.769; the explicit bound checks it to 1e-6.
        QVERIFY(qAbs(bruce[5].toDouble() - 1000000.0 / 52) < 1e-6);
        QCOMPARE(bruce[6].toBool(), true);
        QCOMPARE(rows[1][2].toDouble(), -0.0833); // a currency keeps four places
        QCOMPARE(rows[2][4].toString(), QStringLiteral("Doe, John=Doe, John"));
    }

private:
    // Holds every file the tests write; declared last, so it is constructed before initTestCase
    // checks it.
    QTemporaryDir dir_;
};

// Runs the tests without a GUI application object; the SQLite check only needs the core and SQL
// modules.
QTEST_GUILESS_MAIN(TestJetFile)
#include "tst_jet_file.moc"
