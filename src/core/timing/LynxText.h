#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

// The text of a file from the timing computer and the encoding it was read
// in: UTF-8 (a byte-order mark skipped), or GBK where the bytes are not
// UTF-8 but are wholly GBK (what Chinese Windows writes). Throws Error
// naming the line of the first byte that is neither.
struct LynxText {
    QString text;
    QString encoding; // "UTF-8" or "GBK"
};
LynxText decodeLynxText(const QByteArray& bytes);

// The lines of the text that hold data: line ends of either kind, blank
// lines and lines starting with ";" (comments) left out, each with its
// number in the file.
struct LynxLine {
    int number = 0;
    QString text;
};
QList<LynxLine> lynxDataLines(const QString& text);

// The fields of one line: separated by commas, a field in double quotes may
// hold commas, and two double quotes inside it stand for one. Fields are
// trimmed outside their quotes.
QStringList lynxFields(const QString& line);

// One line as the timing system reads it: the fields joined by commas, one
// holding a comma or a double quote put in quotes.
QString lynxLine(const QStringList& fields);

} // namespace velmora
