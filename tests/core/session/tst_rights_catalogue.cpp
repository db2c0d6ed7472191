/*
 * Checks the rights catalogue against the menus it governs. Each row's model id must be positive
 * and unique, and each governed menu must have exactly one menu-level BtnNone row whose model name
 * is the menu caption. Ungoverned captions must have no rows, and no button name may repeat within
 * a menu, whatever its case. Rows must also sit in one contiguous block per menu, in
 * kGovernedMenus order, with the grade-certificate window placed before the unit score ranking.
 * rightsOfMenu must return the same slice that rightsCatalogue holds for that menu. No application
 * object is needed, so QTEST_APPLESS_MAIN runs the tests.
 */
#include "core/session/RightsCatalogue.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>

using namespace velmora;

namespace {

// Menu items that are disabled until a right enables them, in menu order.
const QStringList kGovernedMenus = {
    QStringLiteral("系统参数"),
    QStringLiteral("竞赛项目及最高纪录"),
    QStringLiteral("用户权限管理"),
    QStringLiteral("大会信息"),
    QStringLiteral("单位信息"),
    QStringLiteral("运动员资料"),
    QStringLiteral("比赛项目及参赛单位"),
    QStringLiteral("比赛场次设置"),
    QStringLiteral("运动员报名"),
    QStringLiteral("生成网络报名数据库"),
    QStringLiteral("接收网络报名数据库"),
    QStringLiteral("赛程表"),
    QStringLiteral("秩序册"),
    QStringLiteral("检录卡"),
    QStringLiteral("高度成绩记录表"),
    QStringLiteral("远度成绩记录表"),
    QStringLiteral("趣味项目成绩记录卡"),
    QStringLiteral("比赛成绩录入"),
    QStringLiteral("场次成绩报表"),
    QStringLiteral("各项目参赛体名次列表"),
    QStringLiteral("各项目参赛单位获得分数"),
    QStringLiteral("参赛单位得分排名表"),
    QStringLiteral("破记录情况列表"),
    QStringLiteral("空白证书打印"),
    QStringLiteral("证书打印"),
    QStringLiteral("生成赛果网络发布"),
    QStringLiteral("数据库备份与恢复"),
};

// Always enabled, but its window's buttons still follow rights.
const QString kGradeCertificates = QStringLiteral("等级运动员证明");

} // namespace

class TestRightsCatalogue : public QObject {
    Q_OBJECT

private slots:
    void idsArePositiveAndUnique()
    {
        // Model ids serve as keys, so a zero or negative id, or a second use of one, fails with
        // the menu and button or the repeated id in the message.
        QSet<int> seen;
        for (const RightEntry& e : rightsCatalogue()) {
            QVERIFY2(e.modelId > 0, qPrintable(e.parentMenu + "/" + e.buttonName));
            QVERIFY2(!seen.contains(e.modelId), qPrintable(QString::number(e.modelId)));
            seen.insert(e.modelId);
        }
    }

