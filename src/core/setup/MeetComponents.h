#pragma once

#include "core/records/RecordSource.h"

#include <QList>
#include <QString>

namespace velmora {

class Db;

// What a component row of a combined meet event carries besides its name,
// unit and order.
struct ComponentValues {
    QString kind;     // "径赛" or "田赛", from the scoring standard
    int playItemKey = 0; // the scoring standard's index
    QString maskString;
    QString defaultValue;
};

// The components pane: the name must be one of the 27 scoring standards
// (kind and key follow it) and the unit one of the three component units
// (mask and template follow it); anything else raises velmora::Error and
// nothing is to be written.
ComponentValues paneComponentValues(const QString& name, const QString& recordUnit);

// The standalone components window: mask and template of one of the five
// meet-event units; an unknown unit raises velmora::Error.
struct UnitMask {
    QString maskString;
    QString defaultValue;
};
UnitMask meetEventUnitMask(const QString& recordUnit);

// The rule a component is saved by. Standard (the events window's pane):
// one of the scoring standards with a component unit; kind, standard key and
// order are written too. FreeName (the standalone components window): any
// name with a meet-event unit; kind, standard key and order are left as
// they are, empty on a new component.
enum class ComponentRule { Standard, FreeName };

// A component as a window hands it over for saving.
struct MeetComponentDraft {
    int id = 0; // 0: a new component
    int gameItemsId = 0;
    ComponentRule rule = ComponentRule::Standard;
    QString playItem;
    QString recordUnit;
    QString orderIndex; // as chosen, blank for none; the standard rule only
};

// Saves the component in one transaction and returns its key: a new one
// gets its key (mark 'G'); every save puts it in the draft's event and
// writes its name, unit, the unit's mask and template, and what its rule
// adds. Refuses a blank name with the required-fields message, a name or
// unit its rule does not take, an event that does not exist and an edited
// component that is gone; nothing is written then.
int saveMeetComponent(Db& db, const MeetComponentDraft& draft);

// The components of a combined meet event, saved into GameAlmightinessItems
// keyed by counter 'G': by key, or by their order first.
enum class ComponentOrder { ByKey, ByOrderIndex };
RecordSource meetComponentsSource(int gameItemsId, ComponentOrder order);

// Copies the dictionary event's component definitions into the meet event,
// each with a new key; returns the new keys. Runs in the caller's
// transaction when there is one.
QList<int> copyDictionaryComponents(Db& db, int setItemsId, int gameItemsId);
// Copies one meet event's components to another, each with a new key.
QList<int> copyEventComponents(Db& db, int fromGameItemsId, int toGameItemsId);

} // namespace velmora
