/*
 * Builds the three certificate reports: fill-in certificates for a pre-printed A4 portrait form,
 * full-text A4 landscape certificates, and a single blank certificate. Each certificate is one
 * Band. A FieldPlacer fills it with text boxes placed in layout units, shifted by the saved print
 * offset, and scaled to millimetres by kCertificateUnitMm. onePerPage then wraps the bands as
 * Detail body entries of a Report. Every box is vertically centred and shrinks text to fit.
 */
#include "core/awards/CertificateLayouts.h"

#include "core/awards/ChineseNumerals.h"
#include "core/marks/MarkDisplay.h"

namespace velmora {

using namespace report;

namespace {

// Used as all four page margins in every PageSetup built here.
constexpr double kMargin = 10;
// A line of text is about one and a half times its size in points tall, in
// layout units.
constexpr double kLineUnitsPerPoint = 1.6;

const QString kBlack = QStringLiteral("黑体");
const QString kSong = QStringLiteral("宋体");

// Places fields in layout units, each moved by the print offset.
class FieldPlacer {
public:
    explicit FieldPlacer(const PrintOffset& offset) : offset_(offset) {}

    void add(double left, double top, double width, const QString& text, const Font& font,
             Qt::Alignment align = Qt::AlignHCenter, int lines = 1)
    {
        const double height = lines * font.points * kLineUnitsPerPoint;
        const QRectF box((left + offset_.x) * kCertificateUnitMm, (top + offset_.y) * kCertificateUnitMm,
                         width * kCertificateUnitMm, height * kCertificateUnitMm);
        band_.items.push_back(TextItem{box, text, font, align | Qt::AlignVCenter, Fit::Shrink});
    }

