#pragma once

// A small meet for the results tests: units, events, entries, points tables
// and standing records.
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "support/MeetBuilder.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace velmora::test {

class ResultsFixture {
public:
    explicit ResultsFixture(Db& db) : db_(db), build_(db)
    {
        meet = build_.meet({.from = QDateTime(QDate(2026, 5, 4), QTime(8, 0)),
                            .to = QDateTime(QDate(2026, 5, 6), QTime(8, 0))});
    }

    int meet = 0;

    // A unit taking part in the meet.
    int unit(const QString& shortName)
    {
        return build_.unit({.name = shortName + QStringLiteral("学校"),
                            .shortName = shortName,
                            .master = shortName + QStringLiteral("领队"),
                            .contact = shortName + QStringLiteral("教练"),
                            .meet = meet});
    }

    // A dictionary event holding a standing record.
    int dictionaryEvent(const QString& standingRecord)
    {
        return build_.dictionaryEvent({.record = standingRecord});
    }

    int event(EventSpec spec = {})
    {
        spec.meet = meet;
        return build_.event(spec);
    }

    int athlete(int unit, const QString& name)
    {
        return build_.athlete({.meet = meet, .unit = unit, .name = name});
    }

    // An entry of an athlete of the unit (made for the entry), or of the unit
    // itself when player is -1.
    int entry(int event, int unit, EntrySpec spec = {}, int player = 0)
    {
        spec.id = Ids::allocate(db_, QLatin1Char('I'));
        spec.name = QStringLiteral("运动员%1").arg(spec.id);
        spec.meet = meet;
        spec.event = event;
        spec.unit = unit;
        spec.player = player == 0 ? athlete(unit, spec.name) : player;
        return build_.entry(spec);
    }

    void setFlag(int entry, const QString& flag)
    {
        static const QStringList known{QStringLiteral("Abandon"), QStringLiteral("Fault"),
                                       QStringLiteral("MidOut"), QStringLiteral("IsTest")};
        Q_ASSERT(known.contains(flag));
        db_.exec(QStringLiteral("UPDATE GameUnit SET %1=1 WHERE GameUnitID=?").arg(flag), {entry});
    }

    void setMark(int entry, const QString& record)
    {
        db_.exec(QStringLiteral("UPDATE GameUnit SET Record=? WHERE GameUnitID=?"), {record, entry});
    }

    // Points table rows: place 0 is the record bonus.
    void pointsTable(int event, const std::vector<std::pair<int, double>>& rows)
    {
        for (const auto& [place, points] : rows)
            db_.exec(QStringLiteral("INSERT INTO Pay(PayID, GameItemID, StortNO, Pay) VALUES(?,?,?,?)"),
                     {Ids::allocate(db_, QLatin1Char('H')), event, place, points});
    }

    QString text(const QString& sql, const Params& params) { return db_.scalar(sql, params).toString(); }
    QString place(int entry)
    {
        return text(QStringLiteral("SELECT StortNO FROM GameUnit WHERE GameUnitID=?"), {entry});
    }
    double points(int entry)
    {
        return db_.scalar(QStringLiteral("SELECT GetPay FROM GameUnit WHERE GameUnitID=?"), {entry})
            .toDouble();
    }
    bool brokeRecord(int entry)
    {
        return db_.scalar(QStringLiteral("SELECT NewRecord FROM GameUnit WHERE GameUnitID=?"), {entry})
            .toBool();
    }
    QString mark(int entry)
    {
        return text(QStringLiteral("SELECT Record FROM GameUnit WHERE GameUnitID=?"), {entry});
    }

private:
    Db& db_;
    MeetBuilder build_;
};

} // namespace velmora::test
