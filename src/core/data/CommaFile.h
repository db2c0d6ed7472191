#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

// What an import of a file did: how many rows it took, and what the
// operator is told about reading the file (empty when nothing).
struct FileImport {
    int count = 0;
    QString notice;
};

// Reads an import file whose header line names columns and hands its text
// to the import, which returns how many rows it took. The file is read as
// UTF-8 (a byte-order mark skipped), or, when it is wholly GBK with that
// header and mostly not UTF-8 (more bad bytes than good UTF-8 characters),
// as GBK, saying so in the notice; a refusal of a file read as GBK says so
// too, as the import's message may quote text meant otherwise. Otherwise
// the file is refused before the import runs: at the line and column where
// the UTF-8 breaks, or, when the header line is the expected one in neither
// encoding, naming both. An unreadable file is refused too.
FileImport importCommaFile(const QString& path, const QStringList& columns,
                           const std::function<int(const QString& text)>& import);

} // namespace velmora
