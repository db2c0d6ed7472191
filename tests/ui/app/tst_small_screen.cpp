// Every task window on a 1024×768 screen, opened as the menu or the window
// that opens it does: its frame fits with room for a title bar, every control
// an operator can use lies inside the visible area (on every tab and with
// every pane shown), and the column naming a list's rows shows whole.
#include "core/data/Settings.h"
#include "core/scheduling/Sessions.h"
#include "core/session/Accounts.h"
#include "support/WindowTestHelpers.h"
#include "ui/app/TaskWindows.h"
#include "ui/app/UnitMain.h"
#include "ui/awards/UnitCertificate_II.h"
#include "ui/awards/UnitCertificate_II_STX.h"
#include "ui/display/UnitLCD.h"
#include "ui/reference/UnitAlmightiness.h"
#include "ui/reference/UnitPlayItemKey.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/reference/UnitSelectTrackFieldDic.h"
#include "ui/report/ReportPreview.h"
#include "ui/results/UnitFillRecordPrintMid.h"
#include "ui/scheduling/UnitBtnPlayAgainPrint.h"
#include "ui/scheduling/UnitOrderExample.h"
#include "ui/scheduling/UnitPlayAgain.h"
#include "ui/scheduling/UnitSceneDetail.h"
#include "ui/scheduling/UnitSceneItemSelect.h"
#include "ui/setup/UnitAddPlayerFast.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitGameAlmightiness.h"
#include "ui/setup/UnitGameItems_II.h"
#include "ui/setup/UnitSelectPlayer.h"
#include "ui/setup/UnitSelectSchoolForGameItems.h"
#include "ui/setup/UnitSelectTrackFieldDicForGameItems.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

using namespace velmora;

