// The certificate windows offscreen: the print list built event by event,
// the layout windows it opens and the settings they keep, the grade list.
#include "core/awards/CertificateSettings.h"
#include "core/awards/GradeStandardsImport.h"
#include "core/data/KeyValueFile.h"
#include "core/report/ReportLayout.h"
#include "support/WindowTestHelpers.h"
#include "ui/awards/UnitBlankCertificate.h"
#include "ui/awards/UnitCertificate.h"
#include "ui/awards/UnitCertificate_II.h"
#include "ui/awards/UnitCertificate_II_STX.h"
#include "ui/awards/UnitSporterClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// 甲组男子100米 with four placed runners, then the relay of one team of four.
struct Fixture : test::WindowFixture {
    // Kept as a member so the directory handed to homeForThisTest lasts as long as the fixture and
    // is removed with it, so settings written by one test do not reach the next.
    QTemporaryDir home;

    Fixture()
    {
        test::homeForThisTest(home.path());
        // The certificate window reads the current game from the session: the name here is what
        // LblGameName shows, and the STX and fill-in windows start with it in their title fields.
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("区运动会");
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        // Event 10 is finished, comes first by orderIndex and ranks smaller times higher. It is
        // the event the certificate window opens on.
        build.event({.id = 10, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                     .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false, .finished = true,
                     .orderIndex = 1});
        // The relay has orderIndex 2, so it is the event the window moves on to after the 100米 has
        // been added.
        build.event({.id = 20, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米"),
                     .recordUnit = QStringLiteral("分:秒.毫秒"), .largerIsBetter = false, .team = true,
                     .orderIndex = 2});
        // Two runners tie for second and the fourth is placed 4. Adding the top 3 therefore takes
        // runners 1 to 3, and the second row's remark reads 二.
        const QStringList places{"1", "2", "2", "4"};
        for (int i = 0; i < places.size(); ++i)
            entry(10, QStringLiteral("选手%1").arg(i + 1), QStringLiteral("10.5%1").arg(i), places[i]);
        // The id returned for the relay entry is needed to attach its four members. The
        // four-member team style prints those members' names.
        const int relay = entry(20, QStringLiteral("一中队"), QStringLiteral("00:48.00"), QStringLiteral("1"));
        for (const QString& n : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")})
            build.member(relay, n);
    }
    // Every entry goes into meet 1, unit 1, heat 1 and lane 1, and has no player. The helper
    // returns the id that build.entry assigns.
    int entry(int event, const QString& name, const QString& record, const QString& place)
    {
        return build.entry({.meet = 1, .event = event, .unit = 1, .player = -1, .name = name, .record = record,
                            .place = place, .runGroup = QStringLiteral("1"), .runWay = QStringLiteral("1")});
    }
};

// Collects the unitName field of each print-list row. The tests expect athlete names there for
// individual rows and the member line for team rows.
QStringList holders(const TFrmCertificate& window)
{
    QStringList names;
    for (const CertificateRow& r : window.printList())
        names << r.unitName;
    return names;
}

} // namespace

