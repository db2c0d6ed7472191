/*
 * Decodes timing-computer text, splits it into numbered data lines and comma-separated fields, and
 * writes fields back as one line. Decoding tries UTF-8 first and falls back to GBK only when all
 * the bytes read as GBK. lynxDataLines numbers lines by their place in the file, so later error
 * messages point at real lines. lynxLine quotes fields the way lynxFields reads them.
 */
#include "core/timing/LynxText.h"

#include "core/Error.h"
#include "core/data/TextEncoding.h"

namespace velmora {

LynxText decodeLynxText(const QByteArray& raw)
{
    QByteArray bytes = raw;
    // The byte-order mark is removed before scanning, so it appears neither in the text nor in the
    // error search.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const Utf8Scan utf8 = scanUtf8(bytes);
    // A negative firstInvalid means every byte is valid UTF-8; plain ASCII files end here.
    if (utf8.firstInvalid < 0)
        return {QString::fromUtf8(bytes), QStringLiteral("UTF-8")};
    if (const std::optional<QString> gbk = wholeGbk(bytes))
        return {*gbk, QStringLiteral("GBK")};
    const int line = int(bytes.left(utf8.firstInvalid).count('\n')) + 1;
    throw Error(QStringLiteral("第%1行的字节 %2 既不是UTF-8文字也不是GBK文字，无法识别文件的编码。")
                    .arg(line)
                    .arg(QString::fromLatin1(bytes.mid(utf8.firstInvalid, 2).toHex(' ').toUpper())));
}

QList<LynxLine> lynxDataLines(const QString& text)
{
    QList<LynxLine> lines;
    // Splitting on \n and then chopping a trailing \r handles both CRLF and LF. Blank and comment
    // lines still count toward i, so numbers match the file.
    const QStringList all = text.split(u'\n');
    for (int i = 0; i < all.size(); ++i) {
        QString line = all[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        lines << LynxLine{i + 1, line};
    }
    return lines;
}

// Once a field opens with a quote, wasQuoted keeps blanks after the closing quote out of the
// field. A quote opens a field only when nothing but blanks precede it, so a quote in mid-field is
// literal. Example: ' "a,b" ,c' gives "a,b" and "c".
QStringList lynxFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.trimmed().isEmpty() && !wasQuoted) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == u',') {
            fields << (wasQuoted ? field : field.trimmed());
            field.clear();
            wasQuoted = false;
        } else if (!wasQuoted || !c.isSpace()) {
            field += c;
        }
    }
    // The last field is always added, so an empty line gives one empty field and "a," gives two
    // fields.
    fields << (wasQuoted ? field : field.trimmed());
    return fields;
}

// Example: {"Smith, J", "5"} becomes "Smith, J" in quotes followed by ,5, and a"b becomes "a""b".
QString lynxLine(const QStringList& fields)
{
    QStringList written;
    for (const QString& f : fields) {
        if (f.contains(u',') || f.contains(u'"'))
            written << u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            written << f;
    }
    return written.join(u',');
}

} // namespace velmora
