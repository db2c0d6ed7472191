/*
 * Lays out check-in cards as a landscape report with four columns on the page. Each card is one
 * Detail band of fixed height, made of a frame, positioned text items and a grid's rules.
 * checkInCardReport builds a band for each CheckInCard with the shared title. blankCardReport
 * reuses it with eight default cards.
 */
#include "core/documents/CheckInCardReport.h"

#include "core/documents/CardTexts.h"
#include "core/documents/TeamNames.h"
#include "core/report/RuledGrid.h"

namespace velmora {

using namespace report;

namespace {

constexpr int kCardsAcross = 4;
// Used only for the blank sheet: twice kCardsAcross cards.
constexpr int kCardsPerSheet = 8;
constexpr double kColumnGap = 5;
constexpr double kCardWidth = 68.75; // (297 - 2 × 3.5 - 3 × 5) / 4
constexpr double kCardHeight = 90;
constexpr double kLabelPoints = 10.5;
constexpr double kValuePoints = 11;
constexpr double kTablePoints = 9;

const Font kLabel{QStringLiteral("宋体"), kLabelPoints, false};
const Font kValue{QStringLiteral("宋体"), kValuePoints, true};
const Font kTable{QStringLiteral("宋体"), kTablePoints, false};

TextItem text(const QRectF& box, const QString& s, const Font& font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    return {box, s, font, align, Fit::Shrink};
}

// A caption, then its value (bold) in the rest of the card's width.
void addField(std::vector<Item>& items, double y, double height, const QString& label,
              const QString& value)
{
    // Captions start 3 from the card's left edge and are 11 wide. Values start at 14 and are 68.75
    // − 16 = 52.75 wide, so they end 2 short of the right edge.
    items.push_back(text({3, y, 11, height}, label, kLabel));
    items.push_back(text({14, y, kCardWidth - 16, height}, value, kValue));
}

// "第 heat 组   第 lane 道 bib 号" on one line.
void addPlaceLine(std::vector<Item>& items, double y, const CheckInCard& card)
{
    // The seven boxes sit edge to edge from 3 to 67, each starting where the one before it ends,
    // so widening one means shifting every box after it.
    const double h = 8;
    const Qt::Alignment centred = Qt::AlignCenter;
    items.push_back(text({3, y, 5, h}, QStringLiteral("第"), kLabel));
    items.push_back(text({8, y, 9, h}, card.heat, kValue, centred));
    items.push_back(text({17, y, 12, h}, QStringLiteral("组   第"), kLabel));
    items.push_back(text({29, y, 9, h}, card.lane, kValue, centred));
    items.push_back(text({38, y, 5, h}, QStringLiteral("道"), kLabel));
    items.push_back(text({43, y, 19, h}, card.bib, kValue, centred));
    items.push_back(text({62, y, 5, h}, QStringLiteral("号"), kLabel));
}

// Three watch times and the official result, for the heats and the final.
void addTimesTable(std::vector<Item>& items, double y)
{
    // Column 0 (12.75 wide) holds the row captions, and columns 1–4 hold the heads. Row 0 (10
    // high) holds the heads, and rows 1–2 hold the heats and the final. The grid spans x 2 to
    // 66.75 and y 61 to 88, inside the 90-high frame.
    const RuledGrid grid{{2, y}, {12.75, 13, 13, 13, 13}, {10, 8.5, 8.5}};
    const QStringList heads{QStringLiteral("表\n1"), QStringLiteral("表\n2"), QStringLiteral("表\n3"),
                            QStringLiteral("认定\n成绩")};
    for (int c = 0; c < heads.size(); ++c)
        items.push_back(text(grid.cell(c + 1, 0), heads[c], kTable, Qt::AlignCenter));
    items.push_back(text(grid.cell(0, 1), QStringLiteral("预赛"), kLabel, Qt::AlignCenter));
    items.push_back(text(grid.cell(0, 2), QStringLiteral("决赛"), kLabel, Qt::AlignCenter));
    for (Item& rule : grid.rules())
        items.push_back(std::move(rule));
}

Band cardBand(const CheckInCard& card, const CardTitle& title)
{
    Band band{kCardHeight, {}};
    auto& items = band.items;
    items.push_back(FrameItem{{0, 0, kCardWidth, kCardHeight}, 0.2});
    items.push_back(text({2, 2, kCardWidth - 4, 16}, title.text,
                         Font{QStringLiteral("宋体"), double(title.points), true}, Qt::AlignCenter));
    addField(items, 20, 12, QStringLiteral("项目："), checkInCardEventText(card.event));
    if (card.members.isEmpty()) {
        addField(items, 33, 8, QStringLiteral("姓名："), card.name);
        addField(items, 42, 8, QStringLiteral("单位："), card.unit);
    } else {
        // A team's runners take the two lines of name and unit, two to a
        // line at the values' size; the team's own name stands for its unit.
        addField(items, 32, 12, QStringLiteral("姓名："), teamNamesText(card.members));
        addField(items, 44, 6.5, QStringLiteral("单位："), card.name);
    }
    // The stack below the 2–18 title runs as follows: event at 20–32, name and unit down to 50 or
    // 50.5, this place line at 51–59, then the times table.
    addPlaceLine(items, 51, card);
    addTimesTable(items, 61);
    return band;
}

} // namespace

Report checkInCardReport(const std::vector<CheckInCard>& cards, const CardTitle& title)
{
    Report report;
    report.page.orientation = QPageLayout::Landscape;
    report.page.margins = QMarginsF(3.5, 2.5, 3.5, 2.5);
    report.page.columns = kCardsAcross;
    report.page.columnGap = kColumnGap;
    report.body.reserve(cards.size());
    for (const CheckInCard& card : cards)
        report.body.push_back({BodyKind::Detail, cardBand(card, title)});
    return report;
}

Report blankCardReport(const CardTitle& title)
{
    // Eight default-constructed cards fill one sheet with the same layout and the shared title.
    return checkInCardReport(std::vector<CheckInCard>(kCardsPerSheet), title);
}

} // namespace velmora
