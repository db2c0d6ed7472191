// The "计时接口" window offscreen: start files exported for a session, the
// result folder watched, heat files entered as they complete, doubtful
// lines accepted or rejected, an unreadable file listed with its reason,
// and both folders remembered.
#include "core/results/ResultsFixture.h"
#include "core/timing/ResultFolderWatch.h"
#include "support/WindowTestHelpers.h"
#include "ui/results/UnitTiming.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// A 100 m of the current meet in one heat: 101 in lane 3, 102 in lane 4,
// in session "第一场".
struct Fixture : test::WindowFixture {
    // Built on the base fixture's database. Base classes are constructed before members, so db
    // already exists here.
    test::ResultsFixture f{*db};
    int event = 0;
    // Entry ids in lane order: runners[0] is 101 in lane 3 and runners[1] is 102 in lane 4.
    QList<int> runners;

    Fixture()
    {
        test::homeForThisTest(QStringLiteral("timing-window"));
        session.CurrentGameID = f.meet;
        session.CurrentGameName = QStringLiteral("区运动会");
        const int unit = f.unit(QStringLiteral("一中"));
        event = f.event({.kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                         .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false, .drawn = true,
                         .mask = QStringLiteral("!90.00;1;_"), .defaultValue = QStringLiteral("99.99")});
        // n = 1 gives number 101 in lane 3 and n = 2 gives 102 in lane 4. Each is tied to its own
        // athlete row, and both are in heat 1.
        for (int n = 1; n <= 2; ++n) {
            const QString number = QStringLiteral("10%1").arg(n);
            runners << build.entry({.meet = f.meet, .event = event, .unit = unit,
                                    .player = build.athlete({.meet = f.meet, .number = number, .unit = unit,
                                                             .name = QStringLiteral("选手") + number}),
                                    .name = QStringLiteral("选手") + number, .runGroup = QStringLiteral("1"),
                                    .runWay = QString::number(n + 2)});
        }
        // Puts the event in session 1, 第一场, the session exportsTheSession writes out.
        db->exec(QStringLiteral("INSERT INTO Scene(SceneID, SceneName, GameID, OrderIndex) VALUES(1,?,?,1)"),
                 {QStringLiteral("第一场"), f.meet});
        db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID) VALUES(1,?)"), {event});
    }
    // The entry's stored mark, empty while none has been entered.
    QString mark(int entry) { return f.mark(entry); }
};

// Append lets a test finish a file in a second piece. The QFile closes on leaving scope, so the
// bytes are in the file before the test waits on the watcher.
void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    QVERIFY(file.open(mode));
    file.write(bytes);
}

// Returns empty text for a cell with no item, so missing cells compare as empty instead of
// dereferencing null.
QString cell(const QTableWidget* grid, int row, int column)
{
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

} // namespace