namespace {

const QRect kScreen(0, 0, 1024, 768);

// A window's class name without its namespace, as the tables name it.
QString windowClass(const QObject* window)
{
    return QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
}

// What the fixture holds, for the windows that open on one row.
struct Meet {
    int unit = 0;
    int track = 0;
    int field = 0;
    int dictionaryEvent = 0;
    int session = 0;
};

// A meet with a drawn track event, a field event, entries in both and a
// session, so the windows show lists with rows.
Meet buildMeet(test::WindowFixture& f)
{
    Meet m;
    const int meet = f.build.meet({.name = QStringLiteral("2026年全区中小学生田径运动会")});
    m.unit = f.build.unit({.number = QStringLiteral("001"), .name = QStringLiteral("第一中学"), .meet = meet});
    m.dictionaryEvent = f.build.dictionaryEvent();
    m.track = f.build.event({.meet = meet, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                             .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false, .drawn = true});
    m.field = f.build.event({.meet = meet, .dictionaryId = m.dictionaryEvent, .orderIndex = 2});
    int n = 0;
    for (const int event : {m.track, m.field})
        for (const char* name : {"张伟", "李强", "王磊"}) {
            const int athlete = f.build.athlete({.meet = meet, .unit = m.unit, .name = QString::fromUtf8(name)});
            f.build.entry({.meet = meet, .event = event, .unit = m.unit, .player = athlete,
                           .name = QString::fromUtf8(name), .runGroup = QStringLiteral("1"),
                           .runWay = QString::number(++n)});
        }
    m.session = saveSession(*f.db, meet, std::nullopt, QStringLiteral("第一场"),
                            QDateTime(QDate(2026, 5, 4), QTime(8, 30)));
    return m;
}

// Shows a window that another window opens, as that window does: modal
// over the main window at its own size.
template <typename Window, typename... Args>
void openOver(TFrmMain& main, Args&&... args)
{
    Window window(main.context(), std::forward<Args>(args)..., &main);
    window.exec();
}

using Opener = std::function<void(TFrmMain&, const Meet&)>;

// The windows other windows open, by class name. The menu's windows come
// from the menu itself.
const std::map<QString, Opener>& openedByWindows()
{
    static const std::map<QString, Opener> table = {
        {"TFrmPlayAgain", [](TFrmMain& w, const Meet& m) { openOver<TFrmPlayAgain>(w, m.track); }},
        {"TFrmBtnPlayAgainPrint",
         [](TFrmMain& w, const Meet& m) { openOver<TFrmBtnPlayAgainPrint>(w, m.track, QStringLiteral("甲组男子100米")); }},
        {"TFrmFillRecordPrintMid",
         [](TFrmMain& w, const Meet& m) {
             openOver<TFrmFillRecordPrintMid>(w, m.field, QStringLiteral("米"), QStringLiteral("甲组男子跳远"), 8);
         }},
        {"TFrmGameItems_II", [](TFrmMain& w, const Meet&) { openOver<TFrmGameItems_II>(w); }},
        {"TFrmConfig", [](TFrmMain& w, const Meet& m) { openOver<TFrmConfig>(w, m.field); }},
        {"TFrmGameAlmightiness", [](TFrmMain& w, const Meet& m) { openOver<TFrmGameAlmightiness>(w, m.field); }},
        {"TFrmSelectTrackFieldDicForGameItems",
         [](TFrmMain& w, const Meet&) { openOver<TFrmSelectTrackFieldDicForGameItems>(w); }},
        {"TFrmSelectSchoolForGameItems", [](TFrmMain& w, const Meet&) { openOver<TFrmSelectSchoolForGameItems>(w); }},
        {"TFrmSelectPlayer", [](TFrmMain& w, const Meet&) { openOver<TFrmSelectPlayer>(w); }},
        {"TFrmAddPlayerFast", [](TFrmMain& w, const Meet&) { openOver<TFrmAddPlayerFast>(w); }},
        {"TFrmSelectSchool", [](TFrmMain& w, const Meet&) { openOver<TFrmSelectSchool>(w); }},
        {"TFrmSelectTrackFieldDic", [](TFrmMain& w, const Meet&) { openOver<TFrmSelectTrackFieldDic>(w); }},
        {"TFrmAlmightiness", [](TFrmMain& w, const Meet& m) { openOver<TFrmAlmightiness>(w, m.dictionaryEvent); }},
        {"TFrmSceneDetail", [](TFrmMain& w, const Meet& m) { openOver<TFrmSceneDetail>(w, m.session); }},
        {"TFrmSceneItemSelect", [](TFrmMain& w, const Meet& m) { openOver<TFrmSceneItemSelect>(w, m.session); }},
        {"TFrmPlayItemKey", [](TFrmMain& w, const Meet&) { TFrmPlayItemKey(&w).exec(); }},
        {"TFrmLCD", [](TFrmMain& w, const Meet& m) { openOver<TFrmLCD>(w, m.track, QStringLiteral("甲组男子100米")); }},
        {"TFrmCertificate_II",
         [](TFrmMain& w, const Meet&) { openOver<TFrmCertificate_II>(w, std::vector<CertificateRow>{}); }},
        {"TFrmCertificate_II_STX",
         [](TFrmMain& w, const Meet&) {
             openOver<TFrmCertificate_II_STX>(w, std::vector<CertificateRow>{}, Honorific::Student);
         }},
        {"TFrmOrderExample", [](TFrmMain& w, const Meet&) { TFrmOrderExample(&w).exec(); }},
        {"ReportPreview",
         [](TFrmMain& w, const Meet&) {
             report::LaidOutReport pages;
             pages.pages.emplace_back();
             ReportPreview(std::move(pages), QStringLiteral("名次报表"), &w).exec();
         }},
    };
    return table;
}

// Buttons that show a further pane in a window, by class name: the window
// must fit with the pane shown too.
const std::map<QString, QStringList>& paneButtons()
{
    static const std::map<QString, QStringList> table = {
        {"TFrmRunOrder", {"BtnAdjust"}},
        {"TFrmGameItems", {"BtnPaySet"}},
    };
    return table;
}

// The column that tells a list's rows apart, by class name and grid: it shows
// whole without scrolling.
struct Identifying {
    const char* grid;
    const char* title;
};

const std::map<QString, QList<Identifying>>& identifyingColumns()
{
    static const std::map<QString, QList<Identifying>> table = {
        {"TFrmSystemSetting", {{"DBGridEh1", "项目名称"}}},
        {"TFrmTrackFieldDic", {{"DBGridEh1", "项目名称"}}},
        {"TFrmGame", {{"DBGridEh1", "大会名称"}}},
        {"TFrmSchool", {{"DBGridEh1", "单位名称"}}},
        {"TFrmPlayer", {{"DBGridEh1", "姓名"}}},
        {"TFrmGameItems", {{"DBGridEh1", "项目名称"}}},
        {"TFrmScene", {{"DBGridEh1", "场次"}, {"DBGridEh2", "项目名称"}}},
        {"TFrmGamePlayer", {{"DBGridEh1", "参赛体名称"}, {"DBGridEh2", "项目名称"}}},
        {"TFrmRunOrder", {{"DBGridEh1", "项目名称"}}},
        {"TFrmCheckRecordCard", {{"DBGridEh1", "项目名称"}}},
        {"TFrmRecordCard_HighJump", {{"DBGridEh1", "项目名称"}}},
        {"TFrmRecordCard_LongJump", {{"DBGridEh1", "项目名称"}}},
        {"TFrmTeamList", {{"DBGridEh1", "项目名称"}}},
        {"TFrmFillRecord", {{"DBGridEh1", "参赛体名称"}, {"DBGridEh2", "项目名称"}}},
        {"TFrmScenePrint", {{"DBGridEh1", "场次"}}},
        {"TFrmSchoolStort", {{"DBGridEh1", "单位名称"}}},
        {"TFrmNewRecord", {{"DBGridEh1", "项目名称"}, {"DBGridEh1", "参赛体名称"}}},
        {"TFrmAlmightiness", {{"DBGridEh1", "项目名称"}}},
        {"TFrmConfig", {{"DBGridEh1", "名次"}}},
        {"TFrmGameAlmightiness", {{"DBGridEh1", "项目名称"}}},
        {"TFrmGameItems_II", {{"DBGridEh1", "项目名称"}}},
        {"TFrmSceneItemSelect", {{"DBGridEh1", "运动会列表"}, {"DBGridEh2", "项目名称"}}},
        {"TFrmSelectPlayer", {{"DBGridEh1", "运动员名称"}}},
        {"TFrmSelectSchool", {{"DBGridEh1", "单位名称"}}},
        {"TFrmSelectSchoolForGameItems", {{"DBGridEh1", "单位名称"}}},
        {"TFrmSelectTrackFieldDic", {{"DBGridEh1", "项目名称"}}},
        {"TFrmSelectTrackFieldDicForGameItems", {{"DBGridEh1", "项目名称"}}},
    };
    return table;
}

// The identifying columns of the window's lists that do not show whole.
QStringList identifyingColumnsCut(const QWidget* window)
{
    QStringList faults;
    const auto found = identifyingColumns().find(windowClass(window));
    if (found == identifyingColumns().end())
        return faults;
    for (const Identifying& id : found->second) {
        const QString name = QString::fromUtf8(id.grid) + QLatin1Char(' ') + QString::fromUtf8(id.title);
        const QTableView* grid = nullptr;
        for (const QTableView* g : window->findChildren<QTableView*>(QString::fromLatin1(id.grid)))
            if (g->isVisible())
                grid = g;
        const int column = grid ? test::titles(grid).indexOf(QString::fromUtf8(id.title)) : -1;
        if (column < 0) {
            faults << QStringLiteral("no column ") + name;
            continue;
        }
        const int x = grid->columnViewportPosition(column);
        if (grid->isColumnHidden(column) || x < 0 || x + grid->columnWidth(column) > grid->viewport()->width())
            faults << QStringLiteral("column cut: ") + name;
    }
    return faults;
}

const MenuItemDef* menuItem(const QString& caption)
{
    for (const MenuItemDef& i : mainMenuItems())
        if (i.caption == caption)
            return &i;
    return nullptr;
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w);
}