    void funEventCardEntryMatchesStartupRepair()
    {
        const QString caption = QStringLiteral("趣味项目成绩记录卡");
        const RightEntry& fun = funEventCardRight();
        QCOMPARE(fun.modelId, 70);
        QCOMPARE(fun.parentMenu, caption);
        QCOMPARE(fun.modelName, caption);
        QCOMPARE(fun.buttonName, QStringLiteral("BtnNone"));

        // The repair only checks for the caption, so the catalogue must hold
        // exactly this row under it.
        const std::vector<RightEntry> rows = rightsOfMenu(caption);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.front().modelId, 70);
    }

    // One data row per governed menu, named after its caption, so a failure shows which menu lacks
    // its menu-level row.
    void everyGovernedMenuHasOneMenuLevelEntry_data()
    {
        QTest::addColumn<QString>("menu");
        for (const QString& m : kGovernedMenus)
            QTest::newRow(qPrintable(m)) << m;
    }

    void everyGovernedMenuHasOneMenuLevelEntry()
    {
        QFETCH(QString, menu);
        int count = 0;
        for (const RightEntry& e : rightsOfMenu(menu)) {
            // BtnNone marks the menu-level right and is compared without case, as buttons are
            // looked up; such a row must also carry the caption as its model name.
            if (e.buttonName.compare(QStringLiteral("BtnNone"), Qt::CaseInsensitive) == 0) {
                ++count;
                QCOMPARE(e.modelName, menu);
            }
        }
        QCOMPARE(count, 1);
    }

    // Captions that must carry no rights at all; any catalogue row filed under one of them fails
    // the check below.
    void ungovernedMenusHaveNoEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("change password") << QStringLiteral("更改帐号密码");
        QTest::newRow("log in again") << QStringLiteral("重新登录");
        QTest::newRow("exit") << QStringLiteral("退出系统");
        QTest::newRow("team list alias") << QStringLiteral("代表队名单");
        QTest::newRow("results book") << QStringLiteral("成绩册");
        QTest::newRow("former dictionary caption") << QStringLiteral("田径项目基础数据");
    }

    void ungovernedMenusHaveNoEntries()
    {
        QFETCH(QString, menu);
        QVERIFY(rightsOfMenu(menu).empty());
    }

    // Buttons are found by name without regard to case, so one window cannot
    // carry two rights for the same name.
    void noButtonTwiceInOneMenu()
    {
        QSet<QString> seen;
        for (const RightEntry& e : rightsCatalogue()) {
            // The key joins the menu and the upper-cased button with a unit separator so the two
            // parts cannot run together; btnSave and BTNSAVE under one menu then collide.
            const QString key = e.parentMenu + QChar(u'\x1f') + e.buttonName.toUpper();
            QVERIFY2(!seen.contains(key), qPrintable(e.parentMenu + "/" + e.buttonName));
            seen.insert(key);
            // Blank names fail too, including names made only of spaces.
            QVERIFY(!e.buttonName.trimmed().isEmpty());
            QVERIFY(!e.modelName.trimmed().isEmpty());
        }
    }

    // Each menu's rows form one block, blocks follow the menu order, and every
    // caption is one the menu really has (a misspelt caption would never match).
    void entriesAreGroupedByMenuInMenuOrder()
    {
        QStringList expected = kGovernedMenus;
        // The grade-certificate window is not in kGovernedMenus but has its own block, placed just
        // before the unit score ranking menu.
        expected.insert(expected.indexOf(QStringLiteral("参赛单位得分排名表")), kGradeCertificates);

        QStringList blocks;
        // Runs of equal parentMenu collapse to one entry, so a menu split into two runs appears
        // twice and the comparison fails.
        for (const RightEntry& e : rightsCatalogue())
            if (blocks.isEmpty() || blocks.last() != e.parentMenu)
                blocks << e.parentMenu;
        QCOMPARE(blocks, expected);
    }

    void rightsOfMenuReturnsThatMenusBlock()
    {
        const std::vector<RightEntry>& all = rightsCatalogue();
        const QString menu = QStringLiteral("比赛成绩录入");
        const std::vector<RightEntry> rows = rightsOfMenu(menu);
        QVERIFY(rows.size() > 1);

        // Finds the first catalogue row of the menu, then walks forward in step with rows; each
        // returned row must match the next catalogue row, and the row after the block must be the
        // end or another menu's.
        auto first = std::find_if(all.begin(), all.end(),
                                  [&](const RightEntry& e) { return e.parentMenu == menu; });
        QVERIFY(first != all.end());
        for (std::size_t i = 0; i < rows.size(); ++i, ++first) {
            QCOMPARE(rows[i].modelId, first->modelId);
            QCOMPARE(rows[i].buttonName, first->buttonName);
        }
        QVERIFY(first == all.end() || first->parentMenu != menu);

        // An empty caption and an unknown one both give an empty result rather than an error.
        QVERIFY(rightsOfMenu(QString()).empty());
        QVERIFY(rightsOfMenu(QStringLiteral("不存在的菜单")).empty());
    }
};

QTEST_APPLESS_MAIN(TestRightsCatalogue)
#include "tst_rights_catalogue.moc"
