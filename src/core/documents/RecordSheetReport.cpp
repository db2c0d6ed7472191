/*
 * Turns a RecordSheet into a printable report by filling a RuledSheet. The kind picks the title
 * and the header fields, and it also picks one of three column layouts. Each sheet line then
 * becomes a row with a 1-based serial, and ruledSheetReport does the drawing. The height and
 * distance layouts share the four kLeading columns. They fill kLandscapeWidth exactly by dividing
 * the width left over among their mark columns. The fun layout switches to portrait with two
 * header fields per line.
 */
#include "core/documents/RecordSheetReport.h"

#include "core/documents/RuledSheet.h"

namespace velmora {

namespace {

// A4's 297 mm less the 10 mm default RuledSheet margin on each side; the landscape layouts make
// their column widths add up to this.
constexpr double kLandscapeWidth = 277; // 297 less the side margins
// Row heights arrive in quarter millimetres, so the default 32 becomes 8 mm.
constexpr double kUnitsPerMillimetre = 4;
constexpr int kHeights = 12;

// Serial, bib, name and unit: the columns every field sheet starts with.
const QList<double> kLeading{8, 14, 22, 28};

double total(const QList<double>& widths)
{
    double width = 0;
    for (const double w : widths)
        width += w;
    return width;
}

// Serial, bib, name and unit captions in columns 0–3, each spanning every heading row.
std::vector<HeadingCell> leadingHeading(int headingRows)
{
    return {{0, 0, 1, headingRows, QStringLiteral("序\n号")},
            {1, 0, 1, headingRows, QStringLiteral("编号")},
            {2, 0, 1, headingRows, QStringLiteral("姓名")},
            {3, 0, 1, headingRows, QStringLiteral("单  位")}};
}

// Each height column is (277 − 72 − 40) / 12 = 13.75 mm wide and has a blank heading spanning both
// rows. It is listed in attemptColumns so rowBand splits it into three attempt cells with dotted
// rules.
void layOutHeightColumns(RuledSheet& s)
{
    const QList<double> trailing{16, 10, 14};
    const double height = (kLandscapeWidth - total(kLeading) - total(trailing)) / kHeights;
    s.columns = kLeading;
    s.headingRows = {6, 6};
    s.heading = leadingHeading(2);
    for (int i = 0; i < kHeights; ++i) {
        const int column = int(s.columns.size());
        s.columns << height;
        s.heading.push_back({column, 0, 1, 2, QString()});
        s.attemptColumns << column;
    }
    const QStringList titles{QStringLiteral("最高成绩"), QStringLiteral("名次"), QStringLiteral("备注")};
    // The trailing columns land at indices 16–18, after the twelve height columns; each heading
    // cell is pushed before its width so it takes the current column count as its index.
    for (int i = 0; i < titles.size(); ++i) {
        s.heading.push_back({int(s.columns.size()), 0, 1, 2, titles[i]});
        s.columns << trailing[i];
    }
}

// Each mark column is (277 − 72 − 36 − 20) / 9 ≈ 16.56 mm. The order-width columns at 8, 12 and 15
// hold the rankings and the place, and the remark column at 16 is 20 mm.
void layOutDistanceColumns(RuledSheet& s)
{
    constexpr double order = 12;
    constexpr double remark = 20;
    constexpr int marks = 9;
    const double mark = (kLandscapeWidth - total(kLeading) - 3 * order - remark) / marks;
    // Only the top margin shrinks, to 5 mm; the other sides keep the 10 mm default.
    s.margins.setTop(5);
    s.columns = kLeading;
    s.columns << mark << mark << mark << mark << order << mark << mark << mark << order << mark << mark
              << order << remark;
    s.headingRows = {6, 6};
    s.heading = leadingHeading(2);
    // Each cell reads {column, row, columnSpan, rowSpan, text}. Group captions sit on row 0 across
    // their columns, with per-column captions on row 1. Cells with rowSpan 2 fill both rows, and
    // these indices must match the column list above.
    const std::vector<HeadingCell> rounds{
        {4, 0, 4, 1, QStringLiteral("前 三 轮")}, {4, 1, 1, 1, QStringLiteral("一")},
        {5, 1, 1, 1, QStringLiteral("二")},       {6, 1, 1, 1, QStringLiteral("三")},
        {7, 1, 1, 1, QStringLiteral("最好成绩")}, {8, 0, 1, 1, QStringLiteral("前三轮")},
        {8, 1, 1, 1, QStringLiteral("排序")},     {9, 0, 2, 1, QStringLiteral("第四、五轮")},
        {9, 1, 1, 1, QStringLiteral("四")},       {10, 1, 1, 1, QStringLiteral("五")},
        {11, 0, 2, 1, QStringLiteral("前五轮")},  {11, 1, 1, 1, QStringLiteral("最高成绩")},
        {12, 1, 1, 1, QStringLiteral("排序")},    {13, 0, 1, 2, QStringLiteral("第六轮")},
        {14, 0, 1, 2, QStringLiteral("最高成绩")}, {15, 0, 1, 2, QStringLiteral("名次")},
        {16, 0, 1, 2, QStringLiteral("备  注")}};
    s.heading.insert(s.heading.end(), rounds.begin(), rounds.end());
}

// The widths add up to 190 mm, which is A4 portrait's 210 mm less the two 10 mm margins. It has
// one 8 mm heading row and no attempt columns. The four header fields fall on two lines of two.
void layOutFunColumns(RuledSheet& s)
{
    s.orientation = QPageLayout::Portrait;
    s.fieldsPerLine = 2;
    s.columns = {10, 28, 30, 20, 20, 20, 22, 14, 26};
    s.headingRows = {8};
    const QStringList titles{QStringLiteral("序"),    QStringLiteral("姓名"),     QStringLiteral("单  位"),
                             QStringLiteral("成绩1"), QStringLiteral("成绩2"),    QStringLiteral("成绩3"),
                             QStringLiteral("最终成绩"), QStringLiteral("名次"), QStringLiteral("备  注")};
    for (int i = 0; i < titles.size(); ++i)
        s.heading.push_back({i, 0, 1, 1, titles[i]});
}

// The fields keep a fixed order: meet, event, time, best mark. Only the time caption differs, with
// extra spacing on fun cards.
QStringList headerFields(const RecordSheetHeader& h, RecordSheetKind kind)
{
    const QString time = kind == RecordSheetKind::Fun ? QStringLiteral("时    间：") : QStringLiteral("时间：");
    return {QStringLiteral("大会：") + h.meetName, QStringLiteral("项目：") + h.event, time + h.time,
            QStringLiteral("最好成绩：") + h.bestMark};
}

// Only the first three or four cells carry text and the rest stay blank for the judges; fun rows
// leave out the bib to match their column list.
QStringList rowTexts(int serial, const RecordSheetLine& line, RecordSheetKind kind)
{
    if (kind == RecordSheetKind::Fun)
        return {QString::number(serial), line.name, line.unit};
    return {QString::number(serial), line.bib, line.name, line.unit};
}

} // namespace

// Fun, and any value outside the enumerators, reaches the return after the switch.
QString recordSheetTitle(RecordSheetKind kind)
{
    switch (kind) {
    case RecordSheetKind::Height:
        return QStringLiteral("高度成绩记录表");
    case RecordSheetKind::Distance:
        return QStringLiteral("远度成绩记录表");
    case RecordSheetKind::Fun:
        break;
    }
    return QStringLiteral("竞赛成绩记录卡");
}

report::Report recordSheetReport(const RecordSheet& sheet, RecordSheetKind kind, int rowHeight,
                                 const QString& footer)
{
    RuledSheet s;
    s.title = recordSheetTitle(kind);
    s.fields = headerFields(sheet.header, kind);
    switch (kind) {
    case RecordSheetKind::Height:
        layOutHeightColumns(s);
        break;
    case RecordSheetKind::Distance:
        layOutDistanceColumns(s);
        break;
    case RecordSheetKind::Fun:
        layOutFunColumns(s);
        break;
    }
    // An int divided by a double: 25 gives 6.25 mm and 40 gives 10 mm.
    s.rowHeight = rowHeight / kUnitsPerMillimetre;
    s.rows.reserve(sheet.lines.size());
    for (size_t i = 0; i < sheet.lines.size(); ++i)
        s.rows.push_back(rowTexts(int(i) + 1, sheet.lines[i], kind));
    s.footer = footer;
    return ruledSheetReport(s);
}

} // namespace velmora
