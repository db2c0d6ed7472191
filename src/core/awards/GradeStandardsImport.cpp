/*
 * Parses the comma text of grade standards, checks each record and replaces the matching
 * SporterClass rows in one transaction. importGradeStandards reads records through commaLines,
 * checks each one with checkStandard and refuses repeats of the same sex, event and timing, so all
 * checking ends before the database is written. After that it opens a Transaction, deletes the
 * stored rows whose keys the file carries, inserts every record with insertRows and commits last.
 * importGradeStandardsFile hands the file's text to the same routine through importCommaFile.
 */
#include "core/awards/GradeStandardsImport.h"

#include "core/Error.h"
#include "core/data/CommaFile.h"
#include "core/data/BulkInsert.h"
#include "core/data/Db.h"
#include "core/data/TextFits.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace velmora {

namespace {

// Field positions in each record, matching gradeStandardColumns: the marks run from FirstStandard
// (3) up to ColumnCount (9), six grade columns.
enum Column { Sex, PlayItem, TimeType, FirstStandard, ColumnCount = 9 };

// Digits with ":" and "." between them, as the mark masks store them.
bool isStandardMark(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]+([:.][0-9]+)*$"));
    // An empty field passes, so a grade may have no standard. "10.5" and "1:02.35" match; "1:" and
    // ".5" do not, because each separator must stand between digits.
    return text.isEmpty() || form.match(text).hasMatch();
}

// Throws an Error for the first bad field, checking in column order, and then checks every field's
// length against the SporterClass columns; the caller adds the line number.
void checkStandard(const QStringList& fields)
{
    const QStringList sexes{QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")};
    if (!sexes.contains(fields[Sex]))
        throw Error(QStringLiteral("性别只能是“男子”、“女子”或“混合”，不能是“%1”").arg(fields[Sex]));
    if (fields[PlayItem].isEmpty())
        throw Error(QStringLiteral("项目名称不能为空"));
    // The timing only has to contain one of the two words, so text around it is accepted.
    if (!fields[TimeType].contains(QStringLiteral("手计")) && !fields[TimeType].contains(QStringLiteral("电计")))
        throw Error(QStringLiteral("计时方式应含“手计”或“电计”：“%1”").arg(fields[TimeType]));
    for (int c = FirstStandard; c < ColumnCount; ++c)
        if (!isStandardMark(fields[c]))
            throw Error(QStringLiteral("%1“%2”不是成绩的格式").arg(gradeStandardColumns()[c], fields[c]));
    // The labels the grade certificates window knows the columns by.
    static const QStringList labels{QStringLiteral("性别"), QStringLiteral("项目名称"), QStringLiteral("计时方式"),
                                    QStringLiteral("国际健将"), QStringLiteral("运动健将"), QStringLiteral("一级"),
                                    QStringLiteral("二级"), QStringLiteral("三级"), QStringLiteral("少年级")};
    // Each entry pairs the database column, the value and the label the user knows it by, in
    // column order.
    QList<ColumnText> texts;
    for (int c = 0; c < ColumnCount; ++c)
        texts.append({gradeStandardColumns()[c], fields[c], labels[c]});
    requireFits(QStringLiteral("SporterClass"), texts);
}

// The standards already filed for the file's events, sexes and timings go,
// a few hundred keys a statement.
void removeReplaced(Db& db, const QList<QStringList>& standards)
{
    // Batches keep the bound values per statement bounded: 300 keys bind 900 values, three per
    // key. For 650 standards the loop deletes 300, 300 and then 50.
    constexpr qsizetype kKeysPerStatement = 300;
    for (qsizetype first = 0; first < standards.size(); first += kKeysPerStatement) {
        const qsizetype count = std::min(kKeysPerStatement, standards.size() - first);
        Params keys;
        for (qsizetype i = first; i < first + count; ++i)
            keys << standards[i][Sex] << standards[i][PlayItem] << standards[i][TimeType];
        // One "(?,?,?)" tuple per key, joined by commas, so the placeholders match the three
        // values appended for each standard.
        db.exec(QStringLiteral("DELETE FROM SporterClass WHERE (Sex, PlayItem, TimeType) IN (VALUES %1)")
                    .arg(QStringList(count, QStringLiteral("(?,?,?)")).join(u',')),
                keys);
    }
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
            // The first three fields joined by a tab form the key, so two lines for the same sex,
            // event and timing are refused, even though either alone would replace the stored
            // standard.
            const QString key = fields.mid(0, FirstStandard).join(u'\t');
            if (seen.contains(key))
                throw Error(QStringLiteral("%1%2（%3）的标准重复了").arg(fields[Sex], fields[PlayItem], fields[TimeType]));
            seen.insert(key);
            standards << fields;
        } catch (const Error& e) {
            // Re-thrown with the record's line so the message points at the place in the file.
            throw Error(atLine(record.line, e.message()));
        }
    }
    // A file holding only a header, blank lines or comments is refused rather than reported as
    // zero standards.
    if (standards.isEmpty())
        throw Error(QStringLiteral("文件里没有等级标准。"));

    Transaction tx(db);
    // The delete runs before the insert, so the new rows never sit beside the standards they
    // replace.
    removeReplaced(db, standards);
    std::vector<QVariantList> rows;
    rows.reserve(std::size_t(standards.size()));
    for (const QStringList& fields : standards) {
        QVariantList values;
        // Values go in as text, in gradeStandardColumns order, the same list insertRows gets as
        // its columns.
        for (const QString& f : fields)
            values << f;
        rows.push_back(std::move(values));
    }
    insertRows(db, QStringLiteral("SporterClass"), gradeStandardColumns(), std::move(rows));
    tx.commit();
    return int(standards.size());
}

FileImport importGradeStandardsFile(Db& db, const QString& path)
{
    return importCommaFile(path, gradeStandardColumns(), [&](const QString& text) { return importGradeStandards(db, text); });
}

} // namespace velmora
