#include "core/spreadsheet/PrintSetup.h"

#include <QRegularExpression>

namespace velmora {

namespace {

constexpr int kMaxTabCharacters = 31;
// A column of the default width, and how many characters of that width an
// A4 page holds upright between the default margins.
constexpr double kDefaultWidth = 8.43;
constexpr double kUprightCharacters = 90;

} // namespace

QString sheetTabName(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString tab = QString(name).replace(forbidden, QStringLiteral(" ")).simplified().left(kMaxTabCharacters);
    // A tab may neither start nor end with an apostrophe.
    while (tab.startsWith(u'\'') || tab.endsWith(u'\''))
        tab = tab.startsWith(u'\'') ? tab.mid(1) : tab.chopped(1);
    return tab.isEmpty() ? QStringLiteral("Sheet1") : tab;
}

bool printsAcross(const std::map<int, double>& widths, int lastColumn)
{
    double total = 0;
    for (int column = 1; column <= lastColumn; ++column) {
        const auto found = widths.find(column);
        total += found == widths.end() ? kDefaultWidth : found->second;
    }
    return total > kUprightCharacters;
}

QString centredHeader(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("&C") + QString(text).replace(u'&', QStringLiteral("&&"));
}

QString pageNumberFooter()
{
    return QStringLiteral("&C第 &P 页 共 &N 页");
}

} // namespace velmora
