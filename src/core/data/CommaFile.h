#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// One record of a comma-separated file and where it stands, for messages.
struct CommaLine {
    int line = 0;
    QStringList fields;
};

// The records of a comma-separated text as the imports read it: a header
// line naming the columns, then one record a line, fields separated by
// commas (no quoting) and trimmed. A byte-order mark before the header is
// skipped, and so are blank lines and lines starting with "#". A header
// other than columns, or a record with another number of fields, refuses
// the text naming the line.
QList<CommaLine> commaLines(const QString& text, const QStringList& columns);

// "第N行：" + message.
QString atLine(int line, const QString& message);

// The text of a UTF-8 file; an unreadable file is refused.
QString readUtf8File(const QString& path);

} // namespace velmora
