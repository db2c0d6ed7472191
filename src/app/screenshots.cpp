// Saves pictures of the main window, the login window, the users window, the
// units maintenance window, the team-list window, the results window (opened from the menu over a
// main window of a small and of a large screen), the previews of a page of
// check-in cards, of a distance record sheet and of a full-text certificate,
// the display publishing windows and the display board on a small demo
// database, for the README and for checking captions and layouts by eye.
// Usage: velmora-screenshots OUTPUT_FOLDER (run with VELMORA_HOME pointing to
// a scratch folder).
#include "core/awards/CertificateLayouts.h"
#include "core/data/ConnectionFile.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/data/Settings.h"
#include "core/database/DatabaseOpener.h"
#include "core/documents/CardTexts.h"
#include "core/documents/CheckInCardReport.h"
#include "core/documents/CheckInCards.h"
#include "core/documents/RecordSheetReport.h"
#include "core/documents/RecordSheets.h"
#include "core/report/ReportLayout.h"
#include "core/results/EventRanking.h"
#include "core/scheduling/CsNumbers.h"
#include "core/session/Accounts.h"
#include "board/BoardFeed.h"
#include "board/BoardScreen.h"
#include "ui/app/MainMenu.h"
#include "ui/app/UnitLogin.h"
#include "ui/app/UnitMain.h"
#include "ui/app/UnitUserRight.h"
#include "ui/display/UnitLCD.h"
#include "ui/display/UnitLCDConfig.h"
#include "ui/reference/UnitSchool.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitFillRecord.h"
#include "ui/scheduling/UnitGameSchedule.h"
#include "ui/setup/UnitEnterforExport.h"
#include "ui/shared/MessageBoxPrompter.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

using namespace velmora;

namespace {

// A girls' 100 m with ten entrants in two heats, for the check-in cards.
int addDemoSprint(Db& db, const QList<int>& units)
{
    // The event id is allocated first because the GameItems row and all ten GameUnit entries below
    // refer to it; like the long jump, the event belongs to meet 1, the meet addDemoMeets inserts.
    const int event = Ids::allocate(db, QLatin1Char('F'));
    db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,AgeGroup,"
                           "Sex,PlayItem,IsTeam,IsAlmightiness,RunWay,RecordUnit,MaskString,DefaultValue,NewRecord,"
                           "GameUnitID,OrderType,Config,IsPayItem,IsPlayOver,OrderIndex,HasOrder) "
                           "VALUES(?,1,-1,0,0,'径赛','初中组','女子','100米',0,0,8,'秒.毫秒','!90.00;1;_','00.00',0,"
                           "-1,0,8,1,0,2,1)"),
            {event});
    // Ten names give ten entrants; their position in this array alone decides player number, unit,
    // heat and lane.
    const char* const athletes[] = {"林静", "周敏", "吴芳", "郑丽", "孙燕", "马琳", "朱婷", "胡娟", "郭倩", "何雪"};
    int n = 0;
    for (const char* name : athletes) {
        const int player = Ids::allocate(db, QLatin1Char('E'));
        // Units are handed out in turn: with three units the entrants go to units 0, 1, 2, 0, 1, 2
        // and so on, so units must not be empty, since n % units.size() needs a nonzero size.
        const int unit = units[n % units.size()];
        // n is raised before the inserts, so it runs from 1 to 10 in them: the player number is 20
        // followed by n padded to two digits, 2001 to 2010.
        ++n;
        db.exec(QStringLiteral("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,IsSportMan) "
                               "VALUES(?,1,?,?,?,'女子',0)"),
                {player, QStringLiteral("20%1").arg(n, 2, 10, QLatin1Char('0')), unit, QString::fromUtf8(name)});
        // RunGroup is (n - 1) / 5 + 1 and RunWay (n - 1) % 5 + 2: entrant 1 is in heat 1 lane 2,
        // entrant 5 heat 1 lane 6, entrant 6 heat 2 lane 2, entrant 10 heat 2 lane 6.
        db.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName,PlayNO,"
                               "RunGroup,RunWay,RecordUnit,CallRecord,Record,StortNO,NewRecord,PlayAgain,Abandon,"
                               "Fault,MidOut,IsTest,GetPay,Remark) "
                               "VALUES(?,1,?,?,?,?,'',?,?,'秒.毫秒','','00.00','',0,0,0,0,0,0,0,'')"),
                {Ids::allocate(db, QLatin1Char('I')), event, unit, player, QString::fromUtf8(name),
                 QString::number((n - 1) / 5 + 1), QString::number((n - 1) % 5 + 2)});
    }
    return event;
}

