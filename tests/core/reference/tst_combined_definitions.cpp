// The 27 scoring standards and the rules of the combined-event components
// window: the choice of standard and the save, driven the way the window
// drives them.
#include "core/Error.h"
#include "core/data/Ids.h"
#include "core/records/RecordSet.h"
#include "core/reference/CombinedDefinitions.h"
#include "core/reference/ScoringStandards.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

const QString kPlayItem = QStringLiteral("PlayItem");

// Drives the components record set the way the window does: it keeps the set open on one combined
// event's components, asks for a standard through a queue of scripted answers and counts how often
// it asked.
struct Components {
    Db& db;
    int setItemsId;
    RecordSet set;
    test::ScriptedPrompter prompter;
    QList<std::optional<int>> choices; // the standard window's answers, in turn
    // Counts calls of the choice callback, which runs only when the name is not a standard's.
    int asked = 0;

    Components(Db& database, int combinedId)
        : db(database), setItemsId(combinedId),
          set(database, {QStringLiteral("SetAlmightinessItems"),
                         QStringLiteral("SetAlmightinessItemsID"), QLatin1Char('C')})
    {
        // The list source keeps the set to the components of this combined event, with its key
        // bound as a parameter.
        const ListQuery list = combinedComponentsSource(setItemsId).list;
        set.setBaseSql(list.sql, list.params);
        set.open();
    }

    // Save as the window does: the standard first, then the component, and
    // the list read afresh at it; false when the standard choice was
    // cancelled, the row still being changed.
    bool save()
    {
        const std::optional<int> standard =
            componentStandard(set.field(kPlayItem).toString(), prompter, [this] {
                ++asked;
                return choices.isEmpty() ? std::optional<int>() : choices.takeFirst();
            });
        // Returning before any save keeps the set in its editing state with the typed values, as
        // cancelledChoiceKeepsTheRowUnsaved checks.
        if (!standard)
            return false;
        CombinedComponentDraft d;
        // Key 0 marks a new component; while editing, the row's own key is sent.
        d.id = set.state() == RecordSet::State::Inserting
                   ? 0
                   : set.field(QStringLiteral("SetAlmightinessItemsID")).toInt();
        d.setItemsId = setItemsId;
        d.playItem = set.field(kPlayItem).toString();
        d.recordUnit = set.field(QStringLiteral("RecordUnit")).toString();
        d.orderIndex = set.field(QStringLiteral("OrderIndex")).toInt();
        d.standard = *standard;
        const int id = saveCombinedComponent(db, d);
        // The pending edit is dropped, the list reread and the saved row made current, so a later
        // setField and save edit that row.
        set.cancel();
        set.open();
        set.locate(QStringLiteral("SetAlmightinessItemsID"), id);
        return true;
    }

    bool add(const QString& name, const QString& unit = QStringLiteral("米"), int order = 1)
    {
        // Defaults come first so the values set next override them.
        set.append();
        setNewComponentDefaults(set);
        set.setField(kPlayItem, name);
        set.setField(QStringLiteral("RecordUnit"), unit);
        set.setField(QStringLiteral("OrderIndex"), order);
        return save();
    }

    Row stored(const QString& name)
    {
        // Looks up by name, which is unique among each test's components.
        return db.first(QStringLiteral("SELECT * FROM SetAlmightinessItems WHERE PlayItem=?"), {name});
    }
};

void addCombinedEvent(Db& db, int id, const QString& name)
{
    // Adds a combined event (IsAlmightiness 1) with bound values, so awkward names are stored as
    // typed.
    db.exec(QStringLiteral("INSERT INTO SetItems(SetItemsID,PlayItem,IsAlmightiness,RecordUnit) "
                           "VALUES(?,?,1,'(分数)')"),
            {id, name});
}

} // namespace

class TestCombinedDefinitions : public QObject {
    Q_OBJECT
private slots:
    void standardsAreTheTwentySevenInIndexOrder()
    {
        const auto& all = scoringStandards();
        // Each position holds its own index, and scoringStandard(i) returns that entry; -1 and 27
        // fall outside and give nothing.
        QCOMPARE(int(all.size()), 27);
        for (int i = 0; i < 27; ++i) {
            QCOMPARE(all[size_t(i)].index, i);
            QCOMPARE(scoringStandard(i)->name, all[size_t(i)].name);
        }
        QCOMPARE(scoringStandardNames().first(), QStringLiteral("男子60米"));
        QCOMPARE(scoringStandardNames().last(), QStringLiteral("女子铁饼"));
        QVERIFY(!scoringStandard(-1));
        QVERIFY(!scoringStandard(27));
    }

