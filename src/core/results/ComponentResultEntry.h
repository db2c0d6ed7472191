#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class Db;

// What an official changes on one combined-event component result
// (GameUnitAlmightiness); a field left unset keeps what is stored.
struct ComponentResultDraft {
    int componentId = 0;         // GameUnitAlmightinessID
    std::optional<QString> mark; // as typed; stored in the component's own mask form
    std::optional<bool> abandon; // "弃权"
    std::optional<bool> fault;   // "犯规"
    // What the components grid also lets the operator correct by hand.
    std::optional<QString> runGroup;
    std::optional<QString> runWay;
    std::optional<QString> place; // StortNO
    std::optional<double> points; // GetPay
};

// Saves the drafts of one combined event's component results in one
// transaction: nothing is written when one is refused. A mark is stored in
// the component's own mask form (Mask::storeTyped); a mark that does not
// fit, "弃权" together with "犯规", a result that is gone or belongs to
// another event is refused naming the athlete, the component and what was
// typed. Component places, points and the totals stay as they are: ranking,
// scoring and the totals are run again after marks change. Refuses an
// unknown event.
void saveComponentResults(Db& db, int eventId, const QList<ComponentResultDraft>& drafts);

// The key of the entry's result in the named component of its combined
// event; refused when there is none (the components not generated yet).
int componentResultOf(Db& db, int entryId, const QString& component);

} // namespace velmora
