// Certificates: the print list by place and team style, the marks and
// numerals they print, the two layouts moved by their offsets, and the
// settings file the windows share.
#include "core/awards/CertificateLayouts.h"
#include "core/awards/ChineseNumerals.h"
#include "core/data/KeyValueFile.h"
#include "core/report/ReportLayout.h"
#include "support/MeetBuilder.h"
#include "support/PageTexts.h"
#include "support/TestDb.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;

namespace {

// Event ids shared by the fixture and the tests: kRun is an individual 100米 event, and kRelay is a
// team event whose entries carry members.
constexpr int kRun = 10;
constexpr int kRelay = 20;

// A fresh database holding meet 1, unit 1 ("第一中学", short name "一中") and the two events. Every
// entry it adds belongs to meet 1 and unit 1 and has the record "00:58.30", so the tests vary only
// the name, the place and the abandon and fault flags.
struct Meet {
    std::unique_ptr<Db> db = test::freshDb();
    test::MeetBuilder build{*db};

    Meet()
    {
        build.meet({.id = 1});
        build.unit({.id = 1, .name = QStringLiteral("第一中学"), .shortName = QStringLiteral("一中")});
        build.event({.id = kRun, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("100米"),
                     .recordUnit = QStringLiteral("秒.毫秒"), .largerIsBetter = false});
        build.event({.id = kRelay, .meet = 1, .kind = QStringLiteral("径赛"), .item = QStringLiteral("4×100米"),
                     .recordUnit = QStringLiteral("分:秒.毫秒"), .largerIsBetter = false, .team = true});
    }
    // Returns the new entry's id so that members() can attach runners to it. The player is always
    // -1, so the printed name comes from the name given here.
    int entry(int event, const QString& name, const QString& place, bool abandon = false, bool fault = false)
    {
        return build.entry({.meet = 1, .event = event, .unit = 1, .player = -1, .name = name,
                            .record = QStringLiteral("00:58.30"), .place = place, .abandon = abandon,
                            .fault = fault});
    }
    // Adds the names as members of the entry in the order given, keeping any spaces in them, so
    // teamStyles can check what the rows do with them.
    void members(int entry, const QStringList& names)
    {
        for (const QString& n : names)
            build.member(entry, n);
    }
};

// Gathers each row's unitName in order. That field holds whatever fills the name slot: a person's
// name, the joined members, the team name or a blank.
QStringList names(const std::vector<CertificateRow>& rows)
{
    QStringList list;
    for (const CertificateRow& r : rows)
        list << r.unitName;
    return list;
}

using test::pageText;
using test::pageTexts;

// Builds a row without the database. The record goes through listedMark, so "00:58.30" becomes
// "58.30". The remark comes from placeNumeral, so place "1" gives "一", while "40" is past 31 and
// gives two spaces.
CertificateRow sampleRow(const QString& place = QStringLiteral("1"))
{
    return {QStringLiteral("甲组男子400米"), 1, QStringLiteral("张三"), QStringLiteral("01"), QStringLiteral("一中"),
            QStringLiteral("分:秒.毫秒"), listedMark(QStringLiteral("00:58.30"), false), place,
            placeNumeral(place)};
}

} // namespace

// home_ is a temporary directory that the settings tests use as home, so certificateSettingsPath()
// points inside it.
class TestCertificates : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

