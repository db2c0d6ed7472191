#include "core/data/CommaFile.h"

#include "core/Error.h"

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

QString readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件“%1”：%2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace velmora