    void standardEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("measure");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        const int s = int(StandardMeasure::Seconds);
        const int m = int(StandardMeasure::Metres);
        const int cm = int(StandardMeasure::Centimetres);
        // Sampled entries; track (径赛) standards are timed in seconds and field (田赛) ones in metres
        // or centimetres.
        QTest::newRow("0") << 0 << "男子60米" << "径赛" << s << 58.015 << 11.5 << 1.81;
        QTest::newRow("1") << 1 << "男子100米" << "径赛" << s << 25.4347 << 18.0 << 1.81;
        QTest::newRow("4") << 4 << "男子1000米" << "径赛" << s << 0.08713 << 305.5 << 1.85;
        QTest::newRow("8") << 8 << "男子跳高" << "田赛" << cm << 0.8465 << 75.0 << 1.42;
        QTest::newRow("9") << 9 << "男子跳远" << "田赛" << cm << 0.14354 << 220.0 << 1.4;
        QTest::newRow("10") << 10 << "男子铅球" << "田赛" << m << 51.39 << 1.5 << 1.05;
        QTest::newRow("12") << 12 << "男子撑杆跳高" << "田赛" << cm << 0.2797 << 100.0 << 1.35;
        QTest::newRow("13") << 13 << "男子铁饼" << "田赛" << m << 12.91 << 4.0 << 1.1;
        QTest::newRow("14") << 14 << "女子100米" << "径赛" << s << 17.857 << 21.0 << 1.81;
        QTest::newRow("17") << 17 << "女子800米" << "径赛" << s << 0.11193 << 254.0 << 1.88;
        QTest::newRow("20") << 20 << "女子100米栏" << "径赛" << s << 9.23076 << 26.7 << 1.835;
        QTest::newRow("21") << 21 << "女子跳高" << "田赛" << cm << 1.84523 << 75.0 << 1.348;
        QTest::newRow("22") << 22 << "女子跳远" << "田赛" << cm << 0.188807 << 210.0 << 1.41;
        QTest::newRow("25") << 25 << "女子撑杆跳高" << "田赛" << cm << 0.44125 << 100.0 << 1.35;
        QTest::newRow("26") << 26 << "女子铁饼" << "田赛" << m << 12.3311 << 3.0 << 1.1;
    }
    void standardEntries()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, measure);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        const std::optional<ScoringStandard> s = scoringStandard(index);
        QVERIFY(s);
        QCOMPARE(s->name, name);
        QCOMPARE(s->kind, kind);
        QCOMPARE(int(s->measure), measure);
        QCOMPARE(s->a, a);
        QCOMPARE(s->b, b);
        QCOMPARE(s->c, c);
        // Track standards rank smaller marks higher, field standards larger ones.
        QCOMPARE(s->direction(), s->isTrack() ? Direction::SmallerIsBetter : Direction::LargerIsBetter);
        QCOMPARE(scoringStandardByName(name)->index, index);
    }

    void onlyTheExactNameIsAStandard()
    {
        // Only an exact name matches: an extra blank at the end or inside, or an empty name, gives
        // nothing.
        QVERIFY(!scoringStandardByName(QStringLiteral("女子800米 ")));
        QVERIFY(!scoringStandardByName(QStringLiteral("女子 800米")));
        QVERIFY(!scoringStandardByName(QString()));
    }

    void componentLists()
    {
        QCOMPARE(componentUnitNames(), (QStringList{"米", "秒.毫秒", "分:秒.毫秒"}));
        QCOMPARE(componentOrderNumbers(),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    }

    void standardNameIsSavedWithoutAsking()
    {
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("女子七项全能"));
        // The next 'C' key is fixed at 30, so the new component's key is known.
        Ids::setNext(*db, QLatin1Char('C'), 30);
        Components c(*db, 5);
        // "女子800米" is standard 17's own name, so it is taken without asking; the minutes unit sets
        // its mask and empty mark.
        QVERIFY(c.add(QStringLiteral("女子800米"), QStringLiteral("分:秒.毫秒"), 7));
        QCOMPARE(c.asked, 0);
        QVERIFY(c.prompter.shown.isEmpty());

        const Row r = c.stored(QStringLiteral("女子800米"));
        QCOMPARE(r.toInt(QStringLiteral("SetAlmightinessItemsID")), 30);
        QCOMPARE(r.toInt(QStringLiteral("SetItemsID")), 5);
        QCOMPARE(r.toInt(QStringLiteral("PlayItemKey")), 17);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("径赛"));
        QCOMPARE(r.text(QStringLiteral("MaskString")), QStringLiteral("!90:00.00;1;_"));
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), QStringLiteral("99:99.99"));
        QCOMPARE(r.toInt(QStringLiteral("OrderIndex")), 7);
    }

    void unitFixesMaskAndEmptyMark_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("emptyMark");
        // Metres and seconds share one mask but differ in the mark left for an empty result.
        QTest::newRow("metres") << "米" << "!90.00;1;_" << "00.00";
        QTest::newRow("seconds") << "秒.毫秒" << "!90.00;1;_" << "99.99";
        QTest::newRow("minutes") << "分:秒.毫秒" << "!90:00.00;1;_" << "99:99.99";
    }
    void unitFixesMaskAndEmptyMark()
    {
        QFETCH(QString, unit);
        QFETCH(QString, mask);
        QFETCH(QString, emptyMark);
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("男子十项全能"));
        Components c(*db, 5);
        QVERIFY(c.add(QStringLiteral("男子跳远"), unit));
        const Row r = c.stored(QStringLiteral("男子跳远"));
        QCOMPARE(r.text(QStringLiteral("MaskString")), mask);
        QCOMPARE(r.text(QStringLiteral("DefaultValue")), emptyMark);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("田赛"));
        // "男子跳远" is standard 9, a field event.
        QCOMPARE(r.toInt(QStringLiteral("PlayItemKey")), 9);
    }

    void otherNameAsksForTheStandard()
    {
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("男子五项全能"));
        Components c(*db, 5);
        // "男子1000米跑" is no standard's name, so the message is shown once and answer 4 (男子1000米) is
        // taken.
        c.choices = {4};
        QVERIFY(c.add(QStringLiteral("男子1000米跑"), QStringLiteral("分:秒.毫秒")));
        QCOMPARE(c.asked, 1);
        QCOMPARE(c.prompter.shown.size(), 1);
        QCOMPARE(c.prompter.shown[0].text, kNonStandardComponentMessage);
        QCOMPARE(c.prompter.shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(kNonStandardComponentMessage,
                 QStringLiteral("非标准田径全能项目，请选择使用标准的项目来作为评分标准。"));

        const Row r = c.stored(QStringLiteral("男子1000米跑"));
        QCOMPARE(r.toInt(QStringLiteral("PlayItemKey")), 4);
        QCOMPARE(r.text(QStringLiteral("Kind")), QStringLiteral("径赛"));
    }

    void cancelledChoiceKeepsTheRowUnsaved()
    {
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("男子五项全能"));
        Components c(*db, 5);
        // No scripted answer, so the choice is cancelled and nothing is saved.
        QVERIFY(!c.add(QStringLiteral("投实心球")));
        QCOMPARE(c.asked, 1);
        QCOMPARE(c.set.state(), RecordSet::State::Inserting);
        QCOMPARE(c.set.field(kPlayItem).toString(), QStringLiteral("投实心球"));
        // The cancelled choice writes no standard into the pending row.
        QVERIFY(c.set.field(QStringLiteral("PlayItemKey")).isNull());
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM SetAlmightinessItems")).toInt(), 0);

        // Choosing at the next save stores it.
        c.choices = {10};
        QVERIFY(c.save());
        QCOMPARE(c.stored(QStringLiteral("投实心球")).toInt(QStringLiteral("PlayItemKey")), 10);
    }

    void windowListsOnlyItsCombinedEventsComponents()
    {
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("男子十项全能"));
        addCombinedEvent(*db, 6, QStringLiteral("女子七项全能"));
        {
            Components ten(*db, 5);
            QVERIFY(ten.add(QStringLiteral("男子100米"), QStringLiteral("秒.毫秒"), 1));
            QVERIFY(ten.add(QStringLiteral("男子跳远"), QStringLiteral("米"), 1));
            Components seven(*db, 6);
            QVERIFY(seven.add(QStringLiteral("女子200米"), QStringLiteral("秒.毫秒"), 4));
        }
        Components ten(*db, 5);
        // Of the three components only the two of event 5 are listed.
        QCOMPARE(ten.set.rowCount(), 2);
        for (int r = 0; r < ten.set.rowCount(); ++r) {
            QCOMPARE(ten.set.value(r, QStringLiteral("SetItemsID")).toInt(), 5);
            // Two components may share one order number.
            QCOMPARE(ten.set.value(r, QStringLiteral("OrderIndex")).toInt(), 1);
        }
    }

    void newComponentDefaults()
    {
        auto db = test::freshDb();
        Components c(*db, 5);
        c.set.append();
        setNewComponentDefaults(c.set);
        // A new component starts in metres with order number 1.
        QCOMPARE(c.set.field(QStringLiteral("RecordUnit")).toString(), QStringLiteral("米"));
        QCOMPARE(c.set.field(QStringLiteral("OrderIndex")).toInt(), 1);
    }

    void editingReasksForAnOtherName()
    {
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("男子五项全能"));
        Components c(*db, 5);
        c.choices = {11};
        QVERIFY(c.add(QStringLiteral("掷垒球")));
        c.set.setField(QStringLiteral("OrderIndex"), 3);
        // A name that is not a standard's is asked about again on every save, and the new answer
        // replaces the old key 11.
        c.choices = {13};
        QVERIFY(c.save());
        QCOMPARE(c.asked, 2);
        const Row r = c.stored(QStringLiteral("掷垒球"));
        QCOMPARE(r.toInt(QStringLiteral("PlayItemKey")), 13);
        QCOMPARE(r.toInt(QStringLiteral("OrderIndex")), 3);
    }

    void refusedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("setItemsId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("standard");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("blank name") << 0 << 5 << " " << 1 << "标有红色星号的项目必填，谢谢合作！";
        // 27 is one past the last index; event 6 was never added; component 40 was never stored.
        QTest::newRow("unknown standard") << 0 << 5 << "男子100米" << 27 << "未知的全能评分标准：27";
        QTest::newRow("combined event gone") << 0 << 6 << "男子100米" << 1 << "竞赛项目 6 不存在。";
        QTest::newRow("component gone") << 40 << 5 << "男子100米" << 1
                                        << "该全能分项已不存在，请刷新后再试。";
    }
    void refusedSaveChangesNothing()
    {
        QFETCH(int, id);
        QFETCH(int, setItemsId);
        QFETCH(QString, name);
        QFETCH(int, standard);
        QFETCH(QString, refusal);
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, QStringLiteral("男子十项全能"));
        {
            Components c(*db, 5);
            // One component is stored first, so the checks after the refusal can show it is
            // unchanged.
            QVERIFY(c.add(QStringLiteral("男子跳远")));
        }
        const auto stored = [&] {
            return db->scalar(QStringLiteral("SELECT count(*) FROM SetAlmightinessItems")).toInt();
        };
        // Read before the save so the check after it shows a refused save uses up no key.
        const int next = Ids::peekNext(*db, QLatin1Char('C'));
        CombinedComponentDraft d;
        d.id = id;
        d.setItemsId = setItemsId;
        d.playItem = name;
        d.standard = standard;
        try {
            saveCombinedComponent(*db, d);
            QFAIL("no refusal");
        } catch (const Error& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(stored(), 1);
        // The stored component still has key 9, so the refused save overwrote nothing.
        QCOMPARE(Components(*db, 5).stored(QStringLiteral("男子跳远")).toInt(QStringLiteral("PlayItemKey")), 9);
        QCOMPARE(Ids::peekNext(*db, QLatin1Char('C')), next);
    }

    void awkwardNamesAreStoredExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << "Men's 跳远";
        // The same name goes into the combined event and its component.
        QTest::newRow("quotes and semicolon") << "\"铅球\"'; DELETE FROM SetItems; --";
    }
    void awkwardNamesAreStoredExactly()
    {
        QFETCH(QString, name);
        auto db = test::freshDb();
        addCombinedEvent(*db, 5, name);
        Components c(*db, 5);
        // These names are no standard's, so answer 9 is used.
        c.choices = {9};
        QVERIFY(c.add(name));
        QCOMPARE(c.stored(name).text(kPlayItem), name);
        QCOMPARE(db->scalar(QStringLiteral("SELECT PlayItem FROM SetItems WHERE SetItemsID=5")).toString(),
                 name);
    }
};

VELMORA_DB_TEST_MAIN(TestCombinedDefinitions)
#include "tst_combined_definitions.moc"