class TestTimingWindow : public QObject {
    Q_OBJECT
private slots:
    void watchesAndEntersHeats()
    {
        Fixture fx;
        QTemporaryDir dir;
        TFrmTiming window(fx.context);
        control<QLineEdit>(&window, "EditResultFolder")->setText(dir.path());
        control<QToolButton>(&window, "BtnWatch")->click();
        auto* files = control<QTableWidget>(&window, "GridFiles");
        auto* review = control<QTableWidget>(&window, "GridReview");

        // Written in two pieces: read once, when complete; 102's lane disagrees.
        const QString path = dir.filePath(QStringLiteral("第1组.lif"));
        // The first piece ends in the unfinished line "10.1". The appended "23" makes it 10.123,
        // which is stored as 10.13, up to the hundredth. The append also adds 102 in lane 5 while
        // 102 is seated in lane 4, so that line goes to GridReview.
        write(path, QStringLiteral("%1,1,1,100米,+2.1,m/s\n1,101,3,选手101,,一中,10.1").arg(fx.event).toUtf8());
        // Waits twice the settle time, so the half-written file sits in the folder long enough to
        // be seen before it is completed.
        QTest::qWait(ResultFolderWatch::kSettleMs * 2);
        write(path, QByteArrayLiteral("23\n2,102,5,B,,U,10.40\n"), QIODevice::Append);
        QTRY_COMPARE_WITH_TIMEOUT(files->rowCount(), 1, 2000);
        QCOMPARE(cell(files, 0, 1), QStringLiteral("第1组.lif"));
        // Column 4 shows the header's +2.1 without its sign.
        QCOMPARE(cell(files, 0, 4), QStringLiteral("2.1"));
        QCOMPARE(cell(files, 0, 5), QStringLiteral("1"));
        QCOMPARE(cell(files, 0, 6), QStringLiteral("1"));
        QCOMPARE(fx.mark(fx.runners[0]), QStringLiteral("10.13"));
        QCOMPARE(review->rowCount(), 1);
        QVERIFY(cell(review, 0, 6).contains(QStringLiteral("道次不符")));

        review->selectRow(0);
        // Accepting the selected line enters 102's 10.40 despite the lane and removes the line
        // from GridReview.
        control<QToolButton>(&window, "BtnAccept")->click();
        QCOMPARE(review->rowCount(), 0);
        QCOMPARE(fx.mark(fx.runners[1]), QStringLiteral("10.40"));

        // A file cut off is listed with its reason and changes nothing.
        write(dir.filePath(QStringLiteral("cut.lif")), QStringLiteral("%1,1,1,100米\n1,101,3,A,,U,9.9").arg(fx.event).toUtf8());
        // cut.lif never gets its last line finished, so it is only listed once kCutOffMs has
        // passed; hence the wait of that much plus 2000 ms. Its 9.9 for 101 is not entered.
        QTRY_COMPARE_WITH_TIMEOUT(files->rowCount(), 2, ResultFolderWatch::kCutOffMs + 2000);
        QVERIFY(cell(files, 1, 7).contains(QStringLiteral("文件不完整")));
        QCOMPARE(fx.mark(fx.runners[0]), QStringLiteral("10.13"));

        // The folder is remembered for this database.
        TFrmTiming again(fx.context);
        // A second window on the same context opens with the folder typed earlier.
        QCOMPARE(control<QLineEdit>(&again, "EditResultFolder")->text(), dir.path());
    }

    void rejectedLineChangesNothing()
    {
        Fixture fx;
        QTemporaryDir dir;
        // The file exists before watching starts, so the first read of the folder must find it.
        // Lane 6 against 102's seated lane 4 sends the line to GridReview.
        write(dir.filePath(QStringLiteral("h.lif")),
              QStringLiteral("%1,1,1,100米\n1,102,6,B,,U,10.40\n").arg(fx.event).toUtf8());
        TFrmTiming window(fx.context);
        control<QLineEdit>(&window, "EditResultFolder")->setText(dir.path());
        control<QToolButton>(&window, "BtnWatch")->click();
        auto* review = control<QTableWidget>(&window, "GridReview");
        QTRY_COMPARE_WITH_TIMEOUT(review->rowCount(), 1, 2000);
        review->selectRow(0);
        control<QToolButton>(&window, "BtnReject")->click();
        QCOMPARE(review->rowCount(), 0);
        QCOMPARE(fx.mark(fx.runners[1]), QString());

        // The window opened again and set watching reads the folder again:
        // the line still waits.
        TFrmTiming again(fx.context);
        // No folder is typed here; watching uses the one remembered from the first window. The
        // rejected line comes up again rather than being dropped.
        control<QToolButton>(&again, "BtnWatch")->click();
        QTRY_COMPARE_WITH_TIMEOUT(control<QTableWidget>(&again, "GridReview")->rowCount(), 1, 2000);
        QCOMPARE(fx.mark(fx.runners[1]), QString());
    }

    void exportsTheSession()
    {
        Fixture fx;
        QTemporaryDir dir;
        TFrmTiming window(fx.context);
        control<QLineEdit>(&window, "EditStartFolder")->setText(dir.path());
        control<QToolButton>(&window, "BtnExport")->click();
        for (const char* name : {"lynx.evt", "lynx.sch", "lynx.ppl"})
            QVERIFY(QFile::exists(dir.filePath(QString::fromLatin1(name))));
        // Exactly one prompt is shown, the one reporting the written start files.
        QCOMPARE(fx.prompter.shown.size(), 1);
        QVERIFY(fx.prompter.shown.front().text.startsWith(QStringLiteral("起点文件已写入")));
    }
};

QTEST_MAIN(TestTimingWindow)
#include "tst_timing_window.moc"
