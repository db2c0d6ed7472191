#pragma once

#include "core/marks/Direction.h"

#include <QDate>
#include <QString>

namespace velmora {

class Db;
class Prompter;

// A dictionary event as the dictionary window or a command hands it over for
// saving. MaskString and DefaultValue are not part of it: the unit fixes them.
struct DictionaryEventDraft {
    int id = 0; // 0: a new event
    QString kind;
    QString ageGroup;
    QString playItem;
    QString sex;
    bool isTeam = false;
    bool isCombined = false;
    QString recordUnit;
    QString newRecord; // the standing record as stored
    QString nrSchool;
    QString nrKeeper;
    QDate nrTime; // invalid when blank
    Direction direction = Direction::LargerIsBetter; // OrderType
    QString remark;
};

// A new event in the unit, as the dictionary window starts one: the unit's
// placeholder standing record and direction, neither team nor combined. An
// unknown unit gives no record and smaller-is-better.
DictionaryEventDraft newDictionaryEvent(const QString& kind, const QString& sex,
                                        const QString& unit);

// Saves the event in one transaction and returns its key; a new event gets
// its key from counter 'A'. Writes OrderType from the draft's direction and
// MaskString and DefaultValue from the unit (empty for an unknown or blank
// unit). Refuses, writing nothing, a blank event name (the required-fields
// message), a text too long for its column and an edit of an event that is
// gone.
int saveDictionaryEvent(Db& db, const DictionaryEventDraft& draft);
// A new event under a key the caller allocated (a block for many events),
// checked and written as saveDictionaryEvent writes it; no transaction of
// its own.
void insertDictionaryEvent(Db& db, int key, const DictionaryEventDraft& draft);

// Refuses an event that is gone; asks "确认删除吗?" (Yes/No) and on Yes
// deletes the event with its combined-event components, in one transaction.
// Meet events made from it stay. Returns whether it was deleted.
bool deleteDictionaryEvent(Db& db, Prompter& prompter, int setItemsId);

} // namespace velmora
