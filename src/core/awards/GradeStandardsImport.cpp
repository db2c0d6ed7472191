#include "core/awards/GradeStandardsImport.h"

#include "core/Error.h"
#include "core/data/Db.h"
#include "core/reference/DictionaryFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace velmora {

namespace {

enum Column { Sex, PlayItem, TimeType, FirstStandard, ColumnCount = 9 };

// Digits with ":" and "." between them, as the mark masks store them.
bool isStandardMark(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]+([:.][0-9]+)*$"));
    return text.isEmpty() || form.match(text).hasMatch();
}

QStringList standardFields(const QString& line)
{
    QStringList fields = line.split(u',');
    for (QString& f : fields)
        f = f.trimmed();
    if (fields.size() != ColumnCount)
        throw Error(QStringLiteral("应有%1列，实际有%2列").arg(int(ColumnCount)).arg(fields.size()));
    const QStringList sexes{QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")};
    if (!sexes.contains(fields[Sex]))
        throw Error(QStringLiteral("性别只能是“男子”、“女子”或“混合”，不能是“%1”").arg(fields[Sex]));
    if (fields[PlayItem].isEmpty())
        throw Error(QStringLiteral("项目名称不能为空"));
    if (!fields[TimeType].contains(QStringLiteral("手计")) && !fields[TimeType].contains(QStringLiteral("电计")))
        throw Error(QStringLiteral("计时方式应含“手计”或“电计”：“%1”").arg(fields[TimeType]));
    for (int c = FirstStandard; c < ColumnCount; ++c)
        if (!isStandardMark(fields[c]))
            throw Error(QStringLiteral("%1“%2”不是成绩的格式").arg(gradeStandardColumns()[c], fields[c]));
    return fields;
}

} // namespace

QStringList gradeStandardColumns()
{
    return {QStringLiteral("Sex"), QStringLiteral("PlayItem"), QStringLiteral("TimeType"),
            QStringLiteral("IntExSporter"), QStringLiteral("ExSporter"), QStringLiteral("C1"),
            QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("CY")};
}

int importGradeStandards(Db& db, const QString& text)
{
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QStringList lines = body.split(u'\n');
    QStringList header = lines.first().split(u',');
    for (QString& h : header)
        h = h.trimmed();
    if (header != gradeStandardColumns())
        throw Error(atLine(1, QStringLiteral("标题行应为“%1”").arg(gradeStandardColumns().join(u','))));
    QList<QStringList> standards;
    QSet<QString> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            const QStringList fields = standardFields(line);
            const QString key = fields.mid(0, FirstStandard).join(u'\t');
            if (seen.contains(key))
                throw Error(QStringLiteral("%1%2（%3）的标准重复了").arg(fields[Sex], fields[PlayItem], fields[TimeType]));
            seen.insert(key);
            standards << fields;
        } catch (const Error& e) {
            throw Error(atLine(i + 1, e.message()));
        }
    }
    if (standards.isEmpty())
        throw Error(QStringLiteral("文件里没有等级标准。"));

    Transaction tx(db);
    for (const QStringList& fields : standards) {
        db.exec(QStringLiteral("DELETE FROM SporterClass WHERE Sex=? AND PlayItem=? AND TimeType=?"),
                {fields[Sex], fields[PlayItem], fields[TimeType]});
        Params values;
        for (const QString& f : fields)
            values << f;
        db.exec(QStringLiteral("INSERT INTO SporterClass(%1) VALUES(?,?,?,?,?,?,?,?,?)")
                    .arg(gradeStandardColumns().join(u',')),
                values);
    }
    tx.commit();
    return int(standards.size());
}

int importGradeStandardsFile(Db& db, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取文件“%1”：%2").arg(path, file.errorString()));
    return importGradeStandards(db, QString::fromUtf8(file.readAll()));
}

} // namespace velmora
