// The reference-data commands of velmora-cli: meets, units, athletes and
// dictionary events added and listed back exactly, whatever their names
// hold; wrong usage and refusals that leave the data as it was.
#include "support/CliRun.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Names that break SQL spliced together, and characters beyond the basic plane.
const QStringList kNames{
    QStringLiteral("O'Brien 杯"),
    QStringLiteral("\"星光\" 运动会"),
    QStringLiteral("'; DROP TABLE Player; --"),
    QStringLiteral("晨跑 🏃"),
    QStringLiteral("𠀀 中学"),
};

// A listing as rows of cells, the header line first.
QList<QStringList> table(const QString& out)
{
    QList<QStringList> rows;
    // Empty lines are dropped, so the trailing newline adds no row. Tab splitting keeps empty
    // cells, so an empty AgeGroup still fills its column and the later cells stay aligned with the
    // header.
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

// The listed row whose first cell is key, by the header's column names.
QHash<QString, QString> listedRow(const QString& out, const QString& key)
{
    const QList<QStringList> rows = table(out);
    // mid(1) skips the header line, so a header cell can never match the key.
    for (const QStringList& row : rows.mid(1)) {
        if (row.value(0) != key)
            continue;
        QHash<QString, QString> cells;
        // Cells are keyed by the header's names. A row shorter than the header gets empty strings
        // for its missing columns through value().
        for (int c = 0; c < rows[0].size(); ++c)
            cells.insert(rows[0][c], row.value(c));
        return cells;
    }
    // When no row matches, the hash is empty, so the caller's value() lookups return empty strings
    // and its comparisons fail.
    return {};
}

// Runs a command that must succeed and print one key.
QString added(const QStringList& args)
{
    const CliRun r = cli(args);
    // A failing command is only logged here, with its arguments, exit code and stderr, so the test
    // output shows which add went wrong. The empty string returned below is what makes the caller
    // fail.
    if (r.code != 0 || !r.err.isEmpty())
        qWarning() << args << r.code << r.err;
    const QString key = r.out.trimmed();
    bool number = false;
    // The trimmed output must parse as an integer, so any text beside the number is rejected.
    key.toInt(&number);
    // Stdout must be exactly the key followed by one newline. A leading space or a second line
    // also yields an empty string, which callers reject with QVERIFY.
    return r.code == 0 && number && r.out == key + QLatin1Char('\n') ? key : QString();
}

// Counts one table's rows. The name is spliced into the SQL, and allRows passes only fixed table
// names.
int rows(Db& db, const char* table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// Rows in every table the commands write, for comparing before and after.
QList<int> allRows(Db& db)
{
    // The order is fixed, so two snapshots compare element by element and a change in any one
    // table shows.
    return {rows(db, "Game"), rows(db, "School"), rows(db, "Player"), rows(db, "SetItems")};
}

// This is the import's header line. Its fourteen column names match the fourteen comma-separated
// fields of each data line written in the import test.
const QString kFileHeader =
    QStringLiteral("类别,组别,项目名称,性别,团体,全能,成绩单位,排序,大会纪录,所属单位,保持者,纪录时间,全能分项,备注\n");

QString writtenFile(const QTemporaryDir& dir, const QString& text)
{
    // Every call writes the same file name, and Truncate makes each call replace what an earlier
    // call wrote. A test can therefore rewrite the file between imports.
    const QString path = dir.filePath(QStringLiteral("dictionary.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The text is encoded as UTF-8 before writing, so the Chinese cells are stored as UTF-8 bytes.
    file.write(text.toUtf8());
    // The path is handed to the import as its --file value.
    return path;
}

} // namespace

// Each test starts from freshDb and drives the command-line tool through cli. It then checks
// stdout, stderr and the exit code. Where a command must not write, it also checks the row counts
// of the four tables.
class TestReferenceCli : public QObject {
    Q_OBJECT
private slots:
    void awkwardNamesAreAddedAndListedExactly_data()
    {
        QTest::addColumn<QString>("name");
        // Each awkward name becomes its own data row, tagged by the name itself.
        for (const QString& name : kNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void awkwardNamesAreAddedAndListedExactly()
    {
        QFETCH(QString, name);
        auto db = freshDb();
        // The one awkward name fills every text field the four adds take, so a quoting or encoding
        // slip in any of them shows up in the listings below.
        const QString meet =
            added({"meets", "add", "--name", name, "--from", "2024-05-10", "--to", "2024-05-12"});
        const QString unit = added({"units", "add", "--name", name, "--short", name, "--number", "01"});
        // The athlete refers to the meet and unit keys just returned. A failed earlier add leaves
        // an empty key here, and the QVERIFY below catches it.
        const QString athlete = added({"athletes", "add", "--meet", meet, "--unit", unit, "--name", name,
                                       "--sex", "女子", "--number", "001"});
        // --team makes IsTeam list as 1. Without it the event lists 0, as the unit-rule test
        // checks.
        const QString event = added({"dictionary", "add", "--kind", "田赛", "--age-group", name, "--sex",
                                     "混合", "--name", name, "--unit", "米", "--team"});
        QVERIFY(!meet.isEmpty() && !unit.isEmpty() && !athlete.isEmpty() && !event.isEmpty());

        CliRun r = cli({"meets", "list"});
        QCOMPARE(r.code, 0);
        // The header is compared whole, so a renamed, dropped or reordered column fails here
        // before any cell is read.
        QCOMPARE(table(r.out).first(), (QStringList{"GameID", "GameName", "FromDate", "ToDate", "GameStatus",
                                                   "Limit1", "Limit2", "Limit3"}));
        QHash<QString, QString> row = listedRow(r.out, meet);
        QCOMPARE(row.value("GameName"), name);
        // Dates given as plain days are listed with a midnight time part.
        QCOMPARE(row.value("FromDate"), QStringLiteral("2024-05-10 00:00:00"));
        QCOMPARE(row.value("ToDate"), QStringLiteral("2024-05-12 00:00:00"));
        // Status and the three limits are never given on the command line. These lines therefore
        // check what an add fills in by itself: status 0 and 2 for each limit.
        QCOMPARE(row.value("GameStatus"), QStringLiteral("0"));
        for (const char* limit : {"Limit1", "Limit2", "Limit3"})
            QCOMPARE(row.value(QLatin1String(limit)), QStringLiteral("2"));

        r = cli({"units", "list"});
        QCOMPARE(r.code, 0);
        QCOMPARE(table(r.out).first(), (QStringList{"SchoolID", "SchoolNO", "Name", "ShortName"}));
        row = listedRow(r.out, unit);
        QCOMPARE(row.value("SchoolNO"), QStringLiteral("01"));
        QCOMPARE(row.value("Name"), name);
        QCOMPARE(row.value("ShortName"), name);

        r = cli({"athletes", "list", "--meet", meet});
        QCOMPARE(r.code, 0);
        // The athletes listing is compared whole: the header plus exactly one row. Its last column
        // repeats the unit's short name, here the awkward name again.
        QCOMPARE(table(r.out), (QList<QStringList>{
                                   {"PlayerID", "PlayerNO", "Name", "Sex", "SchoolID", "ShortName"},
                                   {athlete, "001", name, "女子", unit, name}}));

        r = cli({"dictionary", "list"});
        QCOMPARE(r.code, 0);
        QCOMPARE(table(r.out).first(),
                 (QStringList{"SetItemsID", "Kind", "AgeGroup", "PlayItem", "Sex", "IsTeam", "RecordUnit",
                              "NewRecord", "OrderType", "MaskString", "DefaultValue"}));
        row = listedRow(r.out, event);
        QCOMPARE(row.value("AgeGroup"), name);
        QCOMPARE(row.value("PlayItem"), name);
        QCOMPARE(row.value("Sex"), QStringLiteral("混合"));
        QCOMPARE(row.value("IsTeam"), QStringLiteral("1"));

        // Every table is still there, holding one row each.
        QCOMPARE(allRows(*db), (QList<int>{1, 1, 1, 1}));
    }

    // A name holding terminal control sequences is stored as it is but
    // listed with them spelled out, so a listing cannot recolour, retitle or
    // rewrite the operator's terminal.
    void listingsSpellOutTerminalControls()
    {
        auto db = freshDb();
        const QString name = QStringLiteral("\x1b]0;pwned\x07\x1b[31m红\r\u009b2J");
        const QString unit = added({"units", "add", "--name", name, "--short", "红队"});
        // The stored value is read straight from the database with a bound parameter, to show the
        // raw characters were kept unchanged.
        QCOMPARE(db->scalar(QStringLiteral("SELECT Name FROM School WHERE SchoolID=?"), {unit}).toString(), name);
        const CliRun r = cli({"units", "list"});
        QCOMPARE(r.code, 0);
        // In the listing each control character becomes a backslash, x and two hex digits; CR
        // shows as \x0d and the single C1 character as \x9b. Printable text, 红 included, passes
        // through unchanged.
        QCOMPARE(listedRow(r.out, unit).value("Name"), QStringLiteral("\\x1b]0;pwned\\x07\\x1b[31m红\\x0d\\x9b2J"));
    }

    // The same rule as the dictionary window's new row in that unit.
    void dictionaryEventTakesWhatItsUnitFixes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("emptyMark");
        // In every row the starting record and the empty mark sit at opposite ends of the unit's
        // format. For 米 the record starts at 99.99 and the empty mark is 00.00; for 秒.毫秒 it is the
        // other way round. OrderType is 1 for 米 and (分数) and 0 for the three time units.
        QTest::newRow("metres") << "米" << "99.99" << "1" << "!90.00;1;_" << "00.00";
        QTest::newRow("score") << "(分数)" << "9999.99" << "1" << "!9999.00;1;_" << "0000.00";
        QTest::newRow("seconds") << "秒.毫秒" << "00.00" << "0" << "!90.00;1;_" << "99.99";
        QTest::newRow("minutes") << "分:秒.毫秒" << "00:00.00" << "0" << "!90:00.00;1;_" << "99:99.99";
        QTest::newRow("hours") << "小时:分:秒.毫秒" << "00:00:00.00" << "0" << "!90:00:00.00;1;_"
                               << "99:99:99.99";
    }
    void dictionaryEventTakesWhatItsUnitFixes()
    {
        QFETCH(QString, unit);
        QFETCH(QString, record);
        QFETCH(QString, orderType);
        QFETCH(QString, mask);
        QFETCH(QString, emptyMark);
        auto db = freshDb();
        // --age-group is passed as an empty string: an empty value is accepted, while leaving the
        // option out is a usage error in wrongUsageChangesNothing. No --team is given, so IsTeam
        // lists 0.
        const QString event = added({"dictionary", "add", "--kind", "径赛", "--age-group", "", "--sex", "男子",
                                     "--name", "项目", "--unit", unit});
        QVERIFY(!event.isEmpty());
        const QHash<QString, QString> row = listedRow(cli({"dictionary", "list"}).out, event);
        QCOMPARE(row.value("Kind"), QStringLiteral("径赛"));
        QCOMPARE(row.value("AgeGroup"), QString());
        QCOMPARE(row.value("IsTeam"), QStringLiteral("0"));
        QCOMPARE(row.value("RecordUnit"), unit);
        QCOMPARE(row.value("NewRecord"), record);
        QCOMPARE(row.value("OrderType"), orderType);
        QCOMPARE(row.value("MaskString"), mask);
        QCOMPARE(row.value("DefaultValue"), emptyMark);
    }

    void unitsAndAthletesWithoutNumberAreNumberedWithTheirKey()
    {
        auto db = freshDb();
        const QString meet = added({"meets", "add", "--name", "春季运动会", "--from", "2024-05-10", "--to",
                                    "2024-05-10"});
        const QString unit = added({"units", "add", "--name", "第一中学", "--short", "一中"});
        const QString athlete = added({"athletes", "add", "--meet", meet, "--unit", unit, "--name", "张三",
                                       "--sex", "男子"});
        // Without --number, the unit's SchoolNO is its own key; a unit with key 1 lists SchoolNO
        // 1. The athlete's PlayerNO follows the same rule with its PlayerID.
        QCOMPARE(listedRow(cli({"units", "list"}).out, unit).value("SchoolNO"), unit);
        QCOMPARE(listedRow(cli({"athletes", "list", "--meet", meet}).out, athlete).value("PlayerNO"),
                 athlete);
        // Another meet lists none of them.
        QCOMPARE(table(cli({"athletes", "list", "--meet", "99"}).out).size(), 1);
    }

    void initListsTheStandardDictionary_data()
    {
        QTest::addColumn<QStringList>("init");
        QTest::addColumn<int>("events");
        // The standard dictionary is expected to list 65 events, while --empty-dictionary leaves
        // it with none.
        QTest::newRow("standard") << QStringList{"init"} << 65;
        QTest::newRow("empty") << QStringList{"init", "--empty-dictionary"} << 0;
    }
    void initListsTheStandardDictionary()
    {
        QFETCH(QStringList, init);
        QFETCH(int, events);
        // The handle from freshDb(false) is released at once, so the init command under test is
        // what fills the dictionary.
        freshDb(false).reset();
        QCOMPARE(cli(init).code, 0);

        const CliRun r = cli({"dictionary", "list"});
        QCOMPARE(r.code, 0);
        const QList<QStringList> listed = table(r.out);
        // The listing has one header line plus one line per event: 66 lines for the standard
        // dictionary, 1 for the empty one.
        QCOMPARE(listed.size(), events + 1);
        // The first event is checked only when there is one. Its cells match the 秒.毫秒 row of the
        // unit-rule test.
        if (events > 0)
            QCOMPARE(listed[1], (QStringList{"1", "径赛", "中学组", "100米", "男子", "0", "秒.毫秒", "00.00", "0",
                                             "!90.00;1;_", "99.99"}));
    }

    // A file is added whole, or refused whole with the line at fault named.
    void importAddsAFileOrRefusesIt()
    {
        auto db = freshDb();
        const QTemporaryDir dir;
        // This line is valid on its own. It is imported first beside a faulty line, then alone.
        const QString good = QStringLiteral("田赛,小学组,垒球掷远,女子,否,否,米,,,,,,,\n");
        const QList<int> before = allRows(*db);

        CliRun r = cli({"dictionary", "import", "--file",
                        writtenFile(dir, kFileHeader + good + "田赛,小学组,跳远,男子,否,否,厘米,,,,,,,\n")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.trimmed(), QStringLiteral("第3行：未知的成绩单位：“厘米”"));
        QCOMPARE(allRows(*db), before);

        // A file that cannot be read is a refusal with code 1, not a usage error with code 2.
        r = cli({"dictionary", "import", "--file", dir.filePath(QStringLiteral("missing.csv"))});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.startsWith(QStringLiteral("无法读取文件")));

        // dictionary.csv is rewritten with just the header and the valid line.
        r = cli({"dictionary", "import", "--file", writtenFile(dir, kFileHeader + good)});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("已导入 1 个竞赛项目\n"));
        const QList<QStringList> listed = table(cli({"dictionary", "list"}).out);
        QCOMPARE(listed.size(), 2);
        // mid(2, 3) takes AgeGroup, PlayItem and Sex, the third to fifth columns of the dictionary
        // listing.
        QCOMPARE(listed[1].mid(2, 3), (QStringList{"小学组", "垒球掷远", "女子"}));
    }

    void wrongUsageChangesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row breaks how a command is called. The exit code 2 checked below sets these apart
        // from refusals, which exit with 1.
        QTest::newRow("meet without name") << QStringList{"meets", "add", "--from", "2024-05-10", "--to", "2024-05-10"};
        QTest::newRow("date not a date") << QStringList{"meets", "add", "--name", "x", "--from", "2024-13-01", "--to", "2024-05-10"};
        QTest::newRow("word after the command") << QStringList{"meets", "list", "all"};
        QTest::newRow("unit without short name") << QStringList{"units", "add", "--name", "第一中学"};
        QTest::newRow("unknown option") << QStringList{"units", "list", "--meet", "1"};
        // "1;" is not a number, so it is rejected as usage even though meet 1 exists.
        QTest::newRow("meet not a number") << QStringList{"athletes", "add", "--meet", "1;", "--unit", "1", "--name", "x", "--sex", "男子"};
        // 混合 is accepted for dictionary events but not for athletes.
        QTest::newRow("athlete's sex") << QStringList{"athletes", "add", "--meet", "1", "--unit", "1", "--name", "x", "--sex", "混合"};
        QTest::newRow("list without meet") << QStringList{"athletes", "list"};
        QTest::newRow("dictionary kind") << QStringList{"dictionary", "add", "--kind", "球类", "--age-group", "", "--sex", "男子", "--name", "x", "--unit", "米"};
        QTest::newRow("dictionary unit") << QStringList{"dictionary", "add", "--kind", "径赛", "--age-group", "", "--sex", "男子", "--name", "x", "--unit", "公里"};
        QTest::newRow("dictionary without age group") << QStringList{"dictionary", "add", "--kind", "径赛", "--sex", "男子", "--name", "x", "--unit", "米"};
        QTest::newRow("no verb") << QStringList{"athletes"};
    }
    void wrongUsageChangesNothing()
    {
        QFETCH(QStringList, args);
        auto db = freshDb();
        // Meet 1 and unit 1 exist, so a row naming them fails only on its usage fault, not on a
        // missing reference.
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName) VALUES(1,'春季运动会')"));
        db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) VALUES(1,'01','第一中学','一中')"));
        const QList<int> before = allRows(*db);
        const CliRun r = cli(args);
        // A usage error must exit with 2, explain itself on stderr, print nothing to stdout and
        // leave every count as before.
        QCOMPARE(r.code, 2);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(r.out.isEmpty());
        QCOMPARE(allRows(*db), before);
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The meet opens on the 11th and closes on the 10th, one day too early.
        QTest::newRow("opening after closing")
            << QStringList{"meets", "add", "--name", "春季运动会", "--from", "2024-05-11", "--to", "2024-05-10"}
            << "开幕日期不能在闭幕日期之后！";
        // A single space counts as a blank name.
        QTest::newRow("blank meet name")
            << QStringList{"meets", "add", "--name", " ", "--from", "2024-05-10", "--to", "2024-05-10"}
            << "标有红色星号的项目必填，谢谢合作！";
        QTest::newRow("blank short name") << QStringList{"units", "add", "--name", "第二中学", "--short", ""}
                                          << "标有红色星号的项目必填，谢谢合作！";
        // Unit 9 is absent while meet 1 exists, so only the unit is missing; the next row swaps
        // the two.
        QTest::newRow("unknown unit")
            << QStringList{"athletes", "add", "--meet", "1", "--unit", "9", "--name", "张三", "--sex", "男子"}
            << "单位不存在。";
        QTest::newRow("unknown meet")
            << QStringList{"athletes", "add", "--meet", "9", "--unit", "1", "--name", "张三", "--sex", "男子"}
            << "编号为 9 的运动会不存在。";
        // The number has seven characters, one past the six allowed.
        QTest::newRow("number too long")
            << QStringList{"athletes", "add", "--meet", "1", "--unit", "1", "--name", "张三", "--sex", "男子",
                           "--number", "1234567"}
            << "编号最多6个字符。";
        QTest::newRow("blank event name")
            << QStringList{"dictionary", "add", "--kind", "径赛", "--age-group", "", "--sex", "男子", "--name",
                           "", "--unit", "米"}
            << "标有红色星号的项目必填，谢谢合作！";
    }
    void refusalsChangeNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        auto db = freshDb();
        db->exec(QStringLiteral("INSERT INTO Game(GameID,GameName) VALUES(1,'春季运动会')"));
        db->exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) VALUES(1,'01','第一中学','一中')"));
        const QList<int> before = allRows(*db);
        const CliRun r = cli(args);
        // A refusal exits with 1, and its message must match exactly once the trailing newline is
        // trimmed.
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.trimmed(), message);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(allRows(*db), before);
    }
};

VELMORA_DB_TEST_MAIN(TestReferenceCli)
#include "tst_reference_cli.moc"
