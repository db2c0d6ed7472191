// The exchange windows offscreen: the site link from the settings, producing
// the entry and results files, and receiving a completed entry database
// after the operator has seen what it replaces.
#include "core/exchange/ExchangeExport.h"
#include "core/exchange/JetFile.h"
#include "support/ReceivedFiles.h"
#include "support/WindowTestHelpers.h"
#include "ui/awards/UnitGameOver.h"
#include "ui/setup/UnitEnterforExport.h"
#include "ui/setup/UnitEnterforImport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Builds meet 1 as the current meet with exactly one unit, one event, one athlete and one entry.
// Those single rows are what the confirmation text in the receive test counts as one of each.
struct Fixture : test::WindowFixture {
    Fixture()
    {
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中"), .meet = 1});
        build.event({.id = 10, .meet = 1});
        build.athlete({.id = 1, .meet = 1, .unit = 1, .name = QStringLiteral("张三")});
        build.entry({.id = 100, .meet = 1, .event = 10, .unit = 1, .player = 1, .name = QStringLiteral("张三")});
    }
};

} // namespace

class TestExchangeWindows : public QObject {
    Q_OBJECT

private slots:
    // Checks both windows: the export window while no site address is set, then the import window
    // after the setting row has been filled.
    void siteLinkShowsOnlyWhenSet()
    {
        Fixture f;
        {
            // The inner block destroys the export window before the setting changes, so only the
            // import window reads the new value.
            TFrmEnterforExport window(f.context);
            QVERIFY(control<QLabel>(&window, "LabelSite")->isHidden());
            QVERIFY(control<QLabel>(&window, "PanelWarning")->text().startsWith(QStringLiteral("特别注意：")));
        }
        // Writes the site address into the existing EntrySiteUrl setting row. A window built after
        // this must show it in LabelSite.
        f.db->exec(QStringLiteral("UPDATE SystemSetting SET TheValue='https://entries.example.org' "
                                  "WHERE TheKey='EntrySiteUrl'"));
        TFrmEnterforImport window(f.context);
        QVERIFY(!control<QLabel>(&window, "LabelSite")->isHidden());
        QVERIFY(control<QLabel>(&window, "LabelSite")->text().contains(QStringLiteral("https://entries.example.org")));
        QCOMPARE(control<QPushButton>(&window, "BtnAction")->text(), QStringLiteral("接收"));
    }

    // Three rows: an entries file and a results file in the default Access format, and an entries
    // file with the second format entry chosen.
    void producingWritesTheFileAndCloses_data()
    {
        QTest::addColumn<bool>("results");
        QTest::addColumn<bool>("sqlite");
        QTest::newRow("entries, Access") << false << false;
        QTest::newRow("results, Access") << true << false;
        QTest::newRow("entries, SQLite chosen") << false << true;
    }
    void producingWritesTheFileAndCloses()
    {
        QFETCH(bool, results);
        QFETCH(bool, sqlite);
        Fixture f;
        QTemporaryDir dir;
        std::unique_ptr<ProduceFileWindow> window;
        // Results come from the game-over window and entries from the export window. Both are
        // driven through the shared ProduceFileWindow interface.
        if (results)
            window = std::make_unique<TFrmGameOver>(f.context);
        else
            window = std::make_unique<TFrmEnterforExport>(f.context);
        window->show();
        auto* format = control<QComboBox>(window.get(), "CmbFormat");
        QCOMPARE(format->currentText(), QStringLiteral("Access 数据库（网站使用）"));
        // Index 1 is the non-default choice. The Jet check below must then be false, so the
        // written file is not Access.
        if (sqlite)
            format->setCurrentIndex(1);
        // Given a base path without an extension, the window adds one by kind: .fdb for results
        // and .ddb for entries, as the expected name on the next line shows.
        window->produce(dir.filePath(QStringLiteral("区运动会")));
        const QString file = dir.filePath(results ? QStringLiteral("区运动会.fdb") : QStringLiteral("区运动会.ddb"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(JetFile::looksLikeJet(file), !sqlite);
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("成功"));
        QVERIFY(f.prompter.lastText().startsWith(QStringLiteral("已经完成数据生成，请把")));
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(control<QProgressBar>(window.get(), "ProgressBar1")->isHidden());
    }

    void receivingAsksFirstAndReplacesOnlyWhenAgreed()
    {
        Fixture f;
        QTemporaryDir dir;
        // Produces a real entries file from the fixture database and converts its content. It
        // renames the meet in the Game table's first row, then writes the result as SQLite under
        // an .mdb name to act as the received file.
        const QString produced = dir.filePath(QStringLiteral("a.ddb"));
        writeExchangeFile(*f.db, 1, produced, ExchangeKind::Entries);
        test::ReceivedContent content = test::receivedFromProduced(produced);
        // Column 1 of that row is read back later as GameName. The new name is how the test tells
        // the received data from the current data.
        test::tableOf(content, QStringLiteral("Game")).rows[0][1] = QStringLiteral("网上报名运动会");
        const QString received = dir.filePath(QStringLiteral("b.mdb"));
        test::writeReceivedSqlite(received, content);

        TFrmEnterforImport window(f.context);
        window.show();
        // The first receive is refused at the confirm step. The database still holds the old meet
        // name, and the window stays open for another try.
        f.prompter.confirmAnswers = {false};
        window.receive(received);
        QCOMPARE(f.prompter.shown.last().kind, QStringLiteral("confirm"));
        QVERIFY(f.prompter.lastText().contains(QStringLiteral("1 个运动会、1 个比赛项目、1 条报名、1 名运动员")));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("区运动会"));
        QVERIFY(window.isVisible());

        // No answer is queued for this second call. The checks show the data replaced and the
        // dialog closed as accepted.
        window.receive(received);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("已经完成数据接收！"));
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT GameName FROM Game")).toString(), QStringLiteral("网上报名运动会"));
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // A file that cannot be read as an entry database must produce a warning with the error
    // caption, leave the data untouched and leave the window usable.
    void unreadableFileIsShownAndChangesNothing()
    {
        Fixture f;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.mdb"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Plain text rather than a database, so reading fails before anything is replaced.
        out.write("not an entry database");
        out.close();
        TFrmEnterforImport window(f.context);
        window.receive(file);
        QCOMPARE(f.prompter.shown.last().kind, QStringLiteral("warning"));
        QCOMPARE(f.prompter.shown.last().caption, QStringLiteral("错误"));
        // The fixture's single GameUnit row is still there, so the failed receive changed nothing.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit")).toInt(), 1);
        // The action button is enabled again after the failure, so the operator can pick another
        // file.
        QVERIFY(control<QPushButton>(&window, "BtnAction")->isEnabled());
    }
};

QTEST_MAIN(TestExchangeWindows)
#include "tst_exchange_windows.moc"