// Parts of a control (a grid's header, a drop-down's editor) and what lies
// in a scrolled area are reached through their owner, which is checked.
bool ownedByAnotherControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (isControl(up) || qobject_cast<const QDialog*>(up))
            return true;
    return false;
}

// The part of w that shows, in window coordinates: its rectangle cut by
// every widget it lies in.
QRect shownPart(const QWidget* w, const QWidget* window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        r &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return r & window->rect();
}

// The offscreen platform draws no title bar; a real one takes about this
// much of the screen's height above the window.
constexpr int kTitleBar = 32;

QString describe(const QRect& r)
{
    return QStringLiteral("%1×%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The usable controls now shown that are cut off or squeezed to nothing.
QStringList controlsCut(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || !w->isEnabled() || ownedByAnotherControl(w, window))
            continue;
        const QRect full(w->mapTo(window, QPoint(0, 0)), w->size());
        if (full.isEmpty() || shownPart(w, window) != full) {
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            faults << QStringLiteral("%1 %2 \"%3\" %4")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                               button ? button->text() : QString(), describe(full));
        }
    }
    return faults;
}

// What does not fit: the window's frame with room for a title bar, then the
// controls cut off on each page of every tab.
QStringList frameAndControlsCut(const QWidget* window)
{
    QStringList faults;
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!screen.contains(frame) || frame.height() + kTitleBar > screen.height())
        faults << QStringLiteral("frame ") + describe(frame);
    return faults << controlsCut(window);
}

