// The team-list window offscreen: its captions, "生成" showing the current
// meet's list in the read-only area (the same text when pressed again), and
// a refusal shown when no meet is chosen.
#include "core/Messages.h"
#include "support/WindowTestHelpers.h"
#include "ui/scheduling/UnitGameSchedule.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

// Meet 1 with unit 一中 and its athlete 张一 in 跳远, number N1 in CS.
struct Fixture : test::WindowFixture {
    // Owned by the fixture and built last, after the meet, unit, event, athlete, entry and CS rows
    // exist and the session names meet 1.
    std::unique_ptr<TFrmGameSchedule> window;

    Fixture()
    {
        build.meet({.id = 1, .name = QStringLiteral("春季运动会")});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        const int event = build.event({.meet = 1});
        const int athlete = build.athlete({.meet = 1, .number = QStringLiteral("N1"), .unit = 1,
                                           .name = QStringLiteral("张一"), .sportsman = true});
        build.entry({.meet = 1, .event = event, .unit = 1, .player = athlete, .name = QStringLiteral("张一")});
        // The CS row for number N1 is written with raw SQL after the builder calls, so it refers
        // to an athlete number that already exists.
        db->exec(QStringLiteral("INSERT INTO CS(准考证, 序号) VALUES('N1', 1)"));
        // The session is filled before the window is constructed; generateShowsTheListOnce then
        // finds this meet name in EditGameName.
        session.CurrentGameID = 1;
        session.CurrentGameName = QStringLiteral("春季运动会");
        window = std::make_unique<TFrmGameSchedule>(context);
        window->show();
    }
    // Reads the list area by its object name, RichEdit1.
    QTextEdit* text() const { return control<QTextEdit>(window.get(), "RichEdit1"); }
};

} // namespace

class TestTeamListWindow : public QObject {
    Q_OBJECT

private slots:
    void captionsAreExact_data()
    {
        // Each row names the window class, a control and its exact caption; captionsAreExact
        // fetches the control and text columns.
        test::captionRows({
            {"TFrmGameSchedule", "", "代表队名单"},
            {"TFrmGameSchedule", "LblGameName", "当前操作的运动会是："},
            {"TFrmGameSchedule", "BtnGenerate", "生成"},
            {"TFrmGameSchedule", "BtnReturn", "返回"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // Every data row gets a fresh fixture, so each caption is read from a newly built window.
        Fixture f;
        QCOMPARE(test::shownText(f.window.get(), control), text);
    }

    void generateShowsTheListOnce()
    {
        Fixture f;
        auto* meetName = control<QLineEdit>(f.window.get(), "EditGameName");
        QCOMPARE(meetName->text(), QStringLiteral("春季运动会"));
        QVERIFY(meetName->isReadOnly());
        QVERIFY(f.text()->isReadOnly());
        QCOMPARE(f.text()->lineWrapMode(), QTextEdit::NoWrap);
        QCOMPARE(f.text()->font().family(), QStringLiteral("宋体"));
        QVERIFY(f.text()->toPlainText().isEmpty());

        // Title, a blank line, the unit's full name with its short name in brackets, empty leader,
        // coach and staff lines, the athlete count, then the group line; the two trailing spaces
        // are compared too.
        const QString expected = QStringLiteral("代表队名单\n\n第一中学  (一中)\n领  队:\n教练员:\n队医/工作人员:\n"
                                                "运动员 (人数:1)\n甲组男子:张一√  ");
        auto* generate = control<QPushButton>(f.window.get(), "BtnGenerate");
        generate->click();
        QCOMPARE(f.text()->toPlainText(), expected);
        // A second press must give the same text, so each generation replaces the area's contents
        // rather than appending to them.
        generate->click();
        QCOMPARE(f.text()->toPlainText(), expected);
        // A successful generation shows no message.
        QVERIFY(f.prompter.shown.isEmpty());

        control<QPushButton>(f.window.get(), "BtnReturn")->click();
        QVERIFY(!f.window->isVisible());
    }

    void withoutAMeetTheRefusalIsShown()
    {
        Fixture f;
        // Changed after construction, so the window must read the meet id when the button is
        // pressed.
        f.session.CurrentGameID = kNoMeet;
        control<QPushButton>(f.window.get(), "BtnGenerate")->click();
        QCOMPARE(f.prompter.lastText(), messages::meetMissing(kNoMeet));
        // After the refusal the list area stays empty.
        QVERIFY(f.text()->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestTeamListWindow)
#include "tst_team_list_window.moc"
