// The banded report's layout: where bands land on which page (columns
// across, children under their detail, groups kept with what follows, title,
// headers, footers, summary) and how texts fit their boxes.
#include "core/report/Fonts.h"
#include "core/report/ReportLayout.h"
#include "core/report/TextFitting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QtTest>

using namespace velmora::report;

namespace {

// A band of the given height marked by one text.
Band marked(const QString& mark, double height)
{
    // The mark's box sits at the band's top-left, 20 mm wide and min(height, 5) mm tall, so find
    // reports where the band itself starts. Each mark should be unique in a report, or find points
    // only at its first copy.
    return {height, {TextItem{{0, 0, 20, qMin(height, 5.0)}, mark}}};
}

// This is the value find returns when no text matches: page -1 and a default QPointF of (0, 0).
struct Placed {
    int page = -1;
    QPointF at;
};

// Where the text mark landed, or page -1.
Placed find(const LaidOutReport& laid, const QString& mark)
{
    // Pages and items are searched in order and the first exact match wins. For a band repeated on
    // every page this gives its first copy; use count for repeats.
    for (size_t p = 0; p < laid.pages.size(); ++p)
        for (const Item& item : laid.pages[p].items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->text == mark)
                return {int(p), t->box.topLeft()};
    return {};
}

// Counts exact text matches over every page, so a band repeated per page or per column counts once
// for each copy laid out.
int count(const LaidOutReport& laid, const QString& mark)
{
    int n = 0;
    for (const LaidOutPage& page : laid.pages)
        for (const Item& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->text == mark)
                ++n;
    return n;
}

// A4 portrait, 10 mm margins: 277 mm of height to fill.
Report portrait()
{
    // The positions expected below rest on these defaults of Report: content starts at (10, 10)
    // and the bottom margin lies at 287.
    return Report{};
}

// Width of the widest line of a fitted text, in millimetres.
double widestLine(const TextItem& t)
{
    // The 1×1 image only serves as a paint device fixing the resolution at 1200 dots per inch.
    // Dividing by 0.0254 turns that into dots per metre, about 47244.
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    const QFontMetricsF metrics(qtFont(t.font), &device);
    double widest = 0;
    // Lines are split at the fitted text's own '\n' breaks. Each advance in 1200-dpi pixels times
    // 25.4 / 1200 gives millimetres; for example, 600 px is 12.7 mm.
    for (const QString& line : t.text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line) * 25.4 / 1200);
    return widest;
}

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    // Five 50 mm bands take 250 of the 277 mm, so the fifth starts at 10 + 4 × 50 = 210. The sixth
    // would end at 310, past 287, so it opens page 2 at the top.
    void singleColumnFlowsDownThenOntoTheNextPage()
    {
        Report r = portrait();
        for (int i = 1; i <= 6; ++i)
            r.body.push_back({BodyKind::Detail, marked(QString::number(i), 50)});
        const LaidOutReport laid = layOut(r);
        QCOMPARE(int(laid.pages.size()), 2);
        QCOMPARE(find(laid, "1").at, QPointF(10, 10));
        QCOMPARE(find(laid, "5").at, QPointF(10, 210));
        QCOMPARE(find(laid, "5").page, 0);
        QCOMPARE(find(laid, "6").page, 1);
        QCOMPARE(find(laid, "6").at, QPointF(10, 10));
    }

    void columnsFillAcrossThenDown()
    {
        Report r = portrait();
        r.page.columns = 3;
        r.page.columnGap = 5; // 190 mm: three columns of 60 mm
        // Cells go left to right at x = 10, 75 (10 + 60 + 5) and 140. Band 2 is 30 mm high, so the
        // second row starts at 10 + 30 = 40.
        for (int i = 1; i <= 4; ++i)
            r.body.push_back({BodyKind::Detail, marked(QString::number(i), i == 2 ? 30 : 20)});
        const LaidOutReport laid = layOut(r);
        QCOMPARE(find(laid, "1").at, QPointF(10, 10));
        QCOMPARE(find(laid, "2").at, QPointF(75, 10));
        QCOMPARE(find(laid, "3").at, QPointF(140, 10));
        // The row is as high as its highest cell.
        QCOMPARE(find(laid, "4").at, QPointF(10, 40));
    }

    // A detail and its child form one cell: c1 sits under d1 at 10 + 20 = 30 in the first column.
    // d2 opens the second column at x 105, that is 10 plus a 95 mm column with the gap left at its
    // default.
    void childStaysUnderItsDetailInTheSameCell()
    {
        Report r = portrait();
        r.page.columns = 2;
        r.body.push_back({BodyKind::Detail, marked("d1", 20)});
        r.body.push_back({BodyKind::Child, marked("c1", 15)});
        r.body.push_back({BodyKind::Detail, marked("d2", 20)});
        const LaidOutReport laid = layOut(r);
        QCOMPARE(find(laid, "c1").at, QPointF(10, 30));
        QCOMPARE(find(laid, "d2").at, QPointF(105, 10));
    }

    // After d1, 27 mm remain. The header alone would fit (10 mm) but not together with d2 (30 mm),
    // so the header moves to page 2 and d2 and f stack under it at 20 and 40.
    void groupHeaderNeverEndsAPage()
    {
        Report r = portrait();
        r.body.push_back({BodyKind::Detail, marked("d1", 250)});
        r.body.push_back({BodyKind::GroupHeader, marked("g", 10)});
        r.body.push_back({BodyKind::Detail, marked("d2", 20)});
        r.body.push_back({BodyKind::GroupFooter, marked("f", 10)});
        const LaidOutReport laid = layOut(r);
        QCOMPARE(find(laid, "g").page, 1);
        QCOMPARE(find(laid, "g").at, QPointF(10, 10));
        QCOMPARE(find(laid, "d2").at, QPointF(10, 20));
        QCOMPARE(find(laid, "f").at, QPointF(10, 40));
    }

    void titleOnceHeadersAndFootersOnEveryPage()
    {
        Report r = portrait();
        r.page.columns = 2;
        r.title = marked("title", 20);
        r.pageHeader = marked("header", 10);
        r.columnHeader = marked("columns", 7);
        r.pageFooter = marked("footer", 10);
        r.summary = marked("summary", 200);
        for (int i = 1; i <= 8; ++i)
            r.body.push_back({BodyKind::Detail, marked(QString::number(i), 60)});
        const LaidOutReport laid = layOut(r);
        // Page 1: 277 - 20 - 10 - 7 - 10 leaves three rows of 60.
        QCOMPARE(find(laid, "title").at, QPointF(10, 10));
        // On page 1 the title takes 10–30, the page header 30–40 and the column header 40–47.
        // Later pages lose the title, so their headers end at 27, leaving 250 mm, and details 7
        // and 8 share a row at 27.
        QCOMPARE(find(laid, "header").at, QPointF(10, 30));
        QCOMPARE(find(laid, "1").at, QPointF(10, 47));
        QCOMPARE(find(laid, "7").page, 1);
        QCOMPARE(find(laid, "7").at, QPointF(10, 27));
        // The footer ends at the bottom margin: 297 − 10 − 10 = 277.
        QCOMPARE(find(laid, "footer").at, QPointF(10, 277));
        // The summary does not fit under the last row: a page of its own.
        QCOMPARE(find(laid, "summary").page, 2);
        QCOMPARE(int(laid.pages.size()), 3);
        QCOMPARE(count(laid, "title"), 1);
        // The page header and footer appear on all three pages, the summary's page included. The
        // column header repeats once per column on each page: 2 × 3.
        QCOMPARE(count(laid, "header"), 3);
        QCOMPARE(count(laid, "columns"), 6);
        QCOMPARE(count(laid, "footer"), 3);
    }

    // Landscape swaps the A4 sides, and even a report with no bands lays out one page.
    void landscapePaperIsTurned()
    {
        Report r;
        r.page.orientation = QPageLayout::Landscape;
        const LaidOutReport laid = layOut(r);
        QCOMPARE(laid.paper().toSize(), QSize(297, 210));
        QCOMPARE(int(laid.pages.size()), 1);
    }

    void textStaysInItsBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shrunk");
        const QString longName = QStringLiteral("第十二届全市中小学生田径运动会");
        // Shrink keeps the text's own lines and lowers the size until they fit. Wrap breaks at the
        // box width, and in these rows it shrinks only in the 30 × 9 box, where two lines are
        // still too tall.
        QTest::newRow("fits as it is") << QStringLiteral("一中") << QRectF(0, 0, 30, 8) << int(Fit::Shrink) << 1 << false;
        QTest::newRow("shrinks on one line") << longName << QRectF(0, 0, 30, 8) << int(Fit::Shrink) << 1 << true;
        QTest::newRow("keeps its own line breaks") << QStringLiteral("表\n1") << QRectF(0, 0, 12, 12) << int(Fit::Shrink) << 2 << false;
        QTest::newRow("wraps at the width") << longName << QRectF(0, 0, 20, 30) << int(Fit::Wrap) << 3 << false;
        QTest::newRow("wraps and shrinks") << longName << QRectF(0, 0, 30, 9) << int(Fit::Wrap) << 2 << true;
    }

    void textStaysInItsBox()
    {
        QFETCH(QString, text);
        QFETCH(QRectF, box);
        QFETCH(int, fit);
        QFETCH(int, lines);
        QFETCH(bool, shrunk);
        // Every row starts at 10.5 points and centred, so 'shrunk' means the fitted size fell
        // below 10.5.
        const TextItem original{box, text, Font{QStringLiteral("宋体"), 10.5, true},
                                Qt::AlignCenter, Fit(fit)};
        const TextItem t = fitted(original);
        // fitted may add line breaks and lower the size. It must keep every character and the box,
        // and must give the expected line count; the 0.01 mm allows for rounding in the
        // measurement.
        QCOMPARE(QString(t.text).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
        QCOMPARE(int(t.text.count(QLatin1Char('\n'))) + 1, lines);
        QCOMPARE(t.font.points < original.font.points, shrunk);
        QVERIFY2(widestLine(t) <= box.width() + 0.01, qPrintable(t.text));
        QCOMPARE(t.box, box);
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
