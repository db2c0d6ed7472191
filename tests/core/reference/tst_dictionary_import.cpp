// Dictionary files: a new database's standard dictionary, and an imported
// file added in one piece or refused whole, naming the malformed line.
#include "core/data/Db.h"
#include "core/data/Paths.h"
#include "core/database/Migrations.h"
#include "core/reference/DictionaryImport.h"
#include "support/Refusal.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// The title line every good file must open with; it has 14 columns, the width each later line is
// counted against.
const QString kHeader =
    QStringLiteral("类别,组别,项目名称,性别,团体,全能,成绩单位,排序,大会纪录,所属单位,保持者,纪录时间,全能分项,备注\n");
const QString kGoodLine = QStringLiteral("田赛,小学组,跳远,男子,否,否,米,从大到小排序,,,,,,\n");

// The table name is spliced into the SQL text, so only fixed table names are passed here.
int count(Db& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Counter and rows of the dictionary and the component definitions.
QList<int> dictionaryState(Db& db)
{
    // Rows of SetItems, rows of SetAlmightinessItems, then the sum of TheNumber over every
    // SysParameter row, so an import that advances any counter and is then refused shows up as a
    // changed sum.
    return {count(db, QStringLiteral("SetItems")), count(db, QStringLiteral("SetAlmightinessItems")),
            db.scalar(QStringLiteral("SELECT SUM(TheNumber) FROM SysParameter")).toInt()};
}

// Takes the first row for the event and sex; the tests expect exactly one match.
Row dictionaryRow(Db& db, const QString& item, const QString& sex)
{
    return db.first(QStringLiteral("SELECT * FROM SetItems WHERE PlayItem=? AND Sex=?"), {item, sex});
}

} // namespace

class TestDictionaryImport : public QObject {
    Q_OBJECT
private slots:
    // Each event carries what its unit fixes; the direction follows the unit.
    void aNewDatabaseHasTheStandardEvents_data()
    {
        // Each column is compared with one SetItems field: unit with RecordUnit, mask with
        // MaskString, emptyMark with DefaultValue, record with NewRecord, largerIsBetter with
        // OrderType and team with IsTeam.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("emptyMark");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("largerIsBetter");
        QTest::addColumn<bool>("team");
        // Timed rows run smaller-is-better, with an empty mark of nines and a record of zeros; the
        // throw and points rows flip both, e.g. the javelin row has 00.00 as its empty mark and
        // 99.99 as its record.
        QTest::newRow("sprint") << "100米" << "女子" << "秒.毫秒" << "!90.00;1;_" << "99.99" << "00.00" << false << false;
        // Longer races use the minutes unit, so mask, empty mark and record all gain a minutes
        // field.
        QTest::newRow("middle distance") << "1500米" << "男子" << "分:秒.毫秒" << "!90:00.00;1;_" << "99:99.99"
                                         << "00:00.00" << false << false;
        QTest::newRow("hurdles") << "110米栏" << "男子" << "秒.毫秒" << "!90.00;1;_" << "99.99" << "00.00" << false << false;
        QTest::newRow("relay") << "4×400米接力" << "女子" << "分:秒.毫秒" << "!90:00.00;1;_" << "99:99.99"
                               << "00:00.00" << false << true;
        QTest::newRow("race walk") << "5000米竞走" << "男子" << "分:秒.毫秒" << "!90:00.00;1;_" << "99:99.99"
                                   << "00:00.00" << false << false;
        QTest::newRow("throw") << "标枪" << "女子" << "米" << "!90.00;1;_" << "00.00" << "99.99" << true << false;
        // Points events use a four-digit mask and rank larger-is-better.
        QTest::newRow("combined") << "十项全能" << "男子" << "(分数)" << "!9999.00;1;_" << "0000.00" << "9999.99"
                                  << true << false;
        // A mixed-sex fun event that is scored in points and is also a team event.
        QTest::newRow("fun team event") << "拔河" << "混合" << "(分数)" << "!9999.00;1;_" << "0000.00"
                                        << "9999.99" << true << true;
    }
    void aNewDatabaseHasTheStandardEvents()
    {
        QFETCH(QString, item);
        QFETCH(QString, sex);
        QFETCH(QString, unit);
        QFETCH(QString, mask);
        QFETCH(QString, emptyMark);
        QFETCH(QString, record);
        QFETCH(bool, largerIsBetter);
        QFETCH(bool, team);
        auto db = test::freshDb(false);
        // The standard dictionary is expected only after initializeDatabase reports that it
        // created the database.
        QCOMPARE(initializeDatabase(*db), InitOutcome::Created);

        const Row row = dictionaryRow(*db, item, sex);
        QCOMPARE(row.text(QStringLiteral("RecordUnit")), unit);
        QCOMPARE(row.text(QStringLiteral("MaskString")), mask);
        QCOMPARE(row.text(QStringLiteral("DefaultValue")), emptyMark);
        QCOMPARE(row.text(QStringLiteral("NewRecord")), record);
        QCOMPARE(row.value(QStringLiteral("OrderType")).toBool(), largerIsBetter);
        QCOMPARE(row.value(QStringLiteral("IsTeam")).toBool(), team);
        // Every standard row checked here carries the same age group.
        QCOMPARE(row.text(QStringLiteral("AgeGroup")), QStringLiteral("中学组"));
    }

