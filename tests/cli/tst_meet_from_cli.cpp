// A meet run with velmora-cli alone, from an empty database to the results
// book: two units, a 100 m, a long jump and a 4×100 m relay with its runners,
// drawn, in a session, marks from files, ranked, awarded, records updated,
// standings and medals, workbooks, certificates, start list and full results.
#include "support/CliRun.h"
#include "support/TestDb.h"
#include "support/ToolRun.h"
#include "support/XlsxContents.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Output lines, dropping the empty pieces left by blank lines or a trailing newline.
QStringList lines(const QString& out)
{
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the commands, keeping each one that did not succeed.
struct Shell {
    // One entry per failed command: its arguments, then "→", its exit code and its stderr.
    QStringList failures;

    // Records the failure but still returns the result. The test keeps going and reports every
    // failure at once at the next QVERIFY2 checkpoint.
    test::CliRun run(const QStringList& args)
    {
        const test::CliRun r = test::cli(args);
        if (r.code != 0)
            failures << args.join(u' ') + QStringLiteral(" → ") + QString::number(r.code) + u' ' + r.err;
        return r;
    }
    // The key a command prints on its first line.
    QString key(const QStringList& args) { return lines(run(args).out).value(0).trimmed(); }
    // The standard dictionary's key of a 中学组 men's event.
    QString dictionaryKey(const QString& item)
    {
        // Finds the dictionary listing line whose consecutive columns read 中学组, the item, then 男子,
        // and returns its first column. With no match, the miss is recorded and an empty key is
        // returned.
        for (const QString& line : lines(run({"dictionary", "list"}).out))
            if (line.contains(QStringLiteral("\t中学组\t%1\t男子\t").arg(item)))
                return line.section(u'\t', 0, 0);
        failures << QStringLiteral("no dictionary event ") + item;
        return {};
    }
    // The places and points of the event's results listing: number, place, points.
    QStringList placesAndPoints(const QString& event)
    {
        QStringList got;
        // Skips the header line. Joins columns 2, 7 and 8 with '/', e.g. "101/1/9". A
        // non-starter's empty place gives "202//0".
        for (const QString& line : lines(run({"results", "list", "--event", event}).out).mid(1))
            got << QStringList{line.section(u'\t', 2, 2), line.section(u'\t', 7, 7), line.section(u'\t', 8, 8)}.join(u'/');
        return got;
    }
};

// Writes the content as UTF-8. If the file cannot be opened, the path is still returned and the
// later import fails and is recorded as a failure.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content.toUtf8());
    return path;
}

// Every text cell of the workbook's first sheet.
QStringList cellTexts(const QString& path)
{
    // Only the cell values are kept; where each value sits in the sheet is dropped.
    return test::readXlsx(path).cells.values();
}

} // namespace