class TestCertificateWindows : public QObject {
    Q_OBJECT

private slots:
    void printListEventAfterEvent()
    {
        Fixture f;
        TFrmCertificate window(f.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(control<QLabel>(&window, "LblGameName")->text(), QStringLiteral("区运动会"));
        QCOMPARE(control<QLineEdit>(&window, "EditPlayItem")->text(), QStringLiteral("甲组男子100米"));
        QVERIFY(!control<QWidget>(&window, "PanelTeam")->isVisibleTo(&window));
        QVERIFY(control<QRadioButton>(&window, "RadioStudent")->isChecked());
        QVERIFY(control<QRadioButton>(&window, "RadioA4")->isChecked());

        // With the top set to 3, BtnAdd takes places up to 3, and the tied second place counts
        // twice, which gives three rows. The same click also advances the window to the next
        // event.
        control<QSpinBox>(&window, "EditTop")->setValue(3);
        control<QPushButton>(&window, "BtnAdd")->click();
        QCOMPARE(holders(window), (QStringList{"选手1", "选手2", "选手3"}));
        QCOMPARE(window.printList()[1].remark, QStringLiteral("二"));

        // The add moved on to the relay.
        QCOMPARE(control<QLineEdit>(&window, "EditPlayItem")->text(), QStringLiteral("甲组男子4×100米"));
        QVERIFY(control<QWidget>(&window, "PanelTeam")->isVisibleTo(&window));
        QVERIFY(control<QRadioButton>(&window, "RadioNone")->isChecked());
        QCOMPARE(control<QLabel>(&window, "LblListTitle")->text(), QStringLiteral("参加甲组男子4×100米的运动员列表"));
        auto* style = control<QComboBox>(&window, "CmbTeamStyle");
        QCOMPARE(style->currentText(), QStringLiteral("团体单个成员"));
        // The four-member style and a hand-edited event name are set before the second add. The
        // added rows must take the edited text rather than the event's own title.
        style->setCurrentText(QStringLiteral("团体四成员"));
        control<QLineEdit>(&window, "EditPlayItem")->setText(QStringLiteral("男子接力"));
        control<QPushButton>(&window, "BtnAdd")->click();
        // One row per relay member, four in all, and each row carries the whole member line "甲 乙 丙
        // 丁：".
        QCOMPARE(holders(window).mid(3), QStringList(4, QStringLiteral("甲 乙 丙 丁：")));
        QCOMPARE(window.printList().back().playItem, QStringLiteral("男子接力"));

        auto* grid = control<QTableView>(&window, "DBGridEh3");
        QCOMPARE(test::titles(grid), (QStringList{"项目名称", "参赛体名称", "所属单位", "比赛成绩", "名次"}));
        // The three runners plus the four relay rows give seven rows in the print-list grid.
        QCOMPARE(grid->model()->rowCount(), 7);
        // Selecting row 0 and removing it drops 选手1, so 选手2 becomes the first holder.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        control<QPushButton>(&window, "BtnRemove")->click();
        QCOMPARE(holders(window).first(), QStringLiteral("选手2"));
        control<QPushButton>(&window, "BtnClear")->click();
        QCOMPARE(grid->model()->rowCount(), 0);
        // Printing an empty list only shows the prompt. No layout window opens.
        control<QPushButton>(&window, "BtnPrint")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown.first().text, QStringLiteral("打印列表是空的，请先添加要打印证书的运动员。"));
    }