QStringList offScreen(QWidget* window)
{
    QStringList faults = frameAndControlsCut(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString& fault : controlsCut(window))
                faults << tabs->tabText(i) + QStringLiteral(": ") + fault;
        }
        tabs->setCurrentIndex(shown);
    }
    const auto panes = paneButtons().find(windowClass(window));
    for (const QString& name : panes == paneButtons().end() ? QStringList() : panes->second) {
        auto* button = window->findChild<QAbstractButton*>(name);
        if (!button) {
            faults << QStringLiteral("no button ") + name;
            continue;
        }
        button->click();
        QApplication::processEvents();
        for (const QString& fault : frameAndControlsCut(window))
            faults << name + QStringLiteral(": ") + fault;
        button->click();
    }
    return faults;
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT
    QTemporaryDir home;
private slots:
    void init() { test::homeForThisTest(home.path()); }

    void screenIsTheSmallOne() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kScreen); }

    // Rows: every window the menu opens, by its menu caption; then the
    // windows other windows open, by class name.
    void everyControlIsOnScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("className");
        for (const MenuItemDef& item : mainMenuItems())
            if (item.action == MenuAction::Window && !item.hidden && taskWindowFactory(item.target))
                QTest::newRow(qPrintable(item.caption)) << item.caption << item.target;
        for (const auto& [name, open] : openedByWindows())
            QTest::newRow(qPrintable(name)) << name << name;
    }

    void everyControlIsOnScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, className);
        test::WindowFixture f;
        const Meet meet = buildMeet(f);
        TFrmMain main(*f.db, f.prompter);
        main.runLogin = [&] {
            logIn(*f.db, main.session(), QStringLiteral("admin"), Settings::defaultAdminPassword());
            main.afterLogin();
            return true;
        };
        main.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(main.firstShow());
        QCOMPARE(main.session().CurrentGameName, QStringLiteral("2026年全区中小学生田径运动会"));

        QStringList faults;
        QString opened;
        test::whenShown<QDialog>([&](QDialog* shown) {
            opened = windowClass(shown);
            faults = offScreen(shown) << identifyingColumnsCut(shown);
            shown->reject();
        });
        if (const MenuItemDef* item = menuItem(window))
            main.openMenuItem(*item);
        else
            openedByWindows().at(window)(main, meet);
        QCOMPARE(opened, className);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

// The offscreen platform is given one 1024×768 screen before the application
// starts.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral(R"({"screens":[{"name":"small","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(kScreen.width())
                   .arg(kScreen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestSmallScreen tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_small_screen.moc"
