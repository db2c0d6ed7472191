// Check-in cards: which entries get a card and in what order, the card
// title and event texts, eight cards to a sheet, and the printed PDF.
#include "core/documents/CardTexts.h"
#include "core/documents/CheckInCardReport.h"
#include "core/documents/CheckInCards.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "support/MeetBuilder.h"
#include "support/TestDb.h"
#include "support/ToolRun.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Event keys for an individual track event, a relay and a field event.
constexpr int kTrack = 10;
constexpr int kRelay = 11;
constexpr int kJump = 12;

// Each instance gets its own fresh database holding one meet, one unit with a full and a short
// name, and the three events. Only the track event has an age group and sex. db is declared before
// build, so it exists when build binds to it, since members are initialised in declaration order.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = kTrack, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                     .ageGroup = QStringLiteral("甲组"), .sex = QStringLiteral("男子")});
        build.event({.id = kRelay, .meet = 1, .kind = QStringLiteral("径赛"),
                     .item = QStringLiteral("4×100米接力"), .team = true});
        build.event({.id = kJump, .meet = 1, .kind = QStringLiteral("田赛"), .item = QStringLiteral("跳远")});
    }
    void athlete(int id, const QString& bib)
    {
        build.athlete({.id = id, .meet = 1, .number = bib, .unit = 1,
                       .name = QStringLiteral("选手%1").arg(id)});
    }
    // Every entry belongs to unit 1; heat and lane are passed as text, as the database stores
    // them.
    void entry(int event, int player, const QString& name, const QString& heat, const QString& lane)
    {
        build.entry({.meet = 1, .event = event, .unit = 1, .player = player, .name = name,
                     .runGroup = heat, .runWay = lane});
    }
};

// Renders each card as "name:heat/lane" so a card order can be compared in one list.
QStringList heatsAndLanes(const std::vector<CheckInCard>& cards)
{
    QStringList list;
    for (const CheckInCard& c : cards)
        list << c.name + QLatin1Char(':') + c.heat + QLatin1Char('/') + c.lane;
    return list;
}

std::vector<const TextItem*> textsOf(const LaidOutPage& page)
{
    std::vector<const TextItem*> texts;
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            texts.push_back(t);
    return texts;
}

// Walks the page's text items in layout order and returns the item after the nth occurrence of
// label. nth is counted down only on a match. The result is nullptr when the label is missing or
// is the last text.
const TextItem* textAfter(const LaidOutPage& page, const QString& label, int nth = 0)
{
    const auto texts = textsOf(page);
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i]->text == label && nth-- == 0)
            return texts[i + 1];
    return nullptr;
}

} // namespace

class TestCheckInCards : public QObject {
    Q_OBJECT

private slots:
    // Track cards come first, by heat and then lane as numbers: 1/2, 1/10, 2/1, 10/1. The relay
    // card follows, and the jump, a field event, gets none. The event text joins age group, sex
    // and item, and the unit is the short name. The relay card has no bib.
    void cardsInEventHeatAndLaneOrderIndividualFirst()
    {
        Meet m;
        m.athlete(1, QStringLiteral("0101"));
        // Player -1 marks a team entry with no athlete behind it.
        m.entry(kRelay, -1, QStringLiteral("一中甲队"), QStringLiteral("1"), QStringLiteral("3"));
        m.entry(kTrack, 1, QStringLiteral("张一"), QStringLiteral("10"), QStringLiteral("1"));
        m.entry(kTrack, 1, QStringLiteral("张二"), QStringLiteral("2"), QStringLiteral("1"));
        m.entry(kTrack, 1, QStringLiteral("张三"), QStringLiteral("1"), QStringLiteral("10"));
        m.entry(kTrack, 1, QStringLiteral("张四"), QStringLiteral("1"), QStringLiteral("2"));
        m.entry(kJump, 1, QStringLiteral("跳远者"), QStringLiteral("1"), QStringLiteral("1"));
        const auto cards = checkInCards(*m.db, {kRelay, kTrack, kJump});
        QCOMPARE(heatsAndLanes(cards),
                 QStringList({QStringLiteral("张四:1/2"), QStringLiteral("张三:1/10"), QStringLiteral("张二:2/1"),
                              QStringLiteral("张一:10/1"), QStringLiteral("一中甲队:1/3")}));
        QCOMPARE(cards.front().event, QStringLiteral("甲组男子100米"));
        QCOMPARE(cards.front().unit, QStringLiteral("一中"));
        QCOMPARE(cards.front().bib, QStringLiteral("0101"));
        QCOMPARE(cards.back().bib, QString());
        QVERIFY(isCheckInEvent(*m.db, kTrack));
        QVERIFY(!isCheckInEvent(*m.db, kJump));
        QVERIFY(!isCheckInEvent(*m.db, 999));
    }

