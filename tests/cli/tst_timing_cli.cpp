// velmora-cli timing export and import: a drawn session out to the timing
// computer and its heat files back, as a timing system writes them; what
// goes in, what waits for review, and what refuses and changes nothing.
#include "core/results/ResultsFixture.h"
#include "support/CliRun.h"
#include "support/TestDb.h"
#include "support/ToolRun.h"

#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

QStringList lines(const QString& out)
{
    // Skipping empty parts keeps a trailing newline from counting as a line. With CRLF files, each
    // part still ends in \r, which is fine when only the count is compared.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A session of a 100 m in two heats (101 to 103 in heat 1, lanes 3 to 5;
// 104 alone in heat 2, lane 4) and a long jump; unit "一中, 高中部" holds
// a comma. The standing record is 10.50.
struct Session {
    explicit Session(Db& db) : db(db), f(db), build(db)
    {
        // The comma in the unit name is what forces quoting in the exported CSV lines.
        unit = f.unit(QStringLiteral("一中, 高中部"));
        // The sprint is the timed, drawn event: smaller marks are better, and its dictionary
        // record is 10.50.
        sprint = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                          .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false,
                          .dictionaryId = f.dictionaryEvent(QStringLiteral("10.50")), .drawn = true,
                          .mask = QStringLiteral("!90.00;1;_"), .defaultValue = QStringLiteral("99.99")});
        // The jump sets only a mask and leaves the rest to the fixture's defaults; the export
        // later refuses it as not timed.
        jump = f.event({.mask = QStringLiteral("!90.00;1;_")});
        // For n = 1 to 3: heat "1", lanes n + 2, giving 3, 4 and 5. For n = 4: heat "2", lane 4.
        // The runners list holds the entry ids in number order, 101 to 104.
        for (int n = 1; n <= 4; ++n)
            runners << entry(sprint, QStringLiteral("10%1").arg(n), n < 4 ? "1" : "2", QString::number(n < 4 ? n + 2 : 4));
        // The jump entry's id is not kept; marks() and places() look only at the sprinters.
        entry(jump, QStringLiteral("201"), "1", "1");
        // Session id 1 is the value passed as --session 1 and is also used for the Scene row
        // below.
        session = 1;
        db.exec(QStringLiteral("INSERT INTO Scene(SceneID, SceneName, GameID, RunTime, OrderIndex) VALUES(?,?,?,?,1)"),
                {session, QStringLiteral("第一场"), f.meet, QDateTime(QDate(2026, 5, 4), QTime(8, 0))});
        // The jump begins at 8:00 and the sprint at 8:30, both within the session.
        for (const auto& [event, minute] : {std::pair{jump, 0}, {sprint, 30}})
            db.exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime) VALUES(?,?,?)"),
                    {session, event, QDateTime(QDate(2026, 5, 4), QTime(8, minute))});
    }
    int entry(int event, const QString& number, const char* heat, const QString& lane)
    {
        // For example, number 101 gives the name 选手101, which the export and import files below
        // use.
        const QString name = QStringLiteral("选手") + number;
        // A new athlete is built for each entry with the same number and name, so the entry and
        // the athlete agree.
        return build.entry({.meet = f.meet, .event = event, .unit = unit,
                            .player = build.athlete({.meet = f.meet, .number = number, .unit = unit, .name = name}),
                            .name = name, .runGroup = QString::fromLatin1(heat), .runWay = lane});
    }
    // Each runner's mark is encoded as "Record|AbandonFaultMidOut". For example, "10.12|000" is a
    // time with no flag, and "|001" is no record with MidOut set. COALESCE turns a NULL record
    // into an empty string.
    QStringList marks()
    {
        QStringList all;
        for (int e : runners)
            all << db.scalar(QStringLiteral("SELECT COALESCE(Record,'') || '|' || CAST(Abandon AS VARCHAR(1)) || "
                                            "CAST(Fault AS VARCHAR(1)) || CAST(MidOut AS VARCHAR(1)) "
                                            "FROM GameUnit WHERE GameUnitID=?"),
                             {e})
                       .toString();
        return all;
    }
    QStringList places()
    {
        QStringList all;
        for (int e : runners)
            all << f.place(e);
        return all;
    }

    Db& db;
    test::ResultsFixture f;
    test::MeetBuilder build;
    int unit = 0, sprint = 0, jump = 0, session = 0;
    QList<int> runners;
};

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Neither the open nor the write is checked. The path is returned so the call can be passed
    // straight to cli().
    file.write(bytes);
    return path;
}

