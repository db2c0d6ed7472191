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

// The text of an import file and what the operator is told about reading
// it (empty when nothing).
struct CommaFileText {
    QString text;
    QString notice;
};

// Reads an import file whose header line names columns: UTF-8 (a
// byte-order mark skipped), or, when it is wholly GBK with that header and
// mostly not UTF-8 (more bad bytes than good UTF-8 characters), GBK, saying
// so in the notice. Otherwise it is refused: at the
// line and column where the UTF-8 breaks, or, when the header line matches
// in neither encoding, naming the encodings tried. An unreadable file is
// refused too.
CommaFileText readCommaFile(const QString& path, const QStringList& columns);

// What an import of a file did: how many rows it took, and the notice of
// reading it.
struct FileImport {
    int count = 0;
    QString notice;
};

// Reads the file with readCommaFile and hands its text to the import, which
// returns how many rows it took. A refusal of a file read as GBK says so, as
// the import's message may quote text that was meant otherwise.
FileImport importCommaFile(const QString& path, const QStringList& columns,
                           const std::function<int(const QString& text)>& import);

} // namespace velmora
