#pragma once

#include "core/records/RecordSet.h"
#include "core/records/RowWriter.h"

#include <optional>

namespace velmora {

// Takes the current row's value of field into a command's draft when the
// pending edit changes it; an unchanged field stays unset, so the command
// leaves what another workstation stored.
template <typename T>
void takeChanged(const RecordSet& set, const QString& field, std::optional<T>& into)
{
    const QVariant typed = set.field(field);
    if (!sameValue(set.storedField(field), typed))
        into = typed.value<T>();
}

} // namespace velmora
