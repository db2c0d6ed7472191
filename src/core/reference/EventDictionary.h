#pragma once

#include "core/marks/Direction.h"
#include "core/records/RecordSet.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Db;

// The event dictionary (SetItems): events with their record unit and
// standing record. The dictionary window lists it through a record set on
// dictionarySql(); these are its rules (its save and delete are in
// DictionaryCommands.h).

QString dictionarySql();       // "SELECT * FROM SetItems"
// The dictionary window: that list, saved into SetItems keyed by counter 'A'.
RecordSource dictionarySource();
// Every dictionary event by key, as the command line lists them.
ListQuery dictionaryList();
QStringList dictionaryKinds(); // "径赛", "田赛", "游泳"
QStringList dictionarySexes(); // "男子", "女子", "混合"
QStringList dictionaryUnitNames();

// What a change of the record unit does to the window's fields.
struct DictionaryUnitChange {
    QString mask;                          // the standing record's input mask
    std::optional<QString> standingRecord; // a new row's initial standing record
    std::optional<Direction> direction;    // the sort buttons, while a row is changed
};

// The unit's mask; its placeholder record for a row being inserted; its
// direction for a row being inserted or edited. None for an unknown unit.
std::optional<DictionaryUnitChange> dictionaryUnitChange(const QString& unit,
                                                         RecordSet::State state);

// A new row's values in the record set's appended row: the category and sex
// still shown from the row the operator came from, and the rest as
// newDictionaryEvent starts an event in "米". Returns what the unit fixes.
DictionaryUnitChange setNewDictionaryEventDefaults(RecordSet& set, const QString& shownKind,
                                                   const QString& shownSex);

// The mask of the standing record while the current row is edited: the
// row's own stored mask, or its unit's when none is stored.
QString dictionaryEditMask(const RecordSet& set);

// The standing record of a dictionary event (SetItems.NewRecord); empty when
// there is no such event.
QString standingRecord(Db& db, int setItemsId);

// The SetItemsID whose components are defined next, when the current row is
// a combined event; none otherwise.
std::optional<int> combinedEventToDefine(const RecordSet& set);

// --- Selection of one dictionary event ---

// Values of the selection window's drop-downs, each after an empty entry
// meaning all.
struct DictionaryFilterLists {
    QStringList kinds;
    QStringList sexes;
    QStringList ageGroups;
};
DictionaryFilterLists dictionaryFilterLists(Db& db);

// The local filter of the selection list: every row, then for each chosen
// text a term keeping the rows whose value begins with it.
LocalFilter dictionarySelectionFilter(const QString& kind, const QString& ageGroup, const QString& sex);

} // namespace velmora
