/*
 * Checks that setting a meet's timing precision rewrites the input masks of that meet's timed
 * events and nothing else. The data-driven test calls timeMask directly for each record unit under
 * both precisions. The database tests seed GameItems rows for two meets and one already typed
 * mark, call setTimingPrecision, and read the masks back with maskOf. backToHundredths depends on
 * every seed mask being in hundredths form, so a round trip must give back kEvents exactly.
 */
#include "core/marks/TimingPrecision.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

namespace {

// Meet ids; kOtherMeet gives rows that share event names and units with kMeet, so the tests can
// show that a change is limited to one GameID.
constexpr int kMeet = 1;
constexpr int kOtherMeet = 2;

// One seed row for GameItems; the text fields are UTF-8 literals and are converted with
// QString::fromUtf8 when inserted.
struct Event {
    int id;
    int gameId;
    const char* playItem;
    const char* unit;
    const char* mask;
};

// Both meets start in hundredths, as every start leaves them.
constexpr Event kEvents[] = {
    {11, kMeet, "100米", "秒.毫秒", "!90.00;1;_"},
    {12, kMeet, "800米", "分:秒.毫秒", "!90:00.00;1;_"},
    {13, kMeet, "马拉松", "小时:分:秒.毫秒", "!90:00:00.00;1;_"},
    {14, kMeet, "跳远", "米", "!90.00;1;_"},
    {15, kMeet, "跳绳", "(分数)", "!9999.00;1;_"},
    {21, kOtherMeet, "100米", "秒.毫秒", "!90.00;1;_"},
    {22, kOtherMeet, "800米", "分:秒.毫秒", "!90:00.00;1;_"},
};

// Inserts every kEvents row, then one GameUnit mark for event 11 of kMeet. The mark "10.12" has
// two decimals, so a later switch to tenths can be checked for leaving stored results untouched.
void insertEvents(Db& db)
{
    for (const Event& e : kEvents)
        db.exec(QStringLiteral("INSERT INTO GameItems (GameItemsID, GameID, PlayItem, RecordUnit, "
                               "MaskString) VALUES (?, ?, ?, ?, ?)"),
                {e.id, e.gameId, QString::fromUtf8(e.playItem), QString::fromUtf8(e.unit),
                 QString::fromUtf8(e.mask)});
    db.exec(QStringLiteral("INSERT INTO GameUnit (GameUnitID, GameID, ItemID, Record) "
                           "VALUES (?, ?, ?, ?)"),
            {101, kMeet, 11, QStringLiteral("10.12")});
}

// Reads the current MaskString of one GameItems row, selected by its id.
QString maskOf(Db& db, int eventId)
{
    return db.scalar(QStringLiteral("SELECT MaskString FROM GameItems WHERE GameItemsID=?"),
                     {eventId})
        .toString();
}

} // namespace

class TstTimingPrecision : public QObject {
    Q_OBJECT

private slots:
    void timeMasks_data();
    void timeMasks();
    void tenthsForOneMeet();
    void backToHundredths();
};

// For time units, the tenths mask differs from the hundredths mask only by one fewer fractional
// digit, e.g. "!90.00;1;_" becomes "!90.0;1;_". Distance and score units expect an empty string
// under both precisions.
void TstTimingPrecision::timeMasks_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("tenths");
    QTest::addColumn<QString>("hundredths");
    QTest::newRow("seconds") << "秒.毫秒" << "!90.0;1;_" << "!90.00;1;_";
    QTest::newRow("minutes") << "分:秒.毫秒" << "!90:00.0;1;_" << "!90:00.00;1;_";
    QTest::newRow("hours") << "小时:分:秒.毫秒" << "!90:00:00.0;1;_" << "!90:00:00.00;1;_";
    QTest::newRow("metres do not depend on timing") << "米" << "" << "";
    QTest::newRow("scores do not depend on timing") << "(分数)" << "" << "";
}

// QTEST compares against the named column of the current data row, so only unit has to be fetched.
void TstTimingPrecision::timeMasks()
{
    QFETCH(QString, unit);
    QTEST(timeMask(unit, TimingPrecision::HandTenths), "tenths");
    QTEST(timeMask(unit, TimingPrecision::ElectronicHundredths), "hundredths");
}

void TstTimingPrecision::tenthsForOneMeet()
{
    auto db = test::freshDb();
    insertEvents(*db);

    // The returned confirmation text is compared verbatim, so any change to its wording fails this
    // test.
    QCOMPARE(setTimingPrecision(*db, kMeet, TimingPrecision::HandTenths),
             QStringLiteral("已经设置成为手动十分一秒形式,比赛成绩输入的时候会格式化!"));

    QCOMPARE(maskOf(*db, 11), QStringLiteral("!90.0;1;_"));
    QCOMPARE(maskOf(*db, 12), QStringLiteral("!90:00.0;1;_"));
    QCOMPARE(maskOf(*db, 13), QStringLiteral("!90:00:00.0;1;_"));
    // Distances, scores and the other meet keep their masks.
    QCOMPARE(maskOf(*db, 14), QStringLiteral("!90.00;1;_"));
    QCOMPARE(maskOf(*db, 15), QStringLiteral("!9999.00;1;_"));
    QCOMPARE(maskOf(*db, 21), QStringLiteral("!90.00;1;_"));
    QCOMPARE(maskOf(*db, 22), QStringLiteral("!90:00.00;1;_"));
    // Marks already typed keep their form.
    QCOMPARE(db->scalar(QStringLiteral("SELECT Record FROM GameUnit WHERE GameUnitID=?"), {101})
                 .toString(),
             QStringLiteral("10.12"));
}

// The switch to tenths comes first so that the later switch has something to undo; the loop then
// checks every row, including the ones that were never changed, against its seed mask.
void TstTimingPrecision::backToHundredths()
{
    auto db = test::freshDb();
    insertEvents(*db);
    setTimingPrecision(*db, kMeet, TimingPrecision::HandTenths);

    QCOMPARE(setTimingPrecision(*db, kMeet, TimingPrecision::ElectronicHundredths),
             QStringLiteral("已经设置成为电计百分一秒形式,比赛成绩输入的时候会格式化!"));

    for (const Event& e : kEvents)
        QCOMPARE(maskOf(*db, e.id), QString::fromUtf8(e.mask));
}

VELMORA_DB_TEST_MAIN(TstTimingPrecision)
#include "tst_timing_precision.moc"