    // The components in order, each scored by its standard; the counters
    // continue after the standard rows.
    void theDecathlonHasItsTenComponents()
    {
        auto db = test::freshDb(false);
        initializeDatabase(*db);
        const int decathlon = dictionaryRow(*db, QStringLiteral("十项全能"), QStringLiteral("男子")).value("SetItemsID").toInt();
        // Ordering by OrderIndex makes front() the first component and back() the last.
        const Rows components = db->query(QStringLiteral("SELECT PlayItem, PlayItemKey, Kind, RecordUnit FROM "
                                                         "SetAlmightinessItems WHERE SetItemsID=? ORDER BY OrderIndex"),
                                          {decathlon});
        QCOMPARE(components.size(), 10);
        QCOMPARE(components.front().text(QStringLiteral("PlayItem")), QStringLiteral("男子100米"));
        // The key is compared as a number; the first component expects key 1 and the last expects
        // key 5, so a key is not the component's position.
        QCOMPARE(components.front().value(QStringLiteral("PlayItemKey")).toInt(), 1);
        QCOMPARE(components.back().text(QStringLiteral("PlayItem")), QStringLiteral("男子1500米"));
        QCOMPARE(components.back().value(QStringLiteral("PlayItemKey")).toInt(), 5);
        QCOMPARE(components.back().text(QStringLiteral("RecordUnit")), QStringLiteral("分:秒.毫秒"));
        // Index 7 is the eighth component, which is expected to be a field event.
        QCOMPARE(components[7].text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        // Counter A must sit one past the largest SetItemsID, e.g. a largest id of N gives N+1, so
        // the next event added after the standard rows takes a key no standard row uses.
        QCOMPARE(db->scalar(QStringLiteral("SELECT TheNumber FROM SysParameter WHERE Mark='A'")).toInt(),
                 db->scalar(QStringLiteral("SELECT MAX(SetItemsID) FROM SetItems")).toInt() + 1);
    }

    void theDataFoldersOwnDictionaryReplacesTheStandardOne()
    {
        // The temporary folder lives until the test ends, and the file is written before
        // initializeDatabase so that the data folder's copy is what gets loaded.
        const QTemporaryDir home;
        test::homeForThisTest(home.path());
        QFile own(dataFile(QStringLiteral("StandardDictionary.csv")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write((kHeader + kGoodLine).toUtf8());
        own.close();
        auto db = test::freshDb(false);
        initializeDatabase(*db);
        // Exactly one row, the file's single line, so nothing from the standard dictionary is
        // mixed in.
        QCOMPARE(count(*db, QStringLiteral("SetItems")), 1);
        // This age group can only come from the file, since the standard rows carry a different
        // one.
        QCOMPARE(dictionaryRow(*db, QStringLiteral("跳远"), QStringLiteral("男子")).text(QStringLiteral("AgeGroup")),
                 QStringLiteral("小学组"));
    }

    void anEmptyDictionaryWhenAskedFor()
    {
        auto db = test::freshDb(false);
        // Empty leaves out both the events and the component definitions.
        initializeDatabase(*db, InitialDictionary::Empty);
        QCOMPARE(count(*db, QStringLiteral("SetItems")), 0);
        QCOMPARE(count(*db, QStringLiteral("SetAlmightinessItems")), 0);
    }

    // Records and holders as given; a component named otherwise takes the
    // standard its third part names.
    void aFileAddsItsEvents()
    {
        auto db = test::freshDb();
        // Besides the header, the text has a comment line starting with '#', a blank line and a
        // CRLF ending, and only the two event lines count. In the combined line, components are
        // split by ';' and their parts by '/': name, unit and an optional third part naming the
        // scoring standard.
        const QString file = kHeader + QStringLiteral("# 区纪录\n\n")
                             + QStringLiteral("径赛,小学组,60米,女子,否,否,秒.毫秒,,8.90,实验小学,李红,2025-05-04,,区纪录\r\n")
                             + QStringLiteral("田赛,小学组,三项全能,女子,否,是,(分数),从大到小排序,,,,,"
                                              "60米/秒.毫秒/女子100米;女子跳远/米,\n");
        // The return value is the number of events added, not the number of lines read.
        QCOMPARE(importDictionaryEvents(*db, file), 2);

        const Row sprint = dictionaryRow(*db, QStringLiteral("60米"), QStringLiteral("女子"));
        // The record comes back with a leading space: ' 8.90' has five characters, the width of
        // the 90.00 pattern in the standard seconds masks.
        QCOMPARE(sprint.text(QStringLiteral("NewRecord")), QStringLiteral(" 8.90"));
        QCOMPARE(sprint.text(QStringLiteral("NRKeeper")), QStringLiteral("李红"));
        // The order column was left blank, and a seconds unit gives smaller-is-better.
        QCOMPARE(sprint.value(QStringLiteral("OrderType")).toBool(), false);
        QCOMPARE(sprint.text(QStringLiteral("Remark")), QStringLiteral("区纪录"));
        const Rows components = db->query(QStringLiteral("SELECT PlayItem, PlayItemKey, OrderIndex FROM "
                                                         "SetAlmightinessItems ORDER BY OrderIndex"));
        QCOMPARE(components.size(), 2);
        QCOMPARE(components[0].text(QStringLiteral("PlayItem")), QStringLiteral("60米"));
        // Key 14 comes from the third part, not from the shown name '60米'; the second component
        // has no third part, so its key 22 comes from its own name.
        QCOMPARE(components[0].value(QStringLiteral("PlayItemKey")).toInt(), 14);
        QCOMPARE(components[1].value(QStringLiteral("PlayItemKey")).toInt(), 22);
        // OrderIndex counts from 1, so the second component holds 2.
        QCOMPARE(components[1].value(QStringLiteral("OrderIndex")).toInt(), 2);
    }

    // The good line before the bad one is not kept either.
    void aMalformedLineRefusesTheFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // Only the start of the message is pinned; it may go on to quote the expected title line.
        QTest::newRow("header") << QStringLiteral("类别,项目名称\n") + kGoodLine << "第1行：标题行应为";
        QTest::newRow("too few columns") << kHeader + kGoodLine + "田赛,小学组,跳远,男子,否,否,米\n"
                                         << "第3行：应有14列，实际有7列";
        // trimmed() strips the newline before ',x' is added, which gives 14 + 1 = 15 columns.
        QTest::newRow("too many columns") << kHeader + kGoodLine + kGoodLine.trimmed() + ",x\n"
                                          << "第3行：应有14列，实际有15列";
        QTest::newRow("unknown unit") << kHeader + kGoodLine + "田赛,小学组,跳远,男子,否,否,厘米,,,,,,,\n"
                                      << "第3行：未知的成绩单位：“厘米”";
        QTest::newRow("bad direction") << kHeader + kGoodLine + "田赛,小学组,跳远,男子,否,否,米,升序,,,,,,\n"
                                       << "第3行：排序只能是“从小到大排序”、“从大到小排序”，不能是“升序”";
        QTest::newRow("unknown kind") << kHeader + kGoodLine + "球类,小学组,跳远,男子,否,否,米,,,,,,,\n"
                                      << "第3行：类别只能是“径赛”、“田赛”、“游泳”，不能是“球类”";
        QTest::newRow("unknown sex") << kHeader + kGoodLine + "田赛,小学组,跳远,男,否,否,米,,,,,,,\n"
                                     << "第3行：性别只能是“男子”、“女子”、“混合”，不能是“男”";
        QTest::newRow("bad yes or no") << kHeader + kGoodLine + "田赛,小学组,跳远,男子,1,否,米,,,,,,,\n"
                                       << "第3行：团体只能是“是”、“否”，不能是“1”";
        QTest::newRow("no name") << kHeader + kGoodLine + "田赛,小学组,,男子,否,否,米,,,,,,,\n"
                                 << "第3行：项目名称不能为空";
        // A minutes-and-seconds record does not fit the metres unit the line declares.
        QTest::newRow("record in another unit") << kHeader + kGoodLine + "田赛,小学组,跳远,男子,否,否,米,,01:05.00,,,,,\n"
                                                << "第3行：大会纪录“01:05.00”不是成绩单位“米”的格式";
        QTest::newRow("bad date") << kHeader + kGoodLine + "田赛,小学组,跳远,男子,否,否,米,,,,,2025/5/4,,\n"
                                  << "第3行：纪录时间应为";
        QTest::newRow("components of a plain event")
            << kHeader + kGoodLine + "田赛,小学组,跳远,男子,否,否,米,,,,,,男子跳远/米,\n"
            << "第3行：不是全能项目，不能有全能分项";
        QTest::newRow("component without a standard")
            << kHeader + kGoodLine + "田赛,小学组,三项全能,男子,否,是,(分数),,,,,,60米/秒.毫秒,\n"
            << "第3行：“60米”不是全能评分标准";
        QTest::newRow("component in hours")
            << kHeader + kGoodLine + "田赛,小学组,三项全能,男子,否,是,(分数),,,,,,男子1500米/小时:分:秒.毫秒,\n"
            << "第3行：全能分项的成绩单位只能是";
        // Eleven copies joined by ';' give 11 components, one over the limit of 10.
        QTest::newRow("eleven components")
            << kHeader + kGoodLine + "田赛,小学组,全能,男子,否,是,(分数),,,,,,"
                   + QStringList(11, QStringLiteral("男子跳远/米")).join(QLatin1Char(';')) + ",\n"
            << "第3行：全能分项最多10个，实际有11个";
        // 101 characters in the group column; only the start of the message is pinned, not the
        // limit it names.
        QTest::newRow("too long for its column")
            << kHeader + kGoodLine + "田赛," + QString(101, QChar(u'组')) + ",跳远,男子,否,否,米,,,,,,,\n"
            << "第3行：组别最多";
        QTest::newRow("name too long")
            << kHeader + kGoodLine + "田赛,小学组," + QString(256, QChar(u'跳')) + ",男子,否,否,米,,,,,,,\n"
            << "第3行：项目名称最多255个字符。";
        // A file with only a header and a comment has no events, and this refusal carries no line
        // number.
        QTest::newRow("no events") << kHeader + "# 空\n" << "文件里没有竞赛项目";
    }
    void aMalformedLineRefusesTheFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto db = test::freshDb();
        const QList<int> before = dictionaryState(*db);

        // refusalOf runs the import and returns the text of the refusal it is expected to throw.
        const QString refusal = test::refusalOf([&] { importDictionaryEvents(*db, file); });

        // startsWith lets the message go on past the pinned part; on failure the full refusal is
        // printed.
        QVERIFY2(refusal.startsWith(message), qPrintable(refusal));
        // Rows and counters are unchanged, so the good line before the bad one was not kept.
        QCOMPARE(dictionaryState(*db), before);
    }
};

VELMORA_DB_TEST_MAIN(TestDictionaryImport)
#include "tst_dictionary_import.moc"