private slots:
    // The numerals cover 0 to 31, the range a day of the month needs. Zero prints as the letter
    // "O", and anything outside the range, such as 32 or -1, prints as two spaces so the layout
    // keeps its width.
    void numerals_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0 << QStringLiteral("O");
        QTest::newRow("one") << 1 << QStringLiteral("一");
        QTest::newRow("ten") << 10 << QStringLiteral("十");
        QTest::newRow("eleven") << 11 << QStringLiteral("十一");
        QTest::newRow("twenty") << 20 << QStringLiteral("二十");
        QTest::newRow("twenty-five") << 25 << QStringLiteral("二十五");
        QTest::newRow("thirty-one") << 31 << QStringLiteral("三十一");
        QTest::newRow("above 31") << 32 << QStringLiteral("  ");
        QTest::newRow("negative") << -1 << QStringLiteral("  ");
    }
    void numerals()
    {
        QFETCH(int, number);
        QTEST(chineseNumeral(number), "words");
    }

    void yearsAndPlaces()
    {
        // chineseYear writes each digit on its own, with zero as "O". So 2010 gives "二O一O", not a
        // number read out in tens.
        QCOMPARE(chineseYear(2017), QStringLiteral("二O一七"));
        QCOMPARE(chineseYear(2010), QStringLiteral("二O一O"));
        QCOMPARE(placeNumeral(QStringLiteral("3")), QStringLiteral("三"));
        // placeNumeral only takes whole numbers. "2.5" and "x" both give the same two spaces as an
        // out-of-range number.
        QCOMPARE(placeNumeral(QStringLiteral("2.5")), QStringLiteral("  "));
        QCOMPARE(placeNumeral(QStringLiteral("x")), QStringLiteral("  "));
        // The three date styles: YearMonthDay and YearMonth both use the numerals above, and None
        // gives an empty string.
        QCOMPARE(fullTextDate(QDate(2026, 5, 31), CertificateDateStyle::YearMonthDay),
                 QStringLiteral("二O二六年五月三十一日"));
        QCOMPARE(fullTextDate(QDate(2026, 5, 31), CertificateDateStyle::YearMonth), QStringLiteral("二O二六年五月"));
        QCOMPARE(fullTextDate(QDate(2026, 5, 31), CertificateDateStyle::None), QString());
    }

    // listedMark drops a zero minutes part and leading zeros: "00:58.30" becomes "58.30" and
    // "09.87" becomes "9.87". A combined-event total keeps its whole number, and trailing zeros in
    // its fraction go, so "5234.50" becomes "5234.5".
    void listedMarks_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QString>("listed");
        QTest::newRow("under a minute") << "00:58.30" << false << "58.30";
        QTest::newRow("seconds") << "09.87" << false << "9.87";
        QTest::newRow("combined total") << "05234" << true << "5234";
        QTest::newRow("combined with a fraction") << "5234.50" << true << "5234.5";
    }
    void listedMarks()
    {
        QFETCH(QString, record);
        QFETCH(bool, combined);
        QTEST(listedMark(record, combined), "listed");
    }

    // Only places 1 to 3 print, and both places tied at 1 are listed ahead of 3, in the order they
    // were entered. The abandoned and faulted entries at place 2 are dropped, and so are an empty
    // place, place "0" and place 4, which is past the limit.
    void topPlacesWithTiesOnly()
    {
        Meet m;
        m.entry(kRun, QStringLiteral("第四"), QStringLiteral("4"));
        m.entry(kRun, QStringLiteral("第三"), QStringLiteral("3"));
        m.entry(kRun, QStringLiteral("并列甲"), QStringLiteral("1"));
        m.entry(kRun, QStringLiteral("并列乙"), QStringLiteral("1"));
        m.entry(kRun, QStringLiteral("弃权"), QStringLiteral("2"), true);
        m.entry(kRun, QStringLiteral("犯规"), QStringLiteral("2"), false, true);
        m.entry(kRun, QStringLiteral("无名次"), QString());
        m.entry(kRun, QStringLiteral("零"), QStringLiteral("0"));
        const auto rows = certificateRows(*m.db, kRun, QStringLiteral("甲组男子100米"), 3, TeamStyle::Member);
        QCOMPARE(names(rows), (QStringList{"并列甲", "并列乙", "第三"}));
        // The third row's fields, traced: place "3" gives the remark "三", "00:58.30" is listed as
        // "58.30", the play item is the text passed in, and the short name comes from the unit.
        QCOMPARE(rows[2].remark, QStringLiteral("三"));
        QCOMPARE(rows[2].record, QStringLiteral("58.30"));
        QCOMPARE(rows[2].playItem, QStringLiteral("甲组男子100米"));
        QCOMPARE(rows[2].shortName, QStringLiteral("一中"));
        // A limit of 0 places yields no rows at all.
        QVERIFY(certificateRows(*m.db, kRun, {}, 0, TeamStyle::Member).empty());
    }

    // Member gives one row per runner, trimmed. Members gives every runner the same row, with the
    // names joined by spaces and ending in a full-width colon. Team repeats the team name once per
    // member. BlankNames gives four blank rows for each team, so the two teams give 8. The team
    // without members gives no rows in the first three styles.
    void teamStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("printed");
        const QString all = QStringLiteral("甲 乙 丙 丁：");
        QTest::newRow("each member") << int(TeamStyle::Member) << QStringList{"甲", "乙", "丙", "丁"};
        QTest::newRow("members together") << int(TeamStyle::Members) << QStringList{all, all, all, all};
        QTest::newRow("the team") << int(TeamStyle::Team) << QStringList(4, QStringLiteral("一中队"));
        QTest::newRow("four blanks, also for a team without members")
            << int(TeamStyle::BlankNames) << QStringList(8, QString());
    }
    void teamStyles()
    {
        QFETCH(int, style);
        Meet m;
        // The stray spaces in " 甲" and "乙 " are expected to be gone from every printed name.
        m.members(m.entry(kRelay, QStringLiteral("一中队"), QStringLiteral("1")),
                  {QStringLiteral(" 甲"), QStringLiteral("乙 "), QStringLiteral("丙"), QStringLiteral("丁")});
        m.entry(kRelay, QStringLiteral("无成员队"), QStringLiteral("2"));
        QTEST(names(certificateRows(*m.db, kRelay, {}, 3, TeamStyle(style))), "printed");
    }

    // fillInCertificates makes one page per row, and its last argument decides whether the unit's
    // short name is printed.
    void fillInFieldsAndDate()
    {
        const FillInSettings settings{{}, QStringLiteral("区运动会"), QStringLiteral("体育场")};
        const LaidOutReport laid
            = layOut(fillInCertificates({sampleRow(), sampleRow(QStringLiteral("40"))}, settings,
                                        QDate(2030, 5, 31), true));
        QCOMPARE(int(laid.pages.size()), 2);
        const LaidOutPage& page = laid.pages.front();
        QVERIFY(pageText(page, QStringLiteral("张三")));
        // On this layout the place prints as "第 一 名" in 黑体, 24 points, bold.
        QCOMPARE(pageText(page, QStringLiteral("第 一 名"))->font, (Font{QStringLiteral("黑体"), 24, true}));
        QVERIFY(pageText(page, QStringLiteral("58.30")));
        // The date's parts are separate texts: for 2030-05-31 the page holds "O", the month "五"
        // and the day "三十一".
        QVERIFY(pageText(page, QStringLiteral("O")));
        QVERIFY(pageText(page, QStringLiteral("五")));
        QVERIFY(pageText(page, QStringLiteral("三十一")));
        // The short name is set in Arial, unlike the other texts checked here.
        QCOMPARE(pageText(page, QStringLiteral("一中"))->font.family, QStringLiteral("Arial"));
        // The second row's place "40" has the two-space remark, so the slot reads "第" + " " + "  "
        // + " " + "名", which is four spaces in all.
        QVERIFY(pageText(laid.pages.back(), QStringLiteral("第    名")));
        const LaidOutReport unmarked = layOut(fillInCertificates({sampleRow()}, settings, QDate(2030, 5, 31), false));
        QVERIFY(!pageText(unmarked.pages.front(), QStringLiteral("一中")));
    }

    // Both layouts must honour the same offset. The first row runs the fill-in layout and the
    // second the full-text one.
    void offsetMovesEveryField_data()
    {
        QTest::addColumn<bool>("fullText");
        QTest::newRow("fill-in") << false;
        QTest::newRow("full text") << true;
    }
    void offsetMovesEveryField()
    {
        QFETCH(bool, fullText);
        // Builds the first page of one sample certificate with the given offset, using whichever
        // layout the row selects, and keeps everything else fixed.
        auto page = [&](PrintOffset offset) {
            const std::vector<CertificateRow> rows{sampleRow()};
            FullTextSettings full;
            full.offset = offset;
            const Report r = fullText ? fullTextCertificates(rows, full, Honorific::Student,
                                                             CertificateDateStyle::YearMonthDay, QDate(2026, 5, 4))
                                      : fillInCertificates(rows, {offset, QStringLiteral("运动会"), QStringLiteral("体育场")},
                                                           QDate(2026, 5, 4), true);
            return layOut(r).pages.front();
        };
        // An offset of {5, -2} should move each text 5 units right and 2 units up, where one unit
        // is kCertificateUnitMm.
        const LaidOutPage plain = page({});
        const LaidOutPage moved = page({5, -2});
        const auto before = pageTexts(plain);
        const auto after = pageTexts(moved);
        // The texts are compared by position, so both pages must list the same texts in the same
        // order. A field that ignores the offset fails the loop below.
        QCOMPARE(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i]->box.left() - before[i]->box.left(), 5 * kCertificateUnitMm);
            QCOMPARE(after[i]->box.top() - before[i]->box.top(), -2 * kCertificateUnitMm);
        }
    }

    // With markAsStored the mark prints as listed ("58.30"). Without it the mark is written in the
    // words of the record unit "分:秒.毫秒", giving "58秒30". The honorific is put in front of the
    // opening, and None leaves nothing there.
    void fullTextWording_data()
    {
        QTest::addColumn<bool>("asStored");
        QTest::addColumn<int>("honorific");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("achievement");
        QTest::newRow("as stored, student") << true << int(Honorific::Student) << "同学参加区运动会"
                                            << "在比赛中以58.30获甲组男子400米";
        QTest::newRow("unit words, comrade") << false << int(Honorific::Comrade) << "同志参加区运动会"
                                             << "在比赛中以58秒30获甲组男子400米";
        QTest::newRow("no honorific") << true << int(Honorific::None) << "参加区运动会"
                                      << "在比赛中以58.30获甲组男子400米";
    }
    void fullTextWording()
    {
        QFETCH(bool, asStored);
        QFETCH(int, honorific);
        FullTextSettings s;
        s.markAsStored = asStored;
        s.opening = QStringLiteral("区运动会");
        const LaidOutReport laid = layOut(fullTextCertificates({sampleRow()}, s, Honorific(honorific),
                                                               CertificateDateStyle::YearMonthDay, QDate(2026, 5, 31)));
        // Full-text certificates lay out in landscape.
        QCOMPARE(laid.orientation, QPageLayout::Landscape);
        const LaidOutPage& page = laid.pages.front();
        QFETCH(QString, opening);
        QFETCH(QString, achievement);
        const TextItem* open = pageText(page, opening);
        const TextItem* name = pageText(page, QStringLiteral("张三"));
        QVERIFY(open && name);
        // The name is right-aligned and ends exactly where the opening begins, so a name of any
        // length runs straight into the opening.
        QCOMPARE(name->box.right(), open->box.left());
        QVERIFY(name->align & Qt::AlignRight);
        QVERIFY(pageText(page, achievement));
        // The place prints at 48 points here, twice the size it has on the fill-in layout.
        QCOMPARE(pageText(page, QStringLiteral("第 一 名"))->font.points, 48.0);
        QVERIFY(pageText(page, QStringLiteral("特发此状，以资鼓励。")));
        QVERIFY(pageText(page, QStringLiteral("二O二六年五月三十一日")));
    }

    // A blank certificate built from default settings: one page, with the date in Arabic numerals
    // rather than the Chinese numerals the full text uses.
    void blankCertificateOnItsPaper()
    {
        BlankCertificateSettings s;
        const LaidOutReport laid = layOut(blankCertificate(s, QDate(2026, 5, 4)));
        QCOMPARE(int(laid.pages.size()), 1);
        // The paper size is compared after toSize() rounds it to whole units, so small differences
        // in the fraction do not matter.
        QCOMPARE(laid.paper().toSize(), QSizeF(263.92, 191).toSize());
        QVERIFY(pageText(laid.pages.front(), QStringLiteral("2026年5月4日")));
        QVERIFY(pageText(laid.pages.front(), QStringLiteral("特发此状，以资鼓励。")));
    }

    // "团体四成员" names the runners two to a line above the opening line, at
    // the name's size rather than shrunk into the slot of one name.
    void teamMembersReadable()
    {
        CertificateRow row = sampleRow();
        row.unitName = QStringLiteral("欧阳明月 李四光 王五 赵六六：");
        FullTextSettings s;
        s.opening = QStringLiteral("区运动会");
        const LaidOutPage page = layOut(fullTextCertificates({row}, s, Honorific::None,
                                                             CertificateDateStyle::None, QDate(2026, 5, 4)))
                                     .pages.front();
        // The four names are split after the second name and the halves joined by a newline, so
        // the colon ends the second line.
        const TextItem* names = pageText(page, QStringLiteral("欧阳明月 李四光\n王五 赵六六："));
        const TextItem* opening = pageText(page, QStringLiteral("参加区运动会"));
        QVERIFY(names && opening);
        QVERIFY(names->font.points >= 28);
        // The names end above the opening line; 0.01 allows for rounding in the layout's
        // floating-point boxes.
        QVERIFY(names->box.bottom() <= opening->box.top() + 0.01);
        QCOMPARE(opening->box.left(), names->box.left());
    }

    // Until the operator saves other lines, a certificate names the meet and
    // its host and organising units, and says "运动会" only where the meet's
    // name does.
    void fullTextLinesStartFromTheMeet_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("organiser");
        QTest::addColumn<QString>("issuer1");
        QTest::addColumn<QString>("issuer2");
        QTest::newRow("units filed") << "区教育局" << "区体育中心" << "区教育局" << "区体育中心";
        QTest::newRow("no units") << "" << "" << "大会组织委员会" << "大会竞赛委员会";
    }
    void fullTextLinesStartFromTheMeet()
    {
        QFETCH(QString, host);
        QFETCH(QString, organiser);
        test::homeForThisTest(home_.path());
        QFile::remove(certificateSettingsPath()); // the row before saved its own
        Meet m;
        // The meet's name and its host and organiser units are written straight into Game. With
        // both units empty, the issuers fall back to "大会组织委员会" and "大会竞赛委员会".
        m.db->exec(QStringLiteral("UPDATE Game SET GameName=?, Caller=?, Actor=? WHERE GameID=1"),
                   {QStringLiteral("2026年区中学生田径运动会"), host, organiser});
        const FullTextSettings s = loadFullTextSettings(fullTextDefaults(*m.db, 1));
        QCOMPARE(s.opening, QStringLiteral("2026年区中学生田径运动会"));
        QTEST(s.issuer1, "issuer1");
        QTEST(s.issuer2, "issuer2");
        const LaidOutPage page = layOut(fullTextCertificates({sampleRow()}, s, Honorific::Student,
                                                             CertificateDateStyle::None, QDate(2026, 5, 4)))
                                     .pages.front();
        QVERIFY(pageText(page, QStringLiteral("同学参加2026年区中学生田径运动会")));
        QVERIFY(pageText(page, QStringLiteral("在比赛中以58.30获甲组男子400米")));
        // "运动会" is counted across every text on the page. It comes only from the meet's name in
        // the opening, so the count of 1 shows that no fixed line adds it a second time.
        int mentions = 0;
        for (const TextItem* t : pageTexts(page))
            mentions += int(t->text.count(QStringLiteral("运动会")));
        QCOMPARE(mentions, 1);

        // After a save, the saved opening wins over the defaults built from the meet.
        FullTextSettings saved = s;
        saved.opening = QStringLiteral("春季运动会");
        saveFullTextSettings(saved);
        QCOMPARE(loadFullTextSettings(fullTextDefaults(*m.db, 1)).opening, QStringLiteral("春季运动会"));
    }

    // Each window keeps the other windows' lines when it saves its own.
    void settingsFileKeepsEveryWindowsLines()
    {
        test::homeForThisTest(home_.path());
        // Before anything is saved, the closing line is "特发此状，以资鼓励。".
        QCOMPARE(loadFullTextSettings({}).closing, QStringLiteral("特发此状，以资鼓励。"));
        FullTextSettings full;
        full.markAsStored = false;
        full.opening = QStringLiteral("春季运动会");
        full.offset = {3, 4};
        saveFullTextSettings(full);
        // The fill-in window saves after the full-text window, writing its own offset {-2, 7} over
        // the {3, 4} saved before.
        saveFillInSettings({{-2, 7}, QStringLiteral("区运会"), QStringLiteral("体育中心")});
        BlankCertificateSettings blank;
        blank.lines[0] = QStringLiteral("空白第一行");
        saveBlankCertificateSettings(blank);

        // Every key from the three windows must be found in the top section of the one file.
        const auto top = readKeyValues(certificateSettingsPath());
        for (const char* name : {"BorS", "str1", "str2", "str4", "str5", "str6", "X", "Y", "GN", "GP"})
            QVERIFY2(top.contains(QString::fromLatin1(name)), name);
        const FullTextSettings again = loadFullTextSettings({});
        QVERIFY(!again.markAsStored);
        QCOMPARE(again.opening, QStringLiteral("春季运动会"));
        QCOMPARE(again.offset.x, -2); // the two layouts share the offset
        QCOMPARE(loadFillInSettings().venue, QStringLiteral("体育中心"));
        QCOMPARE(loadBlankCertificateSettings().lines[0], QStringLiteral("空白第一行"));
        // A blank-certificate line that was not changed keeps its default: the fourth line is the
        // closing.
        QCOMPARE(loadBlankCertificateSettings().lines[3], QStringLiteral("特发此状，以资鼓励。"));
    }

    void settingsFileKeepsForeignLinesAndEmptyOffsets()
    {
        test::homeForThisTest(home_.path());
        QFile file(certificateSettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds a key no window knows, an empty X, GN written twice and a second section
        // that has its own GN.
        file.write("Note=kept\nX=\nGN=old\nGN=repeated\n[Other]\nGN=other section\n");
        file.close();
        // An empty X reads as offset 0, and the first of the two GN lines is the one read.
        QCOMPARE(loadFillInSettings().offset.x, 0);
        QCOMPARE(loadFillInSettings().competition, QStringLiteral("old"));
        // Saving rewrites X and the first GN where they stand and drops the repeated GN. The
        // newline inside the name becomes a space. The new Y and the empty venue GP are added at
        // the end of the top section, before [Other], and both Note and the [Other] section are
        // left as they were.
        saveFillInSettings({{1, 2}, QStringLiteral("新\n名称"), {}});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Note=kept\nX=1\nGN=新 名称\nY=2\nGP=\n[Other]\nGN=other section\n"));
    }
};

VELMORA_DB_GUI_TEST_MAIN(TestCertificates)
#include "tst_certificates.moc"
