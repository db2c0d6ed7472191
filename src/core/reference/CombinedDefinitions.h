#pragma once

#include "core/marks/RecordUnits.h"
#include "core/records/RecordSet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora {

class Db;
class Prompter;

// The components of a combined dictionary event (SetAlmightinessItems), as
// the components window lists and edits them.
RecordSource combinedComponentsSource(int setItemsId);
QStringList componentUnitNames();   // "米", "秒.毫秒", "分:秒.毫秒"
QStringList componentOrderNumbers(); // "1" to "10"

// A component as the components window hands it over for saving. A new
// draft is where a new component starts: unit "米", order 1.
struct CombinedComponentDraft {
    int id = 0; // 0: a new component
    int setItemsId = 0; // the combined dictionary event
    QString playItem;
    QString recordUnit = unit::Metres.toString();
    int orderIndex = 1;
    int standard = 0; // PlayItemKey: the scoring standard's index
};

// A new component's values in the record set's appended row.
void setNewComponentDefaults(RecordSet& set);

// Asks for the scoring standard of a component whose name is none of the 27;
// none when the operator cancels.
using StandardChooser = std::function<std::optional<int>()>;

inline const QString kNonStandardComponentMessage =
    QStringLiteral("非标准田径全能项目，请选择使用标准的项目来作为评分标准。");

// The scoring standard of a component named name: the standard of exactly
// that name, without asking; for any other name the message above is shown
// and chooseStandard asked. None when the operator cancels the choice.
std::optional<int> componentStandard(const QString& name, Prompter& prompter,
                                     const StandardChooser& chooseStandard);

// Saves the component in one transaction and returns its key; a new one
// gets its key from counter 'C'. Writes Kind from the standard and
// MaskString and DefaultValue from the unit. Refuses, writing nothing, a
// blank name (the required-fields message), an unknown standard, a combined
// event that is gone and an edit of a component that is gone.
int saveCombinedComponent(Db& db, const CombinedComponentDraft& draft);
// A new component under a key the caller allocated, checked and written as
// saveCombinedComponent writes it; no transaction of its own.
void insertCombinedComponent(Db& db, int key, const CombinedComponentDraft& draft);

} // namespace velmora