    // A relay card names the four runners, two to a line, at the size of
    // the other values; the team's name stands in the unit line.
    void relayCardNamesItsRunners()
    {
        Meet m;
        m.entry(kRelay, -1, QStringLiteral("一中甲队"), QStringLiteral("1"), QStringLiteral("3"));
        // The relay entry's own key, needed to attach its four runners.
        const int team = m.db->scalar(QStringLiteral("SELECT GameUnitID FROM GameUnit WHERE ItemID=?"), {kRelay}).toInt();
        int id = 0;
        for (const QString& runner : {QStringLiteral("欧阳明月"), QStringLiteral("李四"), QStringLiteral("王五"),
                                      QStringLiteral("赵六")})
            m.db->exec(QStringLiteral("INSERT INTO GameUnitPlayer(GameUnitPlayerID, GameUnitID, PlayerID, PlayerName) "
                                      "VALUES(?,?,0,?)"),
                       {++id, team, runner});
        const auto cards = checkInCards(*m.db, {kRelay});
        QCOMPARE(cards.front().members, (QStringList{"欧阳明月", "李四", "王五", "赵六"}));
        const LaidOutReport laid = layOut(checkInCardReport(cards, {QStringLiteral("区运动会"), 11}));
        const LaidOutPage& page = laid.pages.front();
        const TextItem* runners = textAfter(page, QStringLiteral("姓名："));
        QVERIFY(runners);
        QCOMPARE(runners->text, QStringLiteral("欧阳明月,李四\n王五,赵六"));
        QVERIFY(runners->font.bold);
        QVERIFY(runners->font.points >= 11);
        const TextItem* unit = textAfter(page, QStringLiteral("单位："));
        QCOMPARE(unit->text, QStringLiteral("一中甲队"));
        // The unit line sits below the runners' two lines and above the "第" label. 0.01 allows for
        // floating-point layout.
        QVERIFY(unit->box.top() >= runners->box.bottom());
        QVERIFY(unit->box.bottom() <= textAfter(page, QStringLiteral("第"))->box.top() + 0.01);
    }

    void titleBreaksAfterSixteenGbkBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // The limit counts a Chinese character as two GBK bytes and ASCII as one. For example,
        // "区中小学生田径运动会" is 20 bytes, and a cut at 16 bytes would split "运动会". The break moves back
        // to keep it whole.
        QTest::newRow("eight characters") << QStringLiteral("二〇二六年运动会") << QStringLiteral("二〇二六年运动会");
        QTest::newRow("nine characters, word kept whole") << QStringLiteral("区中小学生田径运动会")
                                                          << QStringLiteral("区中小学生田径\n运动会");
        QTest::newRow("student kept whole") << QStringLiteral("2026年全区中小学生田径运动会")
                                            << QStringLiteral("2026年全区\n中小学生田径运动会");
        QTest::newRow("middle-school student kept whole") << QStringLiteral("第十二届全市中学生运动会")
                                                          << QStringLiteral("第十二届全市\n中学生运动会");
        QTest::newRow("seventeen bytes, straddling") << QStringLiteral("A区中小学生田径运动会")
                                                     << QStringLiteral("A区中小学生田径\n运动会");
        QTest::newRow("sixteen ASCII") << QStringLiteral("2026 Sports Meet") << QStringLiteral("2026 Sports Meet");
        QTest::newRow("seventeen bytes, Latin word kept whole") << QStringLiteral("2026年区运动会XYZ")
                                                               << QStringLiteral("2026年区运动会\nXYZ");
        QTest::newRow("at a blank") << QStringLiteral("2026年全市中学生 田径运动会")
                                    << QStringLiteral("2026年全市中学生\n田径运动会");
        QTest::newRow("at a blank before the byte") << QStringLiteral("第十二届 全市中学生运动会")
                                                    << QStringLiteral("第十二届\n全市中学生运动会");
        QTest::newRow("before an opening bracket") << QStringLiteral("全市中学生运动会（春季）")
                                                   << QStringLiteral("全市中学生运动会\n（春季）");
        QTest::newRow("after a comma") << QStringLiteral("区运动会，田径分赛场")
                                       << QStringLiteral("区运动会，\n田径分赛场");
        // Eighteen bytes would leave "远" alone on the second line, so "跳远" moves down together.
        QTest::newRow("no single character") << QStringLiteral("区中小学生跳高跳远")
                                             << QStringLiteral("区中小学生跳高\n跳远");
    }

    void titleBreaksAfterSixteenGbkBytes()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QCOMPARE(checkInCardTitle(name), title);
    }

    void eventNameBreaksAfterTwelveCharacters_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("printed");
        QTest::newRow("twelve") << QStringLiteral("甲组男子4×100米接力") << QStringLiteral("甲组男子4×100米接力");
        // Thirteen characters would leave "力" alone after the twelfth, so "接力" moves to the second
        // line.
        QTest::newRow("thirteen, no single character") << QStringLiteral("初中组男子4×100米接力")
                                                       << QStringLiteral("初中组男子4×100米\n接力");
        QTest::newRow("fifteen, relay kept whole") << QStringLiteral("初中组男子4×400米接力预赛")
                                                   << QStringLiteral("初中组男子4×400米\n接力预赛");
    }

    void eventNameBreaksAfterTwelveCharacters()
    {
        QFETCH(QString, event);
        QFETCH(QString, printed);
        QCOMPARE(checkInCardEventText(event), printed);
        // On the card as laid out too.
        CheckInCard card;
        card.event = event;
        const LaidOutReport laid = layOut(checkInCardReport({card}, {QStringLiteral("区运动会"), 11}));
        const TextItem* shown = textAfter(laid.pages.at(0), QStringLiteral("项目："));
        QVERIFY(shown);
        QCOMPARE(shown->text, printed);
        QVERIFY(shown->font.bold);
    }

    // Nine cards need two sheets of 297 by 210, eight on the first and one on the second.
    void eightCardsToASheet()
    {
        std::vector<CheckInCard> cards(9);
        for (int i = 0; i < 9; ++i)
            cards[i].name = QStringLiteral("选手%1").arg(i + 1);
        const CardTitle title{QStringLiteral("区中小学生田径\n运动会"), 14};
        const LaidOutReport laid = layOut(checkInCardReport(cards, title));
        QCOMPARE(laid.paper().toSize(), QSize(297, 210));
        QCOMPARE(int(laid.pages.size()), 2);
        // Card k (from 0) sits in column k % 4 and row k / 4 of its sheet.
        for (int k = 0; k < 9; ++k) {
            const LaidOutPage& page = laid.pages.at(k / 8);
            const TextItem* name = textAfter(page, QStringLiteral("姓名："), k % 8);
            QVERIFY2(name, qPrintable(QString::number(k)));
            QCOMPARE(name->text, cards[k].name);
            QCOMPARE(name->box.left(), 3.5 + 14 + (k % 4) * (68.75 + 5));
            QCOMPARE(name->box.top(), 2.5 + 33 + (k % 8 / 4) * 90.0);
        }
        // The title is searched among all text items of the first sheet, with its line break
        // included.
        const auto first = textsOf(laid.pages.at(0));
        const auto titleItem = std::find_if(first.begin(), first.end(),
                                            [&](const TextItem* t) { return t->text == title.text; });
        QVERIFY(titleItem != first.end());
        QVERIFY((*titleItem)->font.bold);
        QCOMPARE((*titleItem)->font.points, 14.0);
        QVERIFY((*titleItem)->align & Qt::AlignHCenter);
    }

    // A blank sheet repeats the title on all eight cards and leaves the name value empty.
    void blankCardsFillOneSheet()
    {
        const LaidOutReport laid = layOut(blankCardReport({QStringLiteral("区运动会"), 11}));
        QCOMPARE(int(laid.pages.size()), 1);
        int titles = 0;
        for (const TextItem* t : textsOf(laid.pages.at(0)))
            titles += t->text == QStringLiteral("区运动会");
        QCOMPARE(titles, 8);
        QCOMPARE(textAfter(laid.pages.at(0), QStringLiteral("姓名："))->text, QString());
    }

    void pdfHoldsTheCardsInChineseWithFontsEmbedded()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        // Both poppler tools are needed; without them the test is skipped rather than failed.
        if (pdftotext.isEmpty() || pdffonts.isEmpty())
            QSKIP("pdftotext and pdffonts (poppler-utils) are not installed");
        Meet m;
        m.athlete(1, QStringLiteral("0107"));
        m.entry(kTrack, 1, QStringLiteral("王小明"), QStringLiteral("3"), QStringLiteral("5"));
        // The temporary directory and the PDF written inside it are removed when dir goes out of
        // scope.
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cards.pdf"));
        writePdf(layOut(checkInCardReport(checkInCards(*m.db, {kTrack}), {QStringLiteral("区运动会"), 11})),
                 path, QStringLiteral("检录卡"));
        const QString text = test::runTool(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (const char* expected : {"区运动会", "项目：", "甲组男子100米", "姓名：", "王小明", "单位：", "一中",
                                     "0107", "预赛", "决赛", "认定", "成绩"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // pdffonts prints two header lines, which are dropped. Each remaining font line must
        // contain a "yes" column.
        const QStringList fonts = test::runTool(pdffonts, {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("yes")),
                     qPrintable(font));
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestCheckInCards)
#include "tst_check_in_cards.moc"
