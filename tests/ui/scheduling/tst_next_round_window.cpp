// The next-round window offscreen: captions, labels and controls, the values
// it opens with, a typed value that is not a number, and OK pausing in the
// points window before the entrants are drawn, and cancelling a next round
// whose last step failed.
#include "core/session/SessionContext.h"
#include "support/RefuseWrites.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"
#include "support/WindowTestHelpers.h"
#include "ui/scheduling/UnitPlayAgain.h"
#include "ui/setup/UnitConfig.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using velmora::test::control;

namespace {

struct Fixture : test::WindowFixture {

    Fixture()
    {
        // DefaultRunWay and DefaultConfig are what EditRunWay and EditConfig show at open (6 and
        // 2) in labelsAndDefaults.
        session.CurrentGameID = 1;
        session.DefaultRunWay = 6;
        session.DefaultConfig = 2;
        build.meet({.id = 1});
        // The heat round in meet 1, with orderIndex 7 and smaller marks better. Age group and sex
        // come from the builder, and the window shows them as 甲组 and 男子.
        build.event({.id = 900,
                     .meet = 1,
                     .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("100米预赛"),
                     .recordUnit = QStringLiteral("秒"),
                     .largerIsBetter = false,
                     .orderIndex = 7});
        // Entries 501 to 503 with records 00:12.1 to 00:12.3 and places 1 to 3. EditPACount opens
        // at 2, so two of these three are expected in the new event.
        for (int i = 1; i <= 3; ++i)
            build.entry({.id = 500 + i,
                         .meet = 1,
                         .event = 900,
                         .unit = 1,
                         .name = QStringLiteral("运动员%1").arg(i),
                         .record = QStringLiteral("00:12.%1").arg(i),
                         .place = QString::number(i)});
    }
};

// Collects the text of every QLabel below the window at any depth, since findChildren searches
// recursively by default.
QStringList labelTexts(QWidget& w)
{
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

} // namespace

class TestNextRoundWindow : public QObject {
    Q_OBJECT
private slots:
    void captionsAreExact_data()
    {
        test::captionRows({
            {"TFrmPlayAgain", "", "复决赛设置"},
            {"TFrmPlayAgain", "CBIsPayItem", "是否是派分的项目"},
            {"TFrmPlayAgain", "BtnOK", "确定"},
            {"TFrmPlayAgain", "BtnCancel", "取消"},
        });
    }
    void captionsAreExact()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        // The window is built for event 900 and not shown; the checks read its controls directly.
        TFrmPlayAgain w(f.context, 900);
        QCOMPARE(test::shownText(&w, control), text);
    }

    void labelsAndDefaults()
    {
        Fixture f;
        TFrmPlayAgain w(f.context, 900);
        const QStringList labels = labelTexts(w);
        for (const char* text : {"取前", "名进入复/决赛", "组别：", "性别：", "项目名称：", "比赛时间：",
                                 "赛道数目：", "奖励名次：", "显示次序："})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        QVERIFY(control<QCheckBox>(&w, "CBIsPayItem")->isChecked());
        QVERIFY(control<QLineEdit>(&w, "EditAgeGroup")->isReadOnly());
        QVERIFY(control<QLineEdit>(&w, "EditSex")->isReadOnly());
        QCOMPARE(control<QLineEdit>(&w, "EditAgeGroup")->text(), QStringLiteral("甲组"));
        QCOMPARE(control<QLineEdit>(&w, "EditSex")->text(), QStringLiteral("男子"));
        // For the 100米预赛 source, the new event's name is offered as 100米决赛.
        QCOMPARE(control<QLineEdit>(&w, "EditPlayItem")->text(), QStringLiteral("100米决赛"));
        QCOMPARE(control<QDateEdit>(&w, "EditRunDate")->date(), QDate::currentDate());
        QCOMPARE(control<QLineEdit>(&w, "EditRunTime")->text(), QStringLiteral("08:30"));
        QCOMPARE(control<QLineEdit>(&w, "EditRunWay")->text(), QStringLiteral("6"));
        QCOMPARE(control<QLineEdit>(&w, "EditConfig")->text(), QStringLiteral("2"));
        QCOMPARE(control<QSpinBox>(&w, "EditPACount")->value(), 2);
        QCOMPARE(control<QSpinBox>(&w, "EditPACount")->minimum(), 0);
        QCOMPARE(control<QLineEdit>(&w, "EditOrderIndex")->text(), QStringLiteral("7"));
    }

