#pragma once

// A small meet for the results tests: units, events, entries, points tables
// and standing records; marks and flags set later go through the results
// command.
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/results/ResultEntry.h"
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

    // A status flag set through the results command, as an official ticks it.
    void setFlag(int entry, const QString& flag)
    {
        ResultDraft d{.entryId = entry};
        if (flag == QLatin1String("Abandon"))
            d.abandon = true;
        else if (flag == QLatin1String("Fault"))
            d.fault = true;
        else if (flag == QLatin1String("MidOut"))
            d.midOut = true;
        else if (flag == QLatin1String("IsTest"))
            d.isTest = true;
        else
            Q_ASSERT(!"a status flag");
        saveResults(db_, eventOf(entry), {d});
    }

    // A mark typed as an official types it, through the results command.
    void setMark(int entry, const QString& typed)
    {
        saveResults(db_, eventOf(entry), {{.entryId = entry, .mark = typed}});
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
    int eventOf(int entry)
    {
        return db_.scalar(QStringLiteral("SELECT ItemID FROM GameUnit WHERE GameUnitID=?"), {entry}).toInt();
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
