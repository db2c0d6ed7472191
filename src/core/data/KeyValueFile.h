#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace velmora {

using KeyValues = QList<QPair<QString, QString>>;

// Settings files of "name=value" lines (UTF-8) that several windows share.
// Lines before the first "[section]" header belong to the section named
// empty. A missing file reads as empty.
QHash<QString, QString> readKeyValues(const QString& path, const QString& section = {});

// Writes the values of one section: a name already there keeps its line
// with the new value, a new one goes to the end of the section, and every
// other line of the file stays as it was. Creates the file when missing.
// Raises Error when it cannot be written.
void updateKeyValues(const QString& path, const KeyValues& values, const QString& section = {});

} // namespace velmora