QByteArray gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

} // namespace

class TestTimingCli : public QObject {
    Q_OBJECT
private slots:
    // The session's timed events go out by heat in lane order, GBK, CRLF;
    // the affiliation holding a comma is quoted.
    void exportsTheSession()
    {
        auto db = test::freshDb();
        Session s(*db);
        QTemporaryDir dir;
        const test::CliRun run = test::cli({QStringLiteral("timing"), QStringLiteral("export"), QStringLiteral("--meet"),
                                            QString::number(s.f.meet), QStringLiteral("--session"), QStringLiteral("1"),
                                            QStringLiteral("--dir"), dir.path()});
        QCOMPARE(run.code, 0);
        QCOMPARE(lines(run.out).size(), 3);
        // Each exported file is decoded from GBK, so a wrong encoding shows up as a mismatch
        // against the expected text.
        const auto read = [&](const char* name) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::ReadOnly);
            QStringDecoder decoder("GBK");
            return QString(decoder.decode(file.readAll()));
        };
        const QString id = QString::number(s.sprint);
        // Each heat gets a header line (event id, 1, heat, title), then its athletes in lane order
        // 3, 4, 5. The jump is absent because it is not timed.
        QCOMPARE(read("lynx.evt"), QStringLiteral("%1,1,1,甲组男子100米\r\n"
                                                  ",101,3,选手101,,\"一中, 高中部\"\r\n"
                                                  ",102,4,选手102,,\"一中, 高中部\"\r\n"
                                                  ",103,5,选手103,,\"一中, 高中部\"\r\n"
                                                  "%1,1,2,甲组男子100米\r\n"
                                                  ",104,4,选手104,,\"一中, 高中部\"\r\n")
                                       .arg(id));
        // The schedule file has one line per heat, matching the two heat headers in lynx.evt.
        QCOMPARE(read("lynx.sch"), QStringLiteral("%1,1,1\r\n%1,1,2\r\n").arg(id));
        QCOMPARE(lines(read("lynx.ppl")).size(), 5);
        QVERIFY(read("lynx.ppl").startsWith(QStringLiteral("101,选手101,,\"一中, 高中部\"\r\n")));
    }

    // A name GBK cannot hold is refused by name and nothing is written; in
    // UTF-8 it goes out as it is.
    void nameOutsideGbkIsRefusedByName()
    {
        auto db = test::freshDb();
        Session s(*db);
        // UnitName on the entry is the name that is exported: the UTF-8 evt line below shows it in
        // the name field. The emoji lies outside GBK.
        db->exec(QStringLiteral("UPDATE GameUnit SET UnitName=? WHERE GameUnitID=?"),
                 {QStringLiteral("张\U0001F600"), s.runners[1]});
        QTemporaryDir dir;
        const QStringList args{QStringLiteral("timing"), QStringLiteral("export"), QStringLiteral("--meet"),
                               QString::number(s.f.meet), QStringLiteral("--event"), QString::number(s.sprint),
                               QStringLiteral("--dir"), dir.path()};
        const test::CliRun refused = test::cli(args);
        QCOMPARE(refused.code, 1);
        // The error names the athlete in quotes, so the operator can find the entry.
        QVERIFY2(refused.err.contains(QStringLiteral("“张\U0001F600”")), qPrintable(refused.err));
        // Nothing is written, not even the files that GBK could have held.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

        // The same arguments with UTF-8 succeed and write into the same directory.
        QCOMPARE(test::cli(args + QStringList{QStringLiteral("--encoding"), QStringLiteral("utf-8")}).code, 0);
        QFile evt(dir.filePath(QStringLiteral("lynx.evt")));
        evt.open(QIODevice::ReadOnly);
        QVERIFY(QString::fromUtf8(evt.readAll()).contains(QStringLiteral(",102,4,张\U0001F600,,")));

        // An event that is not timed is refused.
        const test::CliRun jump = test::cli({QStringLiteral("timing"), QStringLiteral("export"), QStringLiteral("--meet"),
                                             QString::number(s.f.meet), QStringLiteral("--event"),
                                             QString::number(s.jump), QStringLiteral("--dir"), dir.path()});
        // The event-level refusal also exits with 1.
        QCOMPARE(jump.code, 1);
        QVERIFY2(jump.err.contains(QStringLiteral("不送计时系统")), qPrintable(jump.err));
    }

    // The heat files come back as a timing system writes them: clean lines
    // go in, doubtful ones wait, a cut-off file changes nothing.
    void importsTheHeats()
    {
        auto db = test::freshDb();
        Session s(*db);
        QTemporaryDir dir;
        const QString id = QString::number(s.sprint);
        // Heat 1 is written in GBK with CRLF, and it opens with a ';' line. Its header carries a
        // +2.1 m/s wind. It has two clean times, a DNF for 103, and number 999, who is not
        // entered.
        const QString heat1 = writeFile(
            dir.filePath(QStringLiteral("heat 1.lif")),
            gbk(QStringLiteral("; photo finish\r\n%1,1,1,甲组男子100米,+2.1,m/s,,,,,08:31:02.11\r\n"
                               "1,102,4,选手102,,\"一中, 高中部\",10.111\r\n"
                               "2,101,3,选手101,,\"一中, 高中部\",10.115\r\n"
                               "DNF,103,5,选手103,,\"一中, 高中部\",\r\n"
                               "3,999,6,陌生人,,,10.80\r\n")
                    .arg(id)));
        // Heat 2 is written in UTF-8 with LF. It puts 104 in lane 6, while the draw has lane 4.
        const QString heat2 = writeFile(dir.filePath(QStringLiteral("h2.lif")),
                                        QStringLiteral("%1,1,2,100米,-0.4,m/s\n1,104,6,选手104,,一中,10.30\n")
                                            .arg(id)
                                            .toUtf8());
        // The last line has no newline after "10.3", which is what makes the file count as cut
        // off.
        const QString cut = writeFile(dir.filePath(QStringLiteral("cut.lif")),
                                      QStringLiteral("%1,1,2,100米\n1,104,4,选手104,,一中,10.3").arg(id).toUtf8());
        // This snapshot shows that the preview and every refused file leave the marks as they
        // were.
        const QStringList before = s.marks();

        // Without --yes: the listing, nothing entered, exit 1 for the line waiting.
        const test::CliRun preview = test::cli({QStringLiteral("timing"), QStringLiteral("import"), QStringLiteral("--file"), heat1});
        QCOMPARE(preview.code, 1);
        QCOMPARE(lines(preview.out),
                 (QStringList{"line\tnumber\tname\tmark\tstored\tresult\treason",
                              "3\t102\t选手102\t10.12\t\t将录入\t", "4\t101\t选手101\t10.12\t\t将录入\t",
                              "5\t103\t选手103\t中退\t\t将录入\t",
                              "6\t999\t陌生人\t\t\t待审核\t本项目没有编号为“999”的参赛者"}));
        // The wind is reported on stderr, not in the listing.
        QVERIFY2(preview.err.contains(QStringLiteral("风速 2.1 m/s")), qPrintable(preview.err));
        QCOMPARE(s.marks(), before);

        const auto enter = [&](const QString& path) {
            return test::cli({QStringLiteral("timing"), QStringLiteral("import"), QStringLiteral("--file"), path,
                              QStringLiteral("--yes")});
        };
        // With --yes the three clean lines go in, but the exit is still 1 because 999 is waiting.
        QCOMPARE(enter(heat1).code, 1);
        const test::CliRun lane = enter(heat2);
        // The lane mismatch keeps 104 waiting and its mark out. The reason gives both lanes.
        QCOMPARE(lane.code, 1);
        QVERIFY(lane.out.contains(QStringLiteral("道次不符：文件为6道，编排为4道")));
        const test::CliRun refused = enter(cut);
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("文件不完整")), qPrintable(refused.err));
        // 101 and 102 have 10.12, 103 has MidOut set, and 104 is untouched: heat 2 waited and the
        // cut file was refused.
        QCOMPARE(s.marks(), (QStringList{"10.12|000", "10.12|000", "|001", "|000"}));

        // Ranked, the thousandths part the tie; the +2.1 wind breaks no record.
        QCOMPARE(test::cli({QStringLiteral("rank"), QStringLiteral("--event"), id}).code, 0);
        // 102 places first and 101 second: the shared 10.12 was split by 10.111 against 10.115.
        // 103 (DNF) and 104 (no mark) get no place.
        QCOMPARE(s.places(), (QStringList{"2", "1", "", ""}));
        // A points table is set before award runs.
        s.f.pointsTable(s.sprint, {{0, 10}, {1, 7}, {2, 5}});
        QCOMPARE(test::cli({QStringLiteral("award"), QStringLiteral("--event"), id, QStringLiteral("--yes")}).code, 0);
        // 102's 10.12 beats the 10.50 record, but heat 1's +2.1 wind keeps it from counting as a
        // record.
        QVERIFY(!s.f.brokeRecord(s.runners[1]));

        // The lane corrected by the timing operator, the file written again: it goes in.
        writeFile(heat2, QStringLiteral("%1,1,2,100米,-0.4,m/s\n1,104,4,选手104,,一中,10.30\n").arg(id).toUtf8());
        // With the lane now matching the draw (4), the same file name goes in and exits with 0.
        QCOMPARE(enter(heat2).code, 0);
        // back() is runner 104, the only one in heat 2.
        QCOMPARE(s.marks().back(), QStringLiteral("10.30|000"));
        // A changed time waits, unless overwritten.
        writeFile(heat2, QStringLiteral("%1,1,2,100米,-0.4,m/s\n1,104,4,选手104,,一中,10.29\n").arg(id).toUtf8());
        // 10.29 differs from the stored 10.30, so the line waits and the stored mark stays.
        QCOMPARE(enter(heat2).code, 1);
        QCOMPARE(s.marks().back(), QStringLiteral("10.30|000"));
        // --overwrite lets the changed time replace the stored one.
        QCOMPARE(test::cli({QStringLiteral("timing"), QStringLiteral("import"), QStringLiteral("--file"), heat2,
                            QStringLiteral("--yes"), QStringLiteral("--overwrite")})
                     .code,
                 0);
        QCOMPARE(s.marks().back(), QStringLiteral("10.29|000"));

        // The heats' winds go on the printed results and on each heat's posting sheet.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        // On failure, stderr is returned in place of the text, so the contains() checks below fail
        // and show the message.
        const auto printed = [&](const QStringList& args) {
            const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
            const test::CliRun run = test::cli(QStringList{QStringLiteral("print")} + args
                                               + QStringList{QStringLiteral("--event"), id, QStringLiteral("--pdf"), pdf});
            return run.code == 0 ? test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                                 : run.err;
        };
        // The results list every heat's wind, and heat 1's +2.1 is marked 超风速.
        QVERIFY(printed({QStringLiteral("results")}).contains(QStringLiteral("风速（米/秒）：第1组 +2.1（超风速），第2组 -0.4")));
        const QString heat2Sheet = printed({QStringLiteral("posting-sheet"), QStringLiteral("--heat"), QStringLiteral("2")});
        QVERIFY2(heat2Sheet.contains(QStringLiteral("风速（米/秒）：-0.4")), qPrintable(heat2Sheet));
        // A heat's posting sheet carries only its own wind: heat 1's 2.1 must not appear.
        QVERIFY(!heat2Sheet.contains(QStringLiteral("2.1")));
    }
};

VELMORA_DB_TEST_MAIN(TestTimingCli)
#include "tst_timing_cli.moc"
