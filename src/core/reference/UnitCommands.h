#pragma once

#include <QString>

namespace velmora {

class Db;
class Prompter;

// A unit as the units window or a command hands it over for saving.
struct UnitDraft {
    int id = 0; // 0: a new unit
    QString number; // SchoolNO; a new unit given none is numbered with its key
    QString name;
    QString shortName;
    QString master;
    QString contact;
    QString phone;
    QString remark;
    QString accountNo;
    QString password; // the unit's online-entry password, kept as given
};

// Saves the unit in one transaction and returns its key; a new unit gets its
// key from counter 'D'. Refuses, writing nothing, a blank name or short name
// or an edit's blank number (the required-fields message), a number or short
// name too long for its column, and an edit of a unit that is gone.
int saveUnit(Db& db, const UnitDraft& draft);

// Deletes a unit no meet, entry or athlete uses. Refuses a unit that is
// gone (velmora::Error); shows unitDeleteRefusal's message as information
// for a unit in use, before anything is asked; then asks "确认删除吗?"
// (Yes/No). The delete checks the uses again in its transaction
// (velmora::Error when one appeared meanwhile). Returns whether the unit was
// deleted.
bool deleteUnit(Db& db, Prompter& prompter, int schoolId);

} // namespace velmora