    // Both layouts print the list; closing each keeps the other's lines.
    void layoutsKeepEachOthersSettings()
    {
        Fixture f;
        TFrmCertificate window(f.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        control<QPushButton>(&window, "BtnAdd")->click();
        // The handler must be registered before BtnPrint is clicked, because it runs when the
        // print opens the STX window. The page count is captured there because the window is gone
        // once the click returns.
        int pages = 0;
        test::whenShown<TFrmCertificate_II_STX>([&](TFrmCertificate_II_STX* stx) {
            pages = int(report::layOut(stx->certificates()).pages.size());
            QCOMPARE(control<QLineEdit>(stx, "Edit1")->text(), QStringLiteral("区运动会"));
            // Together, these two edits are what the shared settings file later holds as BorS=B
            // and str1=春季运动会.
            control<QRadioButton>(stx, "RadioButton2")->setChecked(true);
            control<QLineEdit>(stx, "Edit1")->setText(QStringLiteral("春季运动会"));
            control<QPushButton>(stx, "BtnExit")->click();
        });
        control<QPushButton>(&window, "BtnPrint")->click();
        QCOMPARE(pages, 4);

        // With RadioFillIn checked, BtnPrint opens the fill-in window TFrmCertificate_II instead
        // of the STX window.
        control<QRadioButton>(&window, "RadioFillIn")->setChecked(true);
        test::whenShown<TFrmCertificate_II>([&](TFrmCertificate_II* fillIn) {
            // The fill-in window still shows the session's game name, not the 春季运动会 saved by the
            // STX window, so each window keeps its own keys.
            QCOMPARE(control<QLineEdit>(fillIn, "EditGN")->text(), QStringLiteral("区运动会"));
            // One step right and one step up are expected to be saved as X=1 and Y=-1.
            control<QPushButton>(fillIn, "BtnRight")->click();
            control<QPushButton>(fillIn, "BtnUp")->click();
            control<QLineEdit>(fillIn, "EditGP")->setText(QStringLiteral("体育场"));
            control<QPushButton>(fillIn, "BtnExit")->click();
        });
        control<QPushButton>(&window, "BtnPrint")->click();

        // Both windows write to the one settings file. Each window's save keeps the keys the other
        // window wrote.
        const auto lines = readKeyValues(certificateSettingsPath());
        QCOMPARE(lines.value(QStringLiteral("BorS")), QStringLiteral("B"));
        QCOMPARE(lines.value(QStringLiteral("str1")), QStringLiteral("春季运动会"));
        QCOMPARE(lines.value(QStringLiteral("GP")), QStringLiteral("体育场"));
        QCOMPARE(lines.value(QStringLiteral("X")), QStringLiteral("1"));
        QCOMPARE(lines.value(QStringLiteral("Y")), QStringLiteral("-1"));
    }

    void blankCertificateKeepsItsLines()
    {
        Fixture f;
        {
            TFrmBlankCertificate window(f.context);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(control<QLineEdit>(&window, "Edit4")->text(), QStringLiteral("特发此状，以资鼓励。"));
            control<QLineEdit>(&window, "Edit1")->setText(QStringLiteral("王五同学："));
            control<QLineEdit>(&window, "EditX")->setText(QStringLiteral("-3"));
            control<QPushButton>(&window, "BtnExit")->click();
        }
        // Loaded afresh from disk, the first line and the X offset of -3 come back as they were
        // typed.
        QCOMPARE(loadBlankCertificateSettings().lines[0], QStringLiteral("王五同学："));
        QCOMPARE(loadBlankCertificateSettings().offset.x, -3);
        // The blank certificate's lines must not appear as the full-text settings' opening, which
        // stays empty.
        QCOMPARE(loadFullTextSettings({}).opening, QString());
    }

    void gradeListOfTheSession()
    {
        Fixture f;
        // Scene 5 belongs to game 1 and holds event 10, so the session's scene combo shows 第一单元.
        f.db->exec(QStringLiteral("INSERT INTO Scene(SceneID,SceneName,GameID,OrderIndex) VALUES(5,'第一单元',1,1)"));
        f.db->exec(QStringLiteral("INSERT INTO SceneItems(SceneID,ItemID) VALUES(5,10)"));
        // This is a male 100米 standard for electronic timing with only C2 filled, at 10.51. Of the
        // records 10.50 to 10.53, two are at or under that mark, and the list is expected to hold
        // two.
        importGradeStandards(*f.db, QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY\n"
                                                   "男子,100米,电计,,,,10.51,,\n"));
        TFrmSporterClass window(f.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(control<QComboBox>(&window, "CmbScene")->currentText(), QStringLiteral("第一单元"));
        QCOMPARE(control<QComboBox>(&window, "CmbClassLevel")->currentText(), QStringLiteral("二级"));
        QVERIFY(control<QRadioButton>(&window, "RadioButton2")->isChecked());
        control<QPushButton>(&window, "Button1")->click();
        QCOMPARE(int(window.listed().size()), 2);
        QCOMPARE(control<QLabel>(&window, "LblCount")->text(), QStringLiteral("记录数：2"));
        control<QLineEdit>(&window, "EditT1")->setText(QStringLiteral("区运动会"));
        // Closing the window writes SporterClass.ini in the folder named by VELMORA_HOME, with the
        // t1 line first.
        window.close();
        QFile ini(QDir(qEnvironmentVariable("VELMORA_HOME")).filePath(QStringLiteral("SporterClass.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(ini.readAll()).startsWith(QStringLiteral("t1=区运动会\n")));
    }
};

QTEST_MAIN(TestCertificateWindows)
#include "tst_certificate_windows.moc"
