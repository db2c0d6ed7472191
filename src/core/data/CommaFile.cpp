/*
 * Reads comma-separated import files and splits their text into records. readCommaFile loads the
 * bytes, drops a leading UTF-8 byte-order mark, and chooses UTF-8 or GBK, using the header line as
 * proof. It returns text with a notice, or throws an error that says where the UTF-8 breaks.
 * commaLines checks the header and each line's field count. importCommaFile joins the two and adds
 * the GBK notice to any error the import throws.
 */
#include "core/data/CommaFile.h"

#include "core/Error.h"
#include "core/data/TextEncoding.h"

#include <QFile>

namespace velmora {

namespace {

QStringList fieldsOf(const QString& line)
{
    QStringList fields = line.split(u',');
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

bool headerIs(const QString& text, const QStringList& columns)
{
    // Only the first line counts, and its fields are trimmed, so " a , b " matches columns a and
    // b.
    return fieldsOf(text.section(u'\n', 0, 0)) == columns;
}

struct CommaFileText {
    QString text;
    QString notice;
};

// "第N行第M列的字节 E9 74 不是UTF-8文字", the column counted in characters.
QString notUtf8At(const QByteArray& bytes, qsizetype at)
{
    // Searching back from at-1 finds the newline before the bad byte; on the first line the -1
    // result plus one gives 0.
    const qsizetype lineStart = at == 0 ? 0 : bytes.lastIndexOf('\n', at - 1) + 1;
    const int line = int(bytes.left(lineStart).count('\n')) + 1;
    int column = 1;
    // Counts every byte that is not a continuation byte (10xxxxxx), so a multi-byte character
    // counts once: one three-byte character and one ASCII byte before the bad byte put it in
    // column 3.
    for (qsizetype i = lineStart; i < at; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            ++column;
    return QStringLiteral("第%1行第%2列的字节 %3 不是UTF-8文字")
        .arg(line)
        .arg(column)
        .arg(QString::fromLatin1(bytes.mid(at, 2).toHex(' ').toUpper()));
}

CommaFileText readCommaFile(const QString& path, const QStringList& columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件“%1”：%2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const Utf8Scan utf8 = scanUtf8(bytes);
    if (utf8.firstInvalid < 0)
        return {QString::fromUtf8(bytes), {}};
    // Text meant as UTF-8 with a stray byte holds far more good UTF-8
    // characters than bad bytes; GBK text read as UTF-8 is bad throughout.
    const std::optional<QString> gbk = utf8.invalid > utf8.multiByte ? wholeGbk(bytes) : std::nullopt;
    // GBK is accepted only when its decoded header equals the expected columns; wholeGbk may give
    // nothing.
    if (gbk && headerIs(*gbk, columns))
        return {*gbk, QStringLiteral("文件不是UTF-8编码，已按GBK编码读取。")};
    const QString where = notUtf8At(bytes, utf8.firstInvalid);
    const qsizetype headerEnd = bytes.indexOf('\n');
    const QByteArray header = bytes.left(headerEnd < 0 ? bytes.size() : headerEnd);
    // When the header alone is valid UTF-8 and correct, the bad byte lies in the body and only its
    // place is reported; otherwise neither encoding produced the header.
    if (scanUtf8(header).firstInvalid < 0 && headerIs(QString::fromUtf8(header), columns))
        throw Error(where + QStringLiteral("。请把文件另存为UTF-8编码后再导入。"));
    throw Error(atLine(1, QStringLiteral("标题行应为“%1”，按UTF-8编码和GBK编码读出的都不是（%2）。"
                                         "请把文件另存为UTF-8编码后再导入。")
                              .arg(columns.join(u','), where)));
}

} // namespace

QList<CommaLine> commaLines(const QString& text, const QStringList& columns)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QStringList lines = body.split(u'\n');
    if (fieldsOf(lines.first()) != columns)
        throw Error(atLine(1, QStringLiteral("标题行应为“%1”").arg(columns.join(u','))));
    QList<CommaLine> records;
    for (int i = 1; i < lines.size(); ++i) {
        // Trimming drops the '\r' of CRLF lines as well as surrounding spaces.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = fieldsOf(line);
        if (fields.size() != columns.size())
            throw Error(atLine(i + 1, QStringLiteral("应有%1列，实际有%2列").arg(columns.size()).arg(fields.size())));
        records << CommaLine{i + 1, fields};
    }
    return records;
}

QString atLine(int line, const QString& message)
{
    return QStringLiteral("第%1行：%2").arg(line).arg(message);
}

FileImport importCommaFile(const QString& path, const QStringList& columns,
                           const std::function<int(const QString& text)>& import)
{
    const CommaFileText file = readCommaFile(path, columns);
    try {
        return {import(file.text), file.notice};
    } catch (const Error& e) {
        // Text read as UTF-8 keeps the import's error exactly as thrown.
        if (file.notice.isEmpty())
            throw;
        throw Error(e.message() + QLatin1Char('\n') + file.notice, e.caption(), e.detail());
    }
}

} // namespace velmora
