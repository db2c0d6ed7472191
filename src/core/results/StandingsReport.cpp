/*
 * Turns ranked standing lines into a printable table report: a two-line title of meet name and
 * subtitle, six columns from rank to third places, and a closing summary of site tag and print
 * time. tableReport renders it.
 */
#include "core/results/StandingsReport.h"

#include "core/report/TableReport.h"

namespace velmora {

using namespace report;

namespace {

// Each column pairs a heading with a width; rowTexts must yield its cells in this same order.
const std::vector<TableColumn> kColumns{{QStringLiteral("名次"), 20},   {QStringLiteral("单位名称"), 70},
                                        {QStringLiteral("总得分"), 25}, {QStringLiteral("第一名"), 25},
                                        {QStringLiteral("第二名"), 25}, {QStringLiteral("第三名"), 25}};

QStringList rowTexts(const StandingLine& line)
{
    // runTotal is formatted with QString::number's default, which gives at most six significant
    // digits.
    return {QString::number(line.rank),      line.name,
            QString::number(line.runTotal),  QString::number(line.places[0]),
            QString::number(line.places[1]), QString::number(line.places[2])};
}

} // namespace

QString standingsSubtitle(const QStringList& ageGroups, StandingsSex sex)
{
    return standingsChoice(ageGroups, sex) + QStringLiteral("团体总分排名表");
}

Report standingsReport(const QString& meetName, const QString& subtitle, const std::vector<StandingLine>& lines,
                       const QString& siteTag, const QDateTime& printed)
{
    TableDocument d;
    d.title = {{meetName, Font{QStringLiteral("宋体"), 16, true}}, {subtitle, Font{QStringLiteral("宋体"), 14, false}}};
    d.columns = kColumns;
    for (const StandingLine& line : lines)
        d.rows.push_back(rowTexts(line));
    d.summary = {siteTag, QStringLiteral("打印时间：") + printed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
    return tableReport(d);
}

} // namespace velmora
