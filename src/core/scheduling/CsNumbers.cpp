/*
 * Imports the CS numbers table from comma text. Every line is first validated into a CsNumber,
 * with a set catching repeated numbers, and only when all lines pass is CS emptied and refilled in
 * one transaction. importCsNumbersFile applies the same parsing to a file's text.
 */
#include "core/scheduling/CsNumbers.h"

#include "core/Error.h"
#include "core/data/BulkInsert.h"
#include "core/data/CommaFile.h"
#include "core/data/Db.h"

#include <QSet>

namespace velmora {

namespace {

// The width of CS.准考证.
constexpr int kNumberWidth = 50;

struct CsNumber {
    QString number;
    int sequence = 0;
};

// seen is shared across all lines, so a repeat is caught at its second occurrence; a number enters
// seen only after its sequence also parses.
CsNumber csNumber(const QStringList& fields, QSet<QString>& seen)
{
    const QString& number = fields[0];
    if (number.isEmpty())
        throw Error(QStringLiteral("准考证不能为空"));
    if (number.size() > kNumberWidth)
        throw Error(QStringLiteral("准考证“%1”超过%2个字符").arg(number).arg(kNumberWidth));
    if (seen.contains(number))
        throw Error(QStringLiteral("准考证“%1”重复了").arg(number));
    bool whole = false;
    // toInt fails on text such as "3.5" or an empty field, which refuses the line.
    const int sequence = fields[1].toInt(&whole);
    if (!whole)
        throw Error(QStringLiteral("序号“%1”不是整数").arg(fields[1]));
    seen.insert(number);
    return {number, sequence};
}

} // namespace

QStringList csNumberColumns()
{
    return {QStringLiteral("准考证"), QStringLiteral("序号")};
}

int importCsNumbers(Db& db, const QString& text)
{
    QList<CsNumber> numbers;
    QSet<QString> seen;
    for (const CommaLine& record : commaLines(text, csNumberColumns())) {
        try {
            numbers << csNumber(record.fields, seen);
        } catch (const Error& e) {
            // Rewraps the message with the record's line number so the refusal names the offending
            // line.
            throw Error(atLine(record.line, e.message()));
        }
    }
    if (numbers.isEmpty())
        throw Error(QStringLiteral("文件里没有准考证。"));

    // All parsing is done before this point, so a bad file never reaches the DELETE.
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM CS"));
    std::vector<QVariantList> rows;
    for (const CsNumber& n : numbers)
        rows.push_back({n.number, n.sequence});
    insertRows(db, QStringLiteral("CS"), {QStringLiteral("准考证"), QStringLiteral("序号")}, std::move(rows));
    tx.commit();
    return int(numbers.size());
}

FileImport importCsNumbersFile(Db& db, const QString& path)
{
    return importCommaFile(path, csNumberColumns(), [&](const QString& text) { return importCsNumbers(db, text); });
}

} // namespace velmora
