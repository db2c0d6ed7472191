#pragma once

#include "core/data/ListQuery.h"
#include "core/data/RecordTarget.h"

namespace velmora {

// What a maintained list shows and where its plain edits go.
struct RecordSource {
    ListQuery list;
    RecordTarget target;
};

} // namespace velmora
