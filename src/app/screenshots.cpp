// Saves pictures of the main window, the login window, the users window, the
// units maintenance window, the results window, the display publishing
// windows and the display board on a small demo database, for the README
// and for checking captions by eye.
// Usage: velmora-screenshots OUTPUT_FOLDER (run with VELMORA_HOME pointing to
// a scratch folder).
#include "core/data/ConnectionFile.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/Settings.h"
#include "core/database/DatabaseOpener.h"
#include "core/results/EventRanking.h"
#include "core/session/Accounts.h"
#include "board/BoardFeed.h"
#include "board/BoardScreen.h"
#include "ui/app/UnitLogin.h"
#include "ui/app/UnitMain.h"
#include "ui/app/UnitUserRight.h"
#include "ui/display/UnitLCD.h"
#include "ui/display/UnitLCDConfig.h"
#include "ui/reference/UnitSchool.h"
#include "ui/results/UnitFillRecord.h"
#include "ui/shared/MessageBoxPrompter.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

using namespace velmora;

namespace {

// A boys' long jump with six marks, ranked, two of them tied; returns its key.
int addDemoResults(Db& db, const QList<int>& units)
{
    const int event = Ids::allocate(db, QLatin1Char('F'));
    db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,AgeGroup,"
                           "Sex,PlayItem,IsTeam,IsAlmightiness,RunWay,RecordUnit,MaskString,DefaultValue,NewRecord,"
                           "GameUnitID,OrderType,Config,IsPayItem,IsPlayOver,OrderIndex,HasOrder) "
                           "VALUES(?,1,-1,0,0,'田赛','初中组','男子','跳远',0,0,8,'米','!90.00;1;_','00.00',0,-1,1,"
                           "8,1,0,1,1)"),
            {event});
    const char* const athletes[][2] = {{"张伟", "05.62"}, {"李强", "05.87"}, {"王磊", "05.62"},
                                       {"刘洋", "05.31"}, {"陈杰", "06.04"}, {"赵鹏", "05.45"}};
    int n = 0;
    for (const auto& a : athletes) {
        const int player = Ids::allocate(db, QLatin1Char('E'));
        const int unit = units[n % units.size()];
        db.exec(QStringLiteral("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,IsSportMan) "
                               "VALUES(?,1,?,?,?,'男子',0)"),
                {player, QStringLiteral("10%1").arg(++n, 2, 10, QLatin1Char('0')), unit, QString::fromUtf8(a[0])});
        db.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName,PlayNO,"
                               "RunGroup,RunWay,RecordUnit,CallRecord,Record,StortNO,NewRecord,PlayAgain,Abandon,"
                               "Fault,MidOut,IsTest,GetPay,Remark) "
                               "VALUES(?,1,?,?,?,?,'','1',?,'米','',?,'',0,0,0,0,0,0,0,'')"),
                {Ids::allocate(db, QLatin1Char('I')), event, unit, player, QString::fromUtf8(a[0]),
                 QString::number(n), QString::fromLatin1(a[1])});
    }
    rankEvent(db, event);
    return event;
}

// Returns the long jump's key.
int addDemoMeets(Db& db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO Game(GameID,GameName,FromDate,ToDate,IsLock,GameStatus,Limit1,"
                           "Limit2,Limit3) VALUES(1,'2026年全区中小学生田径运动会',?,?,0,0,2,2,2)"),
            {QDateTime(QDate(2026, 5, 4), QTime(8, 0)), QDateTime(QDate(2026, 5, 6), QTime(18, 0))});
    db.exec(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                           "VALUES('clerk','记录员','',0)"));
    const char* const units[][3] = {{"001", "第一中学", "一中"}, {"002", "实验小学", "实验小学"},
                                    {"003", "城南中学", "城南"}};
    QList<int> unitIds;
    for (const auto& u : units) {
        unitIds << Ids::allocate(db, QLatin1Char('D'));
        db.exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) VALUES(?,?,?,?)"),
                {unitIds.last(), QString::fromUtf8(u[0]), QString::fromUtf8(u[1]), QString::fromUtf8(u[2])});
    }
    const int event = addDemoResults(db, unitIds);
    tx.commit();
    return event;
}

void save(QWidget* w, const QString& path)
{
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    const QString connection = ConnectionFile::defaultPath();
    ensureDefaultConnection(connection);
    auto db = openConfiguredDatabase(connection);
    const int longJump = addDemoMeets(*db);

    MessageBoxPrompter prompter;
    TFrmMain main(*db, prompter);
    main.runLogin = [&] {
        logIn(*db, main.session(), QStringLiteral("admin"), Settings::defaultAdminPassword());
        main.afterLogin();
        return true;
    };
    main.resize(1280, 720);
    main.show();
    main.firstShow();

    QTimer::singleShot(500, [&] {
        save(&main, out + QStringLiteral("/main-window.png"));

        TFrmLogin login(main.context(), &main);
        login.show();
        QApplication::processEvents();
        save(&login, out + QStringLiteral("/login-window.png"));
        login.hide();

        TFrmUserRight users(main.context(), &main);
        users.resize(900, 600);
        users.show();
        QApplication::processEvents();
        save(&users, out + QStringLiteral("/users-window.png"));
        users.hide();

        TFrmSchool units(main.context(), &main);
        units.resize(1000, 600);
        units.show();
        QApplication::processEvents();
        save(&units, out + QStringLiteral("/units-window.png"));
        units.hide();

        TFrmFillRecord results(main.context(), &main);
        results.resize(1280, 640);
        results.show();
        QApplication::processEvents();
        save(&results, out + QStringLiteral("/results-window.png"));

        TFrmLCD publish(main.context(), longJump, QStringLiteral("初中组男子跳远"), &results);
        publish.show();
        QApplication::processEvents();
        save(&publish, out + QStringLiteral("/display-publish-window.png"));
        publish.findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->setChecked(true);
        publish.BitBtn1Click();
        TFrmLCDConfig& confirm = TFrmLCDConfig::open(main.context(), &results);
        confirm.BtnOKClick();
        QApplication::processEvents();
        save(&confirm, out + QStringLiteral("/display-confirm-window.png"));
        confirm.close();
        results.hide();

        board::BoardFeed feed(db->spec());
        feed.start();
        board::BoardScreen screen(feed, 6);
        screen.resize(1280, 720);
        screen.show();
        QApplication::processEvents();
        save(&screen, out + QStringLiteral("/display-board.png"));
        app.quit();
    });
    return app.exec();
}
