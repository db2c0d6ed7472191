#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class Db;

// What an official changes on one entry; a field left unset keeps what is
// stored, so a save never writes back a value another workstation changed
// meanwhile.
struct ResultDraft {
    int entryId = 0;
    std::optional<QString> mark; // as typed ("9.85", "1:05.3", "985"); empty clears the mark
    // The status flags; an entry with one of them set is not ranked.
    std::optional<bool> abandon; // "弃权": did not start
    std::optional<bool> fault;   // "犯规"
    std::optional<bool> midOut;  // "中退": dropped out
    std::optional<bool> isTest;  // "测试": competed for a test only
    // What the results grid also lets the operator correct by hand.
    std::optional<QString> unitName;
    std::optional<QString> runGroup;
    std::optional<QString> runWay;
    std::optional<QString> place; // StortNO
    std::optional<bool> newRecord;
    std::optional<bool> playAgain;
    std::optional<double> points; // GetPay
    // With a mark: the time a photo-finish file gave, in ten-thousandths of
    // a second, where it is finer than the mark; it orders marks equal in
    // print. A mark saved without it clears the one stored.
    std::optional<qint64> exactTime;
};

// The status an entry may hold: one who did not start has no other flag,
// and a foul and dropping out exclude each other; a test run goes with a
// foul or dropping out. Returns the operator's message for a combination
// outside that, empty when it is allowed.
QString flagRefusal(bool abandon, bool fault, bool midOut, bool isTest);

// Saves the drafts of one event's entries in one transaction: nothing is
// written when one is refused. A mark is stored in the event's mask form
// (Mask::storeTyped); a mark that does not fit, a flag combination
// flagRefusal() refuses, an entry that is gone or belongs to another event
// is refused naming the entry and what was typed. A mark replaces the
// entry's exact time with the draft's (FinishTime). Places, points, the
// event's "赛完" and everything else stay as they are: ranking and the
// points award are run again after marks change. Refuses an unknown event.
void saveResults(Db& db, int eventId, const QList<ResultDraft>& drafts);

} // namespace velmora
