#pragma once

#include <QChar>
#include <QString>

namespace velmora {

// A table whose rows carry one numeric key: where a record set or a command
// writes. An empty table makes a record set read-only; a null mark means
// new rows bring their own key.
struct RecordTarget {
    QString table;
    QString keyColumn;
    QChar keyMark;
};

} // namespace velmora
