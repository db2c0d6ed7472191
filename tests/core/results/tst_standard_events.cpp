// Events of the standard dictionary, made into meet events as the meet-events
// window makes them, rank their marks in their unit's direction.
#include "core/data/Db.h"
#include "core/database/Migrations.h"
#include "core/results/EventRanking.h"
#include "core/results/ResultsFixture.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventsCreate.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace velmora;

// Checks that dictionary items made into meet events by createEventsFromDictionary get places from
// rankEvent in the direction their record unit implies: larger first for distances, scores and
// combined totals, and smaller first for times. Each data row builds an initialised database and a
// ResultsFixture meet, which is set as the SessionContext's CurrentGameID. It then finds the
// SetItems row by item and sex, creates one event, enters every mark for a single unit and ranks
// the event.
class TestStandardEvents : public QObject {
    Q_OBJECT
private slots:
    void rankInTheirUnitsDirection_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("places");
        // Equal marks share a place and the next place is skipped: 7.02 twice takes 1 and 1, 6.50
        // takes 3, and 5.98 takes 4.
        QTest::newRow("distance: larger is better") << "跳远" << "男子" << QStringList{" 6.50", " 7.02", " 5.98", " 7.02"}
                                                    << QStringList{"3", "1", "4", "1"};
        QTest::newRow("seconds: smaller is better") << "100米" << "女子" << QStringList{"12.80", "13.05", "11.95"}
                                                    << QStringList{"2", "3", "1"};
        // " 4:12.00", with a one-digit minute and a leading space, still ranks ahead of
        // "04:35.20".
        QTest::newRow("minutes") << "1500米" << "男子" << QStringList{"04:35.20", " 4:12.00", "05:01.33"}
                                 << QStringList{"2", "1", "3"};
        QTest::newRow("fun event score") << "跳绳" << "女子" << QStringList{" 185.00", " 210.00", "  98.00"}
                                         << QStringList{"2", "1", "3"};
        QTest::newRow("combined total") << "十项全能" << "男子" << QStringList{"5012.00", "6120.50", "4800.00"}
                                        << QStringList{"2", "1", "3"};
    }
    void rankInTheirUnitsDirection()
    {
        QFETCH(QString, item);
        QFETCH(QString, sex);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, places);
        auto db = test::freshDb(false);
        initializeDatabase(*db);
        test::ResultsFixture f(*db);
        SessionContext session;
        session.CurrentGameID = f.meet;
        const int standard =
            db->scalar(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE PlayItem=? AND Sex=?"), {item, sex})
                .toInt();
        // A single standard id yields one event, taken with first().
        const int event = createEventsFromDictionary(*db, session, {standard},
                                                     {QStringLiteral("8"), QStringLiteral("8"), QDate(2026, 5, 4)})
                              .first();
        const int unit = f.unit(QStringLiteral("一中"));
        QList<int> entries;
        for (const QString& mark : marks)
            entries << f.entry(event, unit, {.record = mark});

        // No mark may be left unranked as a misfit.
        QVERIFY(rankEvent(*db, event).misfits.isEmpty());

        QStringList got;
        // Places are read in entry order so that they line up with the marks.
        for (const int entry : entries)
            got << f.place(entry);
        QCOMPARE(got, places);
    }
};

VELMORA_DB_TEST_MAIN(TestStandardEvents)
#include "tst_standard_events.moc"