    void notANumberWritesNothing()
    {
        Fixture f;
        TFrmPlayAgain w(f.context, 900);
        // A non-numeric lane count must stop OK before any write: one prompt, a rejected result,
        // GameItemsID at -1, and still only event 900 in GameItems.
        control<QLineEdit>(&w, "EditRunWay")->setText(QStringLiteral("六"));
        control<QPushButton>(&w, "BtnOK")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown.first().text, QStringLiteral("赛道数目“六”不是有效的整数。"));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.GameItemsID(), -1);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameItems")).toInt(), 1);
    }

    // The points window opens on the new event with its table written and
    // no entrant yet; after it closes the two best are entered and drawn.
    void okPausesInPointsWindowThenDraws()
    {
        Fixture f;
        TFrmPlayAgain w(f.context, 900);
        int pointsRows = -1;
        int entrantsDuringPause = -1;
        // The zero-delay timer fires once an event loop runs, which is inside the points window's
        // modal loop opened by OK. So the lambda sees the pause: Pay rows already written for the
        // new event, and no GameUnit row outside event 900.
        QTimer::singleShot(0, [&] {
            auto* points = qobject_cast<TFrmConfig*>(QApplication::activeModalWidget());
            QVERIFY(points);
            pointsRows = f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM Pay WHERE GameItemID=?"),
                                      {points->gameItemId()})
                             .toInt();
            entrantsDuringPause = f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE "
                                                              "ItemID<>900"))
                                      .toInt();
            // Rejecting the points window lets OK continue to the draw.
            static_cast<QDialog*>(points)->reject();
        });
        control<QPushButton>(&w, "BtnOK")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(pointsRows, 3);
        QCOMPARE(entrantsDuringPause, 0);
        QVERIFY(w.GameItemsID() > 0);
        // After the pause, both qualifiers are in heat 1 of the new event.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameUnit WHERE ItemID=? AND "
                                             "RunGroup='1'"),
                              {w.GameItemsID()})
                     .toInt(),
                 2);
    }

    // The qualifiers cannot be written: the window stays open on the error
    // and its cancel takes the half-made event and its points table away.
    void cancelAfterFailedLastStepRemovesTheEvent()
    {
        Fixture f;
        // Every INSERT into GameUnit now fails, so OK gets as far as the new event and its points
        // table and then fails on the qualifiers.
        test::refuseWrites(*f.db, QStringLiteral("GameUnit"), QStringLiteral("INSERT"));
        TFrmPlayAgain w(f.context, 900);
        // Closes the points window as soon as it shows, so OK runs on to the failing step.
        test::whenShown<TFrmConfig>([](TFrmConfig* points) { static_cast<QDialog*>(points)->reject(); });
        control<QPushButton>(&w, "BtnOK")->click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QVERIFY(w.result() != int(QDialog::Accepted));
        // Two events now exist: 900 and the half-made one, which stays in place while the window
        // stays open.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameItems")).toInt(), 2);
        control<QPushButton>(&w, "BtnCancel")->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.GameItemsID(), -1);
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM GameItems")).toInt(), 1);
        // The fixture writes no Pay rows, so zero here means the new event's points table was
        // removed with it.
        QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM Pay")).toInt(), 0);
    }
};

QTEST_MAIN(TestNextRoundWindow)

#include "tst_next_round_window.moc"
