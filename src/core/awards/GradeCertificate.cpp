/*
 * Lays out the athlete grade proof form, one page per qualifying athlete, and keeps its typed
 * texts in a key-value file. pageBand places every field on a RuledGrid of five columns and twelve
 * rows through PageBuilder. PageBuilder pairs each cell's frame with its wrapped text and collects
 * the items into one band. gradeCertificates puts one such band per GradeRow into the report.
 * refereeFor picks the referee printed from the saved texts according to the event's kind.
 */
#include "core/awards/GradeCertificate.h"

#include "core/data/KeyValueFile.h"
#include "core/data/Paths.h"
#include "core/report/RuledGrid.h"

namespace velmora {

using namespace report;

namespace {

QString textsPath()
{
    return dataFile(QStringLiteral("SporterClass.ini"));
}

const Font kTitle{QStringLiteral("宋体"), 16, true};
const Font kCell{QStringLiteral("宋体"), 12, false};
const Font kFoot{QStringLiteral("宋体"), 8, false};

const QString kStatement = QStringLiteral(
    "1. 径赛项目使用经过检定合格的全自动电子计时设备计时；\n"
    "2. 比赛场地符合田径竞赛规则的要求；\n"
    "3. 需要测量风速的项目，风速符合规则规定；\n"
    "4. 田赛项目使用的器材和场地经过检定合格。");

// Heading text written down a column, one character a line.
QString vertical(const QString& text)
{
    // For example, "裁判员" becomes the three lines "裁", "判" and "员", so a narrow column can carry
    // it.
    QStringList chars;
    for (const QChar c : text)
        chars << QString(c);
    return chars.join(u'\n');
}

// The referee's name and level and the duty for the event's kind.
struct Referee {
    QString name;
    QString duty;
    QString level;
};

// Only "全能" and "径赛" are matched; any other kind, such as "田赛", takes the field referee and level.
// The duty always reads the kind followed by "裁判长".
Referee refereeFor(const QString& itemKind, const GradeCertificateTexts& t)
{
    const QString duty = itemKind + QStringLiteral("裁判长");
    if (itemKind == QStringLiteral("全能"))
        return {t.combinedReferee, duty, t.combinedLevel};
    if (itemKind == QStringLiteral("径赛"))
        return {t.trackReferee, duty, t.trackLevel};
    return {t.fieldReferee, duty, t.fieldLevel};
}

// Holds the grid by reference, so the grid must outlive the builder; pageBand keeps both as
// locals.
class PageBuilder {
public:
    explicit PageBuilder(const RuledGrid& grid) : grid_(grid) {}