// A boys' long jump with six marks, ranked, two of them tied.
int addDemoResults(Db& db, const QList<int>& units)
{
    const int event = Ids::allocate(db, QLatin1Char('F'));
    db.exec(QStringLiteral("INSERT INTO GameItems(GameItemsID,GameID,GameGroupID,OldItemID,PlayItemKey,Kind,AgeGroup,"
                           "Sex,PlayItem,IsTeam,IsAlmightiness,RunWay,RecordUnit,MaskString,DefaultValue,NewRecord,"
                           "GameUnitID,OrderType,Config,IsPayItem,IsPlayOver,OrderIndex,HasOrder) "
                           "VALUES(?,1,-1,0,0,'田赛','初中组','男子','跳远',0,0,8,'米','!90.00;1;_','00.00',0,-1,1,"
                           "8,1,0,1,1)"),
            {event});
    // Each pair is a name and a mark; the first and third marks are both 05.62, which gives the
    // tie the ranking has to place.
    const char* const athletes[][2] = {{"张伟", "05.62"}, {"李强", "05.87"}, {"王磊", "05.62"},
                                       {"刘洋", "05.31"}, {"陈杰", "06.04"}, {"赵鹏", "05.45"}};
    int n = 0;
    for (const auto& a : athletes) {
        const int player = Ids::allocate(db, QLatin1Char('E'));
        // The unit is chosen while n still counts from 0, as in the sprint; n is raised inside the
        // arg call that builds the player number, so numbers run 1001 to 1006.
        const int unit = units[n % units.size()];
        db.exec(QStringLiteral("INSERT INTO Player(PlayerID,GameID,PlayerNO,SchoolID,Name,Sex,IsSportMan) "
                               "VALUES(?,1,?,?,?,'男子',0)"),
                {player, QStringLiteral("10%1").arg(++n, 2, 10, QLatin1Char('0')), unit, QString::fromUtf8(a[0])});
        // Every jumper is in group '1', takes n (1 to 6) as RunWay, and has the mark stored as
        // Record.
        db.exec(QStringLiteral("INSERT INTO GameUnit(GameUnitID,GameID,ItemID,SchoolID,PlayerID,UnitName,PlayNO,"
                               "RunGroup,RunWay,RecordUnit,CallRecord,Record,StortNO,NewRecord,PlayAgain,Abandon,"
                               "Fault,MidOut,IsTest,GetPay,Remark) "
                               "VALUES(?,1,?,?,?,?,'','1',?,'米','',?,'',0,0,0,0,0,0,0,'')"),
                {Ids::allocate(db, QLatin1Char('I')), event, unit, player, QString::fromUtf8(a[0]),
                 QString::number(n), QString::fromLatin1(a[1])});
    }
    // Ranking runs only after all six rows exist, so it sees the whole field, the tie included.
    rankEvent(db, event);
    return event;
}

// Ids of the two demo events, which the previews and the display windows in main open.
struct DemoEvents {
    int sprint = 0;
    int longJump = 0;
};

