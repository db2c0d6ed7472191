#pragma once

#include "core/records/RecordSet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora {

class Prompter;

// The components of a combined dictionary event (SetAlmightinessItems), as
// the components window lists and edits them.
RecordSource combinedComponentsSource(int setItemsId);
QStringList componentUnitNames();   // "米", "秒.毫秒", "分:秒.毫秒"
QStringList componentOrderNumbers(); // "1" to "10"

// A new component: unit "米", order 1.
void setNewComponentDefaults(RecordSet& set);

// Asks for the scoring standard of a component whose name is none of the 27;
// none when the operator cancels.
using StandardChooser = std::function<std::optional<int>()>;

inline const QString kNonStandardComponentMessage =
    QStringLiteral("非标准田径全能项目，请选择使用标准的项目来作为评分标准。");

// The values a save writes beside the typed ones: the combined event's id,
// the scoring standard and its kind (a name that is none of the 27 standard
// names shows the message and asks chooseStandard), the unit's mask and
// empty mark. False, with nothing set, when the operator cancels the choice.
bool prepareComponentSave(RecordSet& set, int setItemsId, Prompter& prompter,
                          const StandardChooser& chooseStandard);

} // namespace velmora
