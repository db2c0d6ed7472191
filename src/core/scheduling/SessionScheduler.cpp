/*
 * Holds the scheduling dialog's state for one session and writes the appends. The constructor
 * reads the session and follows its last event. choosePrevious, chooseCurrent, setStartTime and
 * setMinutesPerHeat shape what planned() returns, and append writes it under the session lock.
 * followsLast_ is set by followLastEvent and append and cleared by choosePrevious and
 * setStartTime. It decides whether append re-reads the session before laying out times, so
 * successive appends chain one after another.
 */
#include "core/scheduling/SessionScheduler.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/scheduling/SceneHeatMinutes.h"
#include "core/scheduling/Sessions.h"
#include "core/setup/MeetEvent.h"

#include <algorithm>

namespace velmora {

namespace {

QString eventLabel(const Row& row)
{
    return row.text(QStringLiteral("AgeGroup")) + row.text(QStringLiteral("Sex"))
        + row.text(QStringLiteral("PlayItem"));
}

QString alreadyScheduled()
{
    return QStringLiteral("该比赛项目已经安排在场次中，请先从原场次中删除。");
}

void requireUnscheduled(Db& db, int itemId)
{
    // Looks in every session, not just this one.
    if (db.exists(QStringLiteral("SELECT ItemID FROM SceneItems WHERE ItemID=?"), {itemId}))
        throw Error(alreadyScheduled());
}

} // namespace

SessionScheduler::SessionScheduler(Db& db, int sceneId) : db_(db), sceneId_(sceneId)
{
    followLastEvent();
}

void SessionScheduler::followLastEvent()
{
    sessionStart_ = loadSession(db_, sceneId_).runTime;
    startAt(sessionStart_);
    readSessionEvents();
    // The last event read is the one with the latest planned end. choosePrevious clears
    // followsLast_, so the flag has to be set after this call.
    choosePrevious(sessionEvents_.empty() ? std::nullopt
                                          : std::optional<int>(sessionEvents_.back().itemId));
    followsLast_ = true;
}

// Events without a planned end come first on both backends.
void SessionScheduler::readSessionEvents()
{
    const Rows rows = db_.query(
        QStringLiteral("SELECT SceneItems.ItemID, VGameItems.AgeGroup, VGameItems.Sex, "
                       "VGameItems.PlayItem FROM SceneItems "
                       "INNER JOIN VGameItems ON SceneItems.ItemID = VGameItems.GameItemsID "
                       "INNER JOIN Game ON VGameItems.GameID = Game.GameID "
                       "WHERE SceneItems.SceneID=? "
                       "ORDER BY CASE WHEN SceneItems.OverTime IS NULL THEN 0 ELSE 1 END, "
                       "SceneItems.OverTime, SceneItems.BeginTime, SceneItems.ItemID"),
        {sceneId_});
    sessionEvents_.clear();
    for (const Row& r : rows)
        sessionEvents_.push_back({r.toInt(QStringLiteral("ItemID")), eventLabel(r)});
}

// An unreadable time leaves the current start as it was.
void SessionScheduler::startAt(const QDateTime& when)
{
    if (!when.isValid())
        return;
    startDay_ = when.date();
    // Seconds are dropped, leaving only the hour and minute.
    startTime_ = QTime(when.time().hour(), when.time().minute());
}

void SessionScheduler::choosePrevious(std::optional<int> itemId)
{
    followsLast_ = false;
    if (!itemId) {
        // With no previous event, its end is the session's start, so the next start is the
        // session's start.
        previous_ = {std::nullopt, {}, sessionStart_, {}};
        startAt(sessionStart_);
        return;
    }
    const Row times = db_.first(QStringLiteral("SELECT BeginTime, OverTime FROM SceneItems "
                                               "WHERE SceneID=? AND ItemID=?"),
                                {sceneId_, *itemId});
    previous_ = {itemId, times.dateTime(QStringLiteral("BeginTime")),
                 times.dateTime(QStringLiteral("OverTime")), eventCounts(db_, *itemId)};
    // An invalid end leaves the current start unchanged, as startAt does for any unreadable time.
    startAt(previous_.end);
}

void SessionScheduler::chooseCurrent(int itemId)
{
    const MeetEvent chosen = loadMeetEvent(db_, itemId);
    CurrentEvent event{itemId, chosen.kind, chosen.playItem, chosen.title(), eventCounts(db_, itemId)};
    // Field events get 0 groups, so their planned end equals their start.
    if (countsNoGroups(event.kind))
        event.counts.groups = 0;
    // shownName_ starts empty, so the first choice always presets the minutes. Choosing another
    // event with the same name keeps the operator's minutes.
    if (shownName_ != event.playItem)
        minutesPerHeat_ = heatMinutesFor(event.playItem);
    shownName_ = event.playItem;
    current_ = std::move(event);
}

void SessionScheduler::clearCurrent()
{
    current_.reset();
}

void SessionScheduler::setStartTime(const QTime& time)
{
    if (!time.isValid())
        return;
    startTime_ = QTime(time.hour(), time.minute());
    followsLast_ = false;
}

void SessionScheduler::setMinutesPerHeat(int minutes)
{
    // 0 or a negative value becomes 1.
    minutesPerHeat_ = std::max(1, minutes);
}

PlannedTimes SessionScheduler::planned() const
{
    if (!startDay_.isValid() || !startTime_.isValid())
        return {};
    const QDateTime start(startDay_, startTime_);
    const int groups = current_ ? current_->counts.groups : 0;
    // Start 09:00 with 4 groups at 3 minutes gives an end of 09:12.
    return {start, start.addSecs(qint64(groups) * minutesPerHeat_ * 60)};
}

PlannedTimes SessionScheduler::append()
{
    if (!current_)
        throw Error(QStringLiteral("请选择要安排的比赛项目。"));

    Transaction tx(db_);
    // Appends to one session wait for each other from here on.
    lockSession(db_, sceneId_);
    requireUnscheduled(db_, current_->itemId);
    // Another workstation may have appended since the session was read.
    if (followsLast_)
        followLastEvent();
    const PlannedTimes times = planned();
    if (!times.start.isValid())
        throw Error(QStringLiteral("本场次还没有开始时间，请先在场次设置中填写开始时间。"));
    // The unique index settles a race with another session's append.
    if (db_.exec(QStringLiteral("INSERT INTO SceneItems(SceneID, ItemID, BeginTime, OverTime) "
                                "VALUES(?,?,?,?) ON CONFLICT DO NOTHING"),
                 {sceneId_, current_->itemId, times.start, times.end})
        == 0)
        throw Error(alreadyScheduled());
    db_.exec(QStringLiteral("UPDATE GameItems SET RunDate=? WHERE GameItemsID=?"),
             {times.start, current_->itemId});
    tx.commit();

    // The in-memory list and the previous event change only after the commit has returned.
    sessionEvents_.push_back({current_->itemId, current_->label});
    previous_ = {current_->itemId, times.start, times.end, current_->counts};
    startAt(times.end);
    current_.reset();
    // The next append again follows the last event unless the operator picks a previous event or a
    // start.
    followsLast_ = true;
    return times;
}

PlannedTimes appendAfterLast(Db& db, int sceneId, int itemId, std::optional<int> minutesPerHeat)
{
    SessionScheduler scheduler(db, sceneId);
    scheduler.chooseCurrent(itemId);
    // The override is applied after chooseCurrent's preset, so it wins.
    if (minutesPerHeat)
        scheduler.setMinutesPerHeat(*minutesPerHeat);
    return scheduler.append();
}

} // namespace velmora