// Writes the whole demo in one transaction: meet 1, which both events use, a clerk account, three
// units, the two events and the candidate numbers.
DemoEvents addDemoMeets(Db& db)
{
    Transaction tx(db);
    // Meet 1 runs from the morning of the first day to the evening of the third; the certificate
    // date in main falls on its last day.
    db.exec(QStringLiteral("INSERT INTO Game(GameID,GameName,FromDate,ToDate,IsLock,GameStatus,Limit1,"
                           "Limit2,Limit3) VALUES(1,'2026年全区中小学生田径运动会',?,?,0,0,2,2,2)"),
            {QDateTime(QDate(2026, 5, 4), QTime(8, 0)), QDateTime(QDate(2026, 5, 6), QTime(18, 0))});
    // An account beside the one main logs in with, so the users window has a second row to show.
    db.exec(QStringLiteral("INSERT INTO SystemAccount(AccountNO,UserName,Password,Status) "
                           "VALUES('clerk','记录员','',0)"));
    // Each unit is a number, a full name and a short name, in the order the School insert binds
    // them.
    const char* const units[][3] = {{"001", "第一中学", "一中"}, {"002", "实验小学", "实验小学"},
                                    {"003", "城南中学", "城南"}};
    QList<int> unitIds;
    for (const auto& u : units) {
        unitIds << Ids::allocate(db, QLatin1Char('D'));
        db.exec(QStringLiteral("INSERT INTO School(SchoolID,SchoolNO,Name,ShortName) VALUES(?,?,?,?)"),
                {unitIds.last(), QString::fromUtf8(u[0]), QString::fromUtf8(u[1]), QString::fromUtf8(u[2])});
    }
    DemoEvents events;
    // The long jump is added before the sprint, so its event, player and entry ids are allocated
    // first.
    events.longJump = addDemoResults(db, unitIds);
    events.sprint = addDemoSprint(db, unitIds);
    // The numbers the team list names, all but one long jumper's.
    importCsNumbers(db, QStringLiteral("准考证,序号\n1001,1\n1002,2\n1003,3\n1004,4\n1005,5\n"
                                       "2001,6\n2002,7\n2003,8\n2004,9\n2005,10\n2006,11\n2007,12\n"
                                       "2008,13\n2009,14\n2010,15\n"));
    // Committed before any window opens, so every window reads the finished demo.
    tx.commit();
    return events;
}

// Grabs what the widget shows now; a failed save is only reported on stderr, so the run goes on
// and the other pictures are still made.
void save(QWidget* w, const QString& path)
{
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Opens the menu's window of that caption as the menu does, over the main
// window sized like a whole screen, and saves it once it is shown.
void saveMenuWindow(TFrmMain& main, const QString& caption, const QSize& screen, const QString& path)
{
    // Resizing and processing events first lets the main window take the screen size before the
    // menu window opens over it.
    main.resize(screen);
    QApplication::processEvents();
    // Armed before the item is opened so it can still fire while opening the window runs its own
    // event loop; 300 ms later it saves and closes whatever modal window is active, and saves
    // nothing if none is.
    QTimer::singleShot(300, [path] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            save(window, path);
            window->close();
        }
    });
    // Looks the item up by caption: every item with that caption is opened, and none if the
    // caption is absent.
    for (const MenuItemDef& item : mainMenuItems())
        if (item.caption == caption)
            main.openMenuItem(item);
}