    void cell(int column, int row, int columnSpan, const QString& text, int rowSpan = 1,
              Qt::Alignment align = Qt::AlignCenter)
    {
        // Each cell yields a frame at the grid's line width plus its text, inset 1 left and right
        // and 0.5 top and bottom and wrapped to fit, so the text stays clear of the ruling.
        const QRectF box = grid_.cell(column, row, columnSpan, rowSpan);
        items_.push_back(FrameItem{box, grid_.lineWidth});
        items_.push_back(TextItem{box.adjusted(1, 0.5, -1, -0.5), text, kCell, align, Fit::Wrap});
    }
    void text(const QRectF& box, const QString& s, const Font& font, Qt::Alignment align)
    {
        // Unlike a cell, free text has no frame and shrinks to its box instead of wrapping.
        items_.push_back(TextItem{box, s, font, align, Fit::Shrink});
    }
    // Moves the collected items out; call it once, after the last item is added.
    std::vector<Item> take() { return std::move(items_); }

private:
    const RuledGrid& grid_;
    std::vector<Item> items_;
};

constexpr double kWidth = 170;  // A4 less 20 mm margins
constexpr double kHeight = 256;

Band pageBand(const GradeRow& row, const GradeCertificateTexts& t)
{
    // The five column sizes add up to 170, which equals kWidth. The twelve row sizes add up to
    // 226, so with the 16 offset the grid ends at 242, above the footer at kHeight - 6 = 250.
    const RuledGrid grid{{0, 16}, {14, 30, 44, 30, 52}, {11, 11, 11, 11, 11, 11, 11, 60, 11, 13, 15, 50}};
    PageBuilder b(grid);
    b.text({0, 0, kWidth, 12}, QStringLiteral("运动员技术等级成绩证明单"), kTitle, Qt::AlignCenter);
    // Rows 0 to 2 hold two label/value pairs each: a label over columns 0–1, its value in column
    // 2, the second label in column 3 and its value in column 4.
    auto pair = [&](int r, const QString& l1, const QString& v1, const QString& l2, const QString& v2) {
        b.cell(0, r, 2, l1);
        b.cell(2, r, 1, v1);
        b.cell(3, r, 1, l2);
        b.cell(4, r, 1, v2);
    };
    pair(0, QStringLiteral("项  目"), row.pShort, QStringLiteral("成  绩"), row.record);
    pair(1, QStringLiteral("姓  名"), row.unitName, QStringLiteral("性  别"), row.pSex);
    // Age, height and weight below are printed blank, to be filled in by hand.
    pair(2, QStringLiteral("年  龄"), {}, QStringLiteral("身  高"), {});
    const QStringList labels{QStringLiteral("体  重"), QStringLiteral("竞 赛 名 称"), QStringLiteral("竞 赛 地 点"),
                             QStringLiteral("竞赛日期及时间")};
    const QStringList values{{}, t.competition, t.venue, t.dates};
    // Rows 3 to 6 put the label over columns 0–1 and the value across columns 2–4.
    for (int i = 0; i < labels.size(); ++i) {
        b.cell(0, 3 + i, 2, labels[i]);
        b.cell(2, 3 + i, 3, values[i]);
    }
    b.cell(0, 7, 1, vertical(QStringLiteral("创造成绩时的情况")));
    b.cell(1, 7, 4, kStatement, 1, Qt::AlignLeft | Qt::AlignVCenter);

    const Referee referee = refereeFor(row.itemKind, t);
    // Spans rows 8 to 10, so the other cells of those rows start at column 1.
    b.cell(0, 8, 1, vertical(QStringLiteral("裁判员")), 3);
    b.cell(1, 8, 2, QStringLiteral("姓  名"));
    b.cell(3, 8, 1, QStringLiteral("裁判员职务"));
    b.cell(4, 8, 1, QStringLiteral("裁判员级别"));
    b.cell(1, 9, 2, referee.name);
    b.cell(3, 9, 1, referee.duty);
    b.cell(4, 9, 1, referee.level);
    b.cell(1, 10, 1, QStringLiteral("总裁判长签名"));
    b.cell(2, 10, 2, {});
    b.cell(4, 10, 1, t.chiefLevel);

    b.cell(0, 11, 1, vertical(QStringLiteral("主管机关审查")));
    b.cell(1, 11, 4, {});
    const QRectF review = grid.cell(1, 11, 4);
    // Placed inside the review cell at 18 and 32 down, within its 50-high row (32 + 8 = 40), and
    // stopping 10 short of the cell's right edge.
    b.text({review.left(), review.top() + 18, review.width() - 10, 8}, QStringLiteral("盖   章"), kCell,
           Qt::AlignRight | Qt::AlignVCenter);
    b.text({review.left(), review.top() + 32, review.width() - 10, 8}, QStringLiteral("年    月    日 "),
           kCell, Qt::AlignRight | Qt::AlignVCenter);

    // The unit's short name sits in the bottom 6 of the band, at the right.
    b.text({0, kHeight - 6, kWidth, 5}, row.shortName, kFoot, Qt::AlignRight | Qt::AlignVCenter);
    return Band{kHeight, b.take()};
}

} // namespace

GradeCertificateTexts loadGradeCertificateTexts()
{
    const auto v = readKeyValues(textsPath());
    auto at = [&](const char* name) { return v.value(QString::fromLatin1(name)); };
    // Positional initialisation: these keys must follow the struct's field order, t1 to t6 and
    // then c1 to c4; missing keys give empty text.
    return {at("t1"), at("t2"), at("t3"), at("t4"), at("t5"), at("t6"), at("c1"), at("c2"), at("c3"), at("c4")};
}

void saveGradeCertificateTexts(const GradeCertificateTexts& t)
{
    updateKeyValues(textsPath(), {{QStringLiteral("t1"), t.competition},
                                  {QStringLiteral("t2"), t.venue},
                                  {QStringLiteral("t3"), t.dates},
                                  {QStringLiteral("t4"), t.trackReferee},
                                  {QStringLiteral("t5"), t.fieldReferee},
                                  {QStringLiteral("t6"), t.combinedReferee},
                                  {QStringLiteral("c1"), t.trackLevel},
                                  {QStringLiteral("c2"), t.fieldLevel},
                                  {QStringLiteral("c3"), t.combinedLevel},
                                  {QStringLiteral("c4"), t.chiefLevel}});
}

QStringList refereeLevels()
{
    return {QStringLiteral("国际级"), QStringLiteral("国家级"), QStringLiteral("一级"), QStringLiteral("二级")};
}

Report gradeCertificates(const std::vector<GradeRow>& rows, const GradeCertificateTexts& texts)
{
    Report report;
    // 20 on each side leaves 170 of A4's 210 mm width, matching kWidth.
    report.page.margins = QMarginsF(20, 20, 20, 20);
    for (const GradeRow& row : rows)
        report.body.push_back({BodyKind::Detail, pageBand(row, texts)});
    return report;
}

} // namespace velmora
