#pragma once

#include "core/data/ListQuery.h"

#include <QChar>
#include <QString>

namespace velmora {

// Where a record set writes its changes. An empty table makes the set
// read-only; a null mark means new rows bring their own key.
struct RecordTarget {
    QString table;
    QString keyColumn;
    QChar keyMark;
};

// What a maintained list shows and where its plain edits go.
struct RecordSource {
    ListQuery list;
    RecordTarget target;
};

} // namespace velmora
