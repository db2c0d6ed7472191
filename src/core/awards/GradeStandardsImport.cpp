#include "core/awards/GradeStandardsImport.h"

#include "core/Error.h"
#include "core/data/CommaFile.h"
#include "core/data/Db.h"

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

void checkStandard(const QStringList& fields)
{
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
    QList<QStringList> standards;
    QSet<QString> seen;
    for (const CommaLine& record : commaLines(text, gradeStandardColumns())) {
        const QStringList& fields = record.fields;
        try {
            checkStandard(fields);
            const QString key = fields.mid(0, FirstStandard).join(u'\t');
            if (seen.contains(key))
                throw Error(QStringLiteral("%1%2（%3）的标准重复了").arg(fields[Sex], fields[PlayItem], fields[TimeType]));
            seen.insert(key);
            standards << fields;
        } catch (const Error& e) {
            throw Error(atLine(record.line, e.message()));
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

FileImport importGradeStandardsFile(Db& db, const QString& path)
{
    return importCommaFile(path, gradeStandardColumns(), [&](const QString& text) { return importGradeStandards(db, text); });
}

} // namespace velmora
