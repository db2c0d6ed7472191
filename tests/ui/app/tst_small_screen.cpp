// Every task window opened from the menu on a 1024×768 screen: its frame
// fits, and every control an operator can use lies inside the visible area.
#include "core/data/Settings.h"
#include "core/session/Accounts.h"
#include "support/WindowTestHelpers.h"
#include "ui/app/TaskWindows.h"
#include "ui/app/UnitMain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace velmora;

namespace {

const QRect kScreen(0, 0, 1024, 768);

// A meet with a drawn track event, a field event and entries in both, so the
// windows show lists with rows.
void buildMeet(test::WindowFixture& f)
{
    const int meet = f.build.meet({.name = QStringLiteral("2026年全区中小学生田径运动会")});
    const int unit = f.build.unit({.number = QStringLiteral("001"), .name = QStringLiteral("第一中学"), .meet = meet});
    const int track = f.build.event({.meet = meet, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                                     .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false,
                                     .drawn = true});
    const int field = f.build.event({.meet = meet, .orderIndex = 2});
    int n = 0;
    for (const int event : {track, field})
        for (const char* name : {"张伟", "李强", "王磊"}) {
            const int athlete = f.build.athlete({.meet = meet, .unit = unit, .name = QString::fromUtf8(name)});
            f.build.entry({.meet = meet, .event = event, .unit = unit, .player = athlete,
                           .name = QString::fromUtf8(name), .runGroup = QStringLiteral("1"),
                           .runWay = QString::number(++n)});
        }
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

// What does not fit: the window's frame, then each usable control cut off.
QStringList offScreen(const QWidget* window)
{
    QStringList faults;
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->frameGeometry()))
        faults << QStringLiteral("frame %1×%2 at %3,%4")
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || !w->isEnabled() || ownedByAnotherControl(w, window))
            continue;
        const QRect full(w->mapTo(window, QPoint(0, 0)), w->size());
        if (full.isEmpty() || shownPart(w, window) != full) {
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            faults << QStringLiteral("%1 %2 \"%3\" at %4,%5 %6×%7")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                               button ? button->text() : QString())
                          .arg(full.x())
                          .arg(full.y())
                          .arg(full.width())
                          .arg(full.height());
        }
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

    // Rows: the menu caption of each task window the menu opens; a window
    // opened from another window goes here too, by the caption it is found by.
    void everyControlIsOnScreen_data()
    {
        QTest::addColumn<QString>("caption");
        for (const MenuItemDef& item : mainMenuItems())
            if (item.action == MenuAction::Window && !item.hidden && taskWindowFactory(item.target))
                QTest::newRow(qPrintable(item.caption)) << item.caption;
    }

    void everyControlIsOnScreen()
    {
        QFETCH(QString, caption);
        test::WindowFixture f;
        buildMeet(f);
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

        const MenuItemDef* item = nullptr;
        for (const MenuItemDef& i : mainMenuItems())
            if (i.caption == caption)
                item = &i;
        QVERIFY(item);
        QStringList faults;
        QString opened;
        test::whenShown<QDialog>([&](QDialog* window) {
            opened = QString::fromLatin1(window->metaObject()->className());
            faults = offScreen(window);
            window->reject();
        });
        main.openMenuItem(*item);
        QCOMPARE(opened, item->target);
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