    // std::exchange hands back the filled band and leaves an empty one, so the placer starts clean
    // if used again.
    Band take(double height)
    {
        band_.height = height * kCertificateUnitMm;
        return std::exchange(band_, {});
    }

private:
    PrintOffset offset_;
    Band band_;
};

QString placeText(const CertificateRow& row)
{
    // The place is written with placeNumeral between "第 " and " 名", spaces included.
    return QStringLiteral("第 ") + placeNumeral(row.place) + QStringLiteral(" 名");
}

// Each band becomes its own Detail entry, in row order.
Report onePerPage(const PageSetup& page, std::vector<Band> bands)
{
    Report report;
    report.page = page;
    for (Band& band : bands)
        report.body.push_back({BodyKind::Detail, std::move(band)});
    return report;
}

// The pre-printed form's centred fields share one centre line.
constexpr double kFillInCentre = 375;
// The width and height of the pre-printed form in layout units. The unit mark's box runs from 512
// to the right edge, and the band is given this height.
constexpr double kFillInWidth = 575;
constexpr double kFillInHeight = 834;

Band fillInBand(const CertificateRow& row, const FillInSettings& s, const QDate& printed, bool unitMark)
{
    FieldPlacer f(s.offset);
    // The width 2 × (375 − left) keeps each box centred on kFillInCentre. For left 293 the width
    // is 164, so the box spans 293 to 457 with its centre at 375.
    auto centred = [&](double left, double top, const QString& text, double points) {
        f.add(left, top, 2 * (kFillInCentre - left), text, Font{kBlack, points, true});
    };
    centred(293, 332, row.unitName, 24);
    centred(232, 384, s.competition, 20);
    centred(269, 437, row.playItem, 24);
    centred(294, 490, placeText(row), 24);
    centred(298, 543, strippedMark(row.record), 24);
    centred(265, 596, s.venue, 24);
    constexpr double kDateWidth = 40;
    // Only the last digit of the year is printed; a year ending in 7 prints chineseNumeral(7).
    f.add(330, 733, kDateWidth, chineseNumeral(printed.year() % 10), Font{kBlack, 20, true});
    f.add(370, 733, kDateWidth, chineseNumeral(printed.month()), Font{kBlack, 20, true});
    f.add(422, 733, kDateWidth, chineseNumeral(printed.day()), Font{kBlack, 20, true});
    // When unitMark is false the box is still placed but holds an empty string, so the layout
    // stays the same either way.
    f.add(512, 819, kFillInWidth - 512, unitMark ? row.shortName : QString(), Font{QStringLiteral("Arial"), 11, false},
          Qt::AlignLeft);
    return f.take(kFillInHeight);
}

constexpr double kFullTextWidth = 838;
constexpr double kFullTextHeight = 568;
// What the slot before the opening line holds at full size.
constexpr int kNameSlotCharacters = 4;

// Student and Comrade prefix the wording with their honorific; None falls through to plain "参加"
// before the wording.
QString openingLine(Honorific honorific, const QString& wording)
{
    switch (honorific) {
    case Honorific::Student:
        return QStringLiteral("同学参加") + wording;
    case Honorific::Comrade:
        return QStringLiteral("同志参加") + wording;
    case Honorific::None:
        break;
    }
    return QStringLiteral("参加") + wording;
}

Band fullTextBand(const CertificateRow& row, const FullTextSettings& s, const QString& opening,
                  const QString& date)
{
    FieldPlacer f(s.offset);
    const Font text{kSong, 32, false};
    // markAsStored picks the stripped stored mark. Otherwise the mark is worded together with the
    // row's record unit.
    const QString mark = s.markAsStored ? strippedMark(row.record) : wordedMark(row.record, row.recordUnit);
    const Font name{QStringLiteral("仿宋_GB2312"), 32, true};
    // Names are split on spaces with empty parts skipped, so doubled spaces do not create blank
    // names.
    const QStringList names = row.unitName.split(u' ', Qt::SkipEmptyParts);
    // Three names "A B C" give the lines "A B" and "C", with height 2 × 32 × 1.6 = 102.4, so the
    // block starts at 97.6 and ends at 200, where the opening line sits. One name of five
    // characters takes this path too, as a single line.
    if (names.size() > 1 || row.unitName.size() > kNameSlotCharacters) {
        // Several names, or a long one, would shrink to nothing in the slot
        // before the opening line: they take lines of their own above it,
        // two names to a line, and the opening line starts at the margin.
        QStringList lines;
        for (qsizetype i = 0; i < names.size(); i += 2)
            lines << names.mid(i, 2).join(u' ');
        const double height = lines.size() * name.points * kLineUnitsPerPoint;
        f.add(123, 200 - height, kFullTextWidth - 123, lines.join(u'\n'), name, Qt::AlignLeft, int(lines.size()));
        f.add(123, 200, kFullTextWidth - 123, opening, text, Qt::AlignLeft);
    } else {
        // A short name goes right-aligned in the slot from 129 to 243, ending where the opening
        // line begins at 243.
        f.add(243, 200, kFullTextWidth - 243, opening, text, Qt::AlignLeft);
        f.add(129, 200, 243 - 129, row.unitName, name, Qt::AlignRight);
    }
    f.add(123, 250, kFullTextWidth - 123,
          s.achievement + QStringLiteral("以") + mark + QStringLiteral("获") + row.playItem, text, Qt::AlignLeft);
    // Wide enough for "第 三十一 名" at full size.
    f.add(356, 304, 290, placeText(row), Font{kBlack, 48, true});
    f.add(125, 379, kFullTextWidth - 125, s.closing, text, Qt::AlignLeft);
    // The issuers and the date share a centre line at the lower right.
    const Font signature{kSong, 20, true};
    f.add(581, 500, 200, s.issuer1, signature);
    f.add(581, 524, 200, s.issuer2, signature);
    f.add(572, 548, 218, date, signature);
    f.add(757, 549, kFullTextWidth - 757, row.shortName, Font{QStringLiteral("新宋体"), 12, true}, Qt::AlignRight);
    return f.take(kFullTextHeight);
}

} // namespace

// None gives an empty string. Otherwise the year is written with chineseYear and the month with
// chineseNumeral, and only YearMonthDay adds the day.
QString fullTextDate(const QDate& date, CertificateDateStyle style)
{
    if (style == CertificateDateStyle::None)
        return {};
    QString text = chineseYear(date.year()) + QStringLiteral("年") + chineseNumeral(date.month())
                   + QStringLiteral("月");
    if (style == CertificateDateStyle::YearMonthDay)
        text += chineseNumeral(date.day()) + QStringLiteral("日");
    return text;
}

// Each row gives one band in row order, on A4 portrait pages.
Report fillInCertificates(const std::vector<CertificateRow>& rows, const FillInSettings& settings,
                          const QDate& printed, bool unitMark)
{
    std::vector<Band> bands;
    for (const CertificateRow& row : rows)
        bands.push_back(fillInBand(row, settings, printed, unitMark));
    return onePerPage(PageSetup{QPageSize::A4, QPageLayout::Portrait, {kMargin, kMargin, kMargin, kMargin}},
                      std::move(bands));
}

Report fullTextCertificates(const std::vector<CertificateRow>& rows, const FullTextSettings& settings,
                            Honorific honorific, CertificateDateStyle dateStyle, const QDate& date)
{
    // The opening line and date text are the same for every row, so they are built once before the
    // loop.
    const QString opening = openingLine(honorific, settings.opening);
    const QString dateText = fullTextDate(date, dateStyle);
    std::vector<Band> bands;
    for (const CertificateRow& row : rows)
        bands.push_back(fullTextBand(row, settings, opening, dateText));
    return onePerPage(PageSetup{QPageSize::A4, QPageLayout::Landscape, {kMargin, kMargin, kMargin, kMargin}},
                      std::move(bands));
}

Report blankCertificate(const BlankCertificateSettings& settings, const QDate& date)
{
    // 263.92 × 191 mm less the margins, in layout units.
    constexpr double kWidth = 739;
    // Layout width and height of the blank certificate, matching the custom page size less its
    // margins.
    constexpr double kHeight = 518;
    FieldPlacer f(settings.offset);
    const Font text{kSong, 28, false};
    const Font signature{kSong, 20, true};
    // QStringList::value returns an empty string for a missing index, so with fewer than six lines
    // the remaining fields print blank.
    const QStringList& l = settings.lines;
    f.add(60, 110, kWidth - 60, l.value(0), text, Qt::AlignLeft);
    f.add(120, 170, kWidth - 120, l.value(1), text, Qt::AlignLeft);
    f.add(0, 230, kWidth, l.value(2), Font{kBlack, 40, true});
    f.add(120, 310, kWidth - 120, l.value(3), text, Qt::AlignLeft);
    f.add(460, 400, 250, l.value(4), signature);
    f.add(460, 430, 250, l.value(5), signature);
    // Unlike the other layouts, this date uses Arabic digits for year, month and day.
    f.add(460, 460, 250,
          QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day()), signature);
    // The page size is given as 191 × 263.92 mm and turned landscape, so the long side runs
    // across.
    PageSetup page{QPageSize(QSizeF(191, 263.92), QPageSize::Millimeter), QPageLayout::Landscape,
                   {kMargin, kMargin, kMargin, kMargin}};
    return onePerPage(page, {f.take(kHeight)});
}

} // namespace velmora