class TestMeetFromCli : public QObject {
    Q_OBJECT
private slots:
    void wholeMeet()
    {
        // The returned handle is not kept. From here on every change goes through the CLI,
        // starting with init.
        test::freshDb(false);
        QTemporaryDir dir;
        Shell sh;
        QVERIFY(sh.run({"init"}).code == 0);

        const QString meet = sh.key({"meets", "add", "--name", "区运动会", "--from", "2026-05-04", "--to", "2026-05-05"});
        const QString one = sh.key({"units", "add", "--name", "第一中学", "--short", "一中", "--number", "10"});
        const QString two = sh.key({"units", "add", "--name", "第二中学", "--short", "二中", "--number", "20"});
        sh.run({"units", "join", "--meet", meet, "--unit", one + u',' + two});
        QMap<QString, QString> athlete; // by number
        // Numbers starting with 1 go to unit one and the rest to unit two. The name is 甲 or 乙
        // followed by the number, e.g. 甲101, and the map is keyed by number.
        for (const QString& number : {"101", "102", "103", "104", "201", "202", "203", "204"})
            athlete[number] = sh.key({"athletes", "add", "--meet", meet, "--unit", number.startsWith(u'1') ? one : two,
                                      "--name", (number.startsWith(u'1') ? QStringLiteral("甲") : QStringLiteral("乙")) + number,
                                      "--sex", "男子", "--number", number});
        // The three printed keys are taken to be the sprint, jump and relay, in the order the
        // dictionary keys were passed.
        const QStringList events = lines(sh.run({"events", "add", "--meet", meet, "--dict",
                                                 QStringList{sh.dictionaryKey("100米"), sh.dictionaryKey("跳远"),
                                                             sh.dictionaryKey("4×100米接力")}
                                                     .join(u','),
                                                 "--date", "2026-05-04"})
                                              .out);
        QCOMPARE(events.size(), 3);
        const QString sprint = events[0], jump = events[1], relay = events[2];
        QVERIFY2(sh.failures.isEmpty(), qPrintable(sh.failures.join(u'\n')));

        // Events come without scoring, as the window makes them.
        const test::CliRun refused =
            test::cli({"workbook", "ranking-lists", "--meet", meet, "--out", dir.filePath("early.xlsx")});
        // Right after events add, no event is scoring yet, so the ranking-lists workbook is
        // refused. Each event is then switched to scoring.
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("该比赛暂时没有设置比赛项目")), qPrintable(refused.err));
        for (const QString& event : events)
            sh.run({"events", "set", "--event", event, "--scoring", "yes"});

        for (const QString& number : {"101", "102", "201", "202"})
            sh.run({"entries", "add", "--meet", meet, "--event", sprint, "--athlete", athlete[number]});
        for (const QString& number : {"103", "203"})
            sh.run({"entries", "add", "--meet", meet, "--event", jump, "--athlete", athlete[number]});
        // Each relay team is one entry for its unit. Its runners are the athletes numbered first+1
        // to first+4, e.g. "10"+"1" gives 101 through 104 for unit one.
        for (const auto& [unit, first] : {std::pair{one, QStringLiteral("10")}, std::pair{two, QStringLiteral("20")}}) {
            const QString team = sh.key({"entries", "add", "--meet", meet, "--event", relay, "--unit", unit});
            QStringList runners;
            for (int n = 1; n <= 4; ++n)
                runners << athlete[first + QStringLiteral("%1").arg(n)];
            sh.run({"entries", "members", "--entry", team, "--athletes", runners.join(u',')});
        }
        for (const QString& event : events)
            sh.run({"draw", "--event", event, "--method", "random", "--seed", "3"});
        const QString session = sh.key({"session", "add", "--meet", meet, "--name", "第一场", "--start", "2026-05-04 09:00"});
        for (const QString& event : events)
            sh.run({"session", "append", "--session", session, "--event", event});
        QVERIFY2(sh.failures.isEmpty(), qPrintable(sh.failures.join(u'\n')));

        // Marks as officials write them; the relays by their units' numbers.
        const std::pair<QString, QString> marks[] = {
            {sprint, QStringLiteral("\uFEFFnumber,mark,flag\n101,11.2,\n102,1150,\n201,11.30,\n202,,弃权\n")},
            {jump, QStringLiteral("number,mark,flag\n103,6.1,\n203,640,\n")},
            {relay, QStringLiteral("number,mark,flag\n10,45.80,\n20,0:45.1,\n")}};
        // The mark forms differ on purpose. A leading BOM is accepted. 1150 ranks as 11.50, behind
        // 11.30. 640 beats 6.1 in the jump. 0:45.1 is printed as 45.10. Relay rows are keyed by
        // the unit numbers 10 and 20.
        for (const auto& [event, text] : marks)
            sh.run({"results", "import", "--event", event, "--file", writeFile(dir, event + ".csv", text)});
        // Ranking comes first, then awarding points, then updating records.
        sh.run({"rank", "--meet", meet});
        sh.run({"award", "--meet", meet, "--yes"});
        sh.run({"records", "update", "--meet", meet});
        QVERIFY2(sh.failures.isEmpty(), qPrintable(sh.failures.join(u'\n')));

        // Places 1 to 3 earn 9, 7 and 6 points, and the relay earns double at 18 and 14. The
        // non-starter has no place and 0 points.
        QCOMPARE(sh.placesAndPoints(sprint), (QStringList{"101/1/9", "201/2/7", "102/3/6", "202//0"}));
        QCOMPARE(sh.placesAndPoints(jump), (QStringList{"203/1/9", "103/2/7"}));
        QCOMPARE(sh.placesAndPoints(relay), (QStringList{"20/1/18", "10/2/14"}));
        // Unit one scores 9+6 in the sprint, 7 in the jump and 14 in the relay, for 36. Unit two
        // scores 7+0, 9 and 18, for 34. NO1 to NO3 count each unit's firsts, seconds and thirds.
        QCOMPARE(lines(sh.run({"standings", "--meet", meet}).out),
                 (QStringList{"rank\tName\tRunTotal\tBreaks\tNO1\tNO2\tNO3\tNO4\tNO5\tNO6\tNO7\tNO8",
                              "1\t第一中学\t36\t0\t1\t2\t1\t0\t0\t0\t0\t0",
                              "2\t第二中学\t34\t0\t2\t1\t0\t0\t0\t0\t0\t0"}));
        // Fewer points, more golds: the medal table turns the order round.
        QCOMPARE(lines(sh.run({"standings", "--meet", meet, "--medals"}).out),
                 (QStringList{"rank\tName\tGold\tSilver\tBronze\tTotal", "1\t第二中学\t2\t1\t0\t3",
                              "2\t第一中学\t1\t2\t1\t4"}));

        // The workbooks: the ranking lists now written, the runners on the
        // check-in sheets and in the results book beside places and points.
        const QString lists = dir.filePath("lists.xlsx"), sheets = dir.filePath("sheets.xlsx"),
                      book = dir.filePath("book.xlsx"), certificates = dir.filePath("relay.pdf"),
                      startList = dir.filePath("start-list.pdf"), fullResults = dir.filePath("full-results.pdf"),
                      medals = dir.filePath("medals.pdf"), startBook = dir.filePath("start-list.xlsx"),
                      medalBook = dir.filePath("medals.xlsx");
        sh.run({"workbook", "ranking-lists", "--meet", meet, "--out", lists});
        sh.run({"workbook", "check-in-sheets", "--event", sprint + u',' + relay, "--relay-order", "--out", sheets});
        sh.run({"workbook", "results-book", "--meet", meet, "--all", "--out", book});
        sh.run({"print", "certificates", "--event", relay, "--top", "2", "--layout", "a4", "--team-style", "members",
                "--pdf", certificates});
        sh.run({"print", "start-list", "--session", session, "--pdf", startList});
        sh.run({"print", "full-results", "--session", session, "--pdf", fullResults});
        sh.run({"print", "medals", "--meet", meet, "--pdf", medals});
        sh.run({"workbook", "start-list", "--session", session, "--out", startBook});
        sh.run({"workbook", "medals", "--meet", meet, "--out", medalBook});
        QVERIFY2(sh.failures.isEmpty(), qPrintable(sh.failures.join(u'\n')));
        // The skip comes only after every file has been written and every command checked, so the
        // CLI runs are still tested without unzip.
        if (!test::canUnzip())
            QSKIP("unzip is needed to read the workbooks back");
        QVERIFY(cellTexts(lists).contains(QStringLiteral("甲101")));
        // With --relay-order, a team's four runners appear two to a line, joined by a comma.
        QVERIFY(cellTexts(sheets).contains(QStringLiteral("甲101,甲102\n甲103,甲104")));
        const QStringList inBook = cellTexts(book);
        QVERIFY(inBook.contains(QStringLiteral("乙201,乙202\n乙203,乙204")));
        QVERIFY(inBook.contains(QStringLiteral("18")));
        QVERIFY(inBook.contains(QStringLiteral("- 弃权 -")));
        // pdftotext with "-" writes the extracted text to standard output, which runTool returns.
        const QString printed = test::runTool(QStringLiteral("pdftotext"), {certificates, QStringLiteral("-")});
        // The members certificate prints the four runners two to a line.
        QVERIFY2(printed.contains(QStringLiteral("乙201 乙202\n乙203 乙204")), qPrintable(printed.left(400)));

        // Start list, full results and medal table as handed out.
        // Blanks left out: the PDF places words, not the spaces between them.
        const auto pdfText = [](const QString& path) {
            // Layout mode keeps each line's words together, and stripping every space makes the
            // checks independent of column widths.
            return test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                .remove(u' ');
        };
        const QString starts = pdfText(startList);
        for (const QString& expected : {QStringLiteral("出场名单"), QStringLiteral("中学组男子100米"),
                                        QStringLiteral("第1组09:00"), QStringLiteral("风速："), QStringLiteral("201乙201二中"),
                                        QStringLiteral("第1页共1页")})
            QVERIFY2(starts.contains(expected), qPrintable(expected + u'\n' + starts.left(1500)));
        const QString full = pdfText(fullResults);
        for (const QString& expected : {QStringLiteral("成绩公告"), QStringLiteral("11.20"), QStringLiteral("弃权"),
                                        QStringLiteral("45.10"), QStringLiteral("乙201,乙202")})
            QVERIFY2(full.contains(expected), qPrintable(expected + u'\n' + full.left(2500)));
        // The non-starter comes after every finisher.
        QVERIFY(full.indexOf(QStringLiteral("弃权")) > full.indexOf(QStringLiteral("11.50")));
        const QString medalPages = pdfText(medals);
        QVERIFY2(medalPages.contains(QStringLiteral("奖牌榜")) && medalPages.contains(QStringLiteral("第二中学")),
                 qPrintable(medalPages));
        QVERIFY(cellTexts(startBook).contains(QStringLiteral("甲101")));
        QVERIFY(cellTexts(medalBook).contains(QStringLiteral("第二中学")));
    }
};

VELMORA_DB_TEST_MAIN(TestMeetFromCli)
#include "tst_meet_from_cli.moc"