void savePreview(QWidget* parent, const report::Report& document, const QString& title, const QString& path)
{
    // The report is laid out here and each preview given the same 1100 by 720 size, so all preview
    // pictures share one frame.
    ReportPreview preview(report::layOut(document), title, parent);
    preview.resize(1100, 720);
    preview.show();
    // Processing events once paints the preview before it is grabbed; the preview is destroyed
    // when this returns.
    QApplication::processEvents();
    save(&preview, path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an output folder the program exits with 2 before it opens any database.
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders; its result is not checked, so a folder that cannot
    // be made shows up as failed saves.
    QDir().mkpath(out);

    const QString connection = ConnectionFile::defaultPath();
    // A default connection file is made if none exists so openConfiguredDatabase has one to read;
    // the demo rows go into whatever database it names.
    ensureDefaultConnection(connection);
    auto db = openConfiguredDatabase(connection);
    const DemoEvents events = addDemoMeets(*db);

    MessageBoxPrompter prompter;
    TFrmMain main(*db, prompter);
    // Replaces the login dialog, so the first show logs in as admin with the default password and
    // runs the after-login steps without asking.
    main.runLogin = [&] {
        logIn(*db, main.session(), QStringLiteral("admin"), Settings::defaultAdminPassword());
        main.afterLogin();
        return true;
    };
    main.resize(1280, 720);
    main.show();
    main.firstShow();

    // All pictures are taken in one callback half a second after the event loop starts, once the
    // main window is shown and laid out; the callback ends the program itself.
    QTimer::singleShot(500, [&] {
        save(&main, out + QStringLiteral("/main-window.png"));

        // Each window below is shown over the main window, painted by processing events, grabbed,
        // then hidden before the next one.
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

        // Gives the entry-site setting a sample address so the export window has one to show.
        db->exec(QStringLiteral("UPDATE SystemSetting SET TheValue='https://entries.example.org' "
                                "WHERE TheKey='EntrySiteUrl'"));
        TFrmEnterforExport exporting(main.context(), &main);
        exporting.show();
        QApplication::processEvents();
        save(&exporting, out + QStringLiteral("/entry-export-window.png"));
        exporting.hide();

        TFrmGameSchedule teams(main.context(), &main);
        teams.show();
        // The team list is generated before the grab so the picture shows rows rather than an
        // empty table.
        teams.BtnGenerateClick();
        QApplication::processEvents();
        save(&teams, out + QStringLiteral("/team-list-window.png"));
        teams.hide();

        // The results window is taken over a 1024x768 and a 1600x1000 main window, saved as
        // results-window-1024x768.png and results-window-1600x1000.png.
        for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)})
            saveMenuWindow(main, QStringLiteral("比赛成绩录入"), screen,
                           out + QStringLiteral("/results-window-%1x%2.png").arg(screen.width()).arg(screen.height()));

        // The meet name the session holds after login heads the cards and the record sheet.
        const QString meetName = main.context().session.CurrentGameName;
        savePreview(&main,
                    checkInCardReport(checkInCards(*db, {events.sprint}), {checkInCardTitle(meetName), 11}),
                    QStringLiteral("检录卡"), out + QStringLiteral("/check-in-cards-preview.png"));
        const RecordSheetKind distance = RecordSheetKind::Distance;
        savePreview(&main,
                    recordSheetReport(recordSheet(*db, events.longJump, distance, meetName), distance,
                                      kDefaultRowHeight, siteTag()),
                    recordSheetTitle(distance), out + QStringLiteral("/distance-sheet-preview.png"));

        FullTextSettings wording;
        wording.opening = QStringLiteral("2026年全区中小学生田径运动会");
        wording.achievement = QStringLiteral("在比赛中");
        wording.issuer1 = QStringLiteral("区运动会组织委员会");
        wording.issuer2 = QStringLiteral("区运动会竞赛委员会");
        const auto rows
            = certificateRows(*db, events.longJump, QStringLiteral("初中组男子跳远"), 3, TeamStyle::Member);
        savePreview(&main,
                    fullTextCertificates(rows, wording, Honorific::Student, CertificateDateStyle::YearMonthDay,
                                         QDate(2026, 5, 6)),
                    QStringLiteral("证书"), out + QStringLiteral("/certificate-preview.png"));

        // The results window stays open as the parent of the display windows and is hidden only
        // after both are saved.
        TFrmFillRecord results(main.context(), &main);
        results.resize(1280, 640);
        results.show();
        QApplication::processEvents();

        TFrmLCD publish(main.context(), events.longJump, QStringLiteral("初中组男子跳远"), &results);
        publish.show();
        QApplication::processEvents();
        save(&publish, out + QStringLiteral("/display-publish-window.png"));
        // findChild returns null when no child has that object name, so the name must match the
        // form's radio button.
        publish.findChild<QRadioButton*>(QStringLiteral("RadioButton3"))->setChecked(true);
        publish.BitBtn1Click();
        // open returns the confirm window by reference; BtnOKClick runs on it before the grab, so
        // the picture shows it after confirming.
        TFrmLCDConfig& confirm = TFrmLCDConfig::open(main.context(), &results);
        confirm.BtnOKClick();
        QApplication::processEvents();
        save(&confirm, out + QStringLiteral("/display-confirm-window.png"));
        confirm.close();
        results.hide();

        // The board opens its own connection from the same spec; start() reads once at once, so
        // content is there before the board is painted.
        board::BoardFeed feed(db->spec());
        feed.start();
        board::BoardScreen screen(feed, 6);
        screen.resize(1280, 720);
        screen.show();
        QApplication::processEvents();
        save(&screen, out + QStringLiteral("/display-board.png"));
        // Quitting inside the callback ends app.exec(), whose result main returns.
        app.quit();
    });
    return app.exec();
}
