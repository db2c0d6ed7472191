// The print preview's page label follows every way of turning the pages.
#include "core/report/ReportLayout.h"
#include "support/WindowTestHelpers.h"
#include "ui/report/ReportPreview.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::report;
using velmora::test::control;

namespace {

// Three pages of one line each.
LaidOutReport threePages()
{
    // Each of the three body entries is a Detail band 250 tall holding one text item. The test
    // expects exactly three pages (checked through pageCount), so each band lands on a page of its
    // own.
    Report report;
    for (int page = 1; page <= 3; ++page)
        report.body.push_back(
            {BodyKind::Detail,
             Band{250, {TextItem{{0, 0, 100, 10}, QStringLiteral("第%1页内容").arg(page), Font{}, Qt::AlignLeft}}}});
    return layOut(report);
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    // Each row lists the buttons clicked in order, starting from the first page, and the label
    // expected afterwards. The last two rows check that turning past either end leaves the preview
    // on that end page.
    void pageLabelFollowsTheButtons_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("label");
        QTest::newRow("next") << QStringList{"BtnNextPage"} << "第 2 / 3 页";
        QTest::newRow("last") << QStringList{"BtnLastPage"} << "第 3 / 3 页";
        QTest::newRow("last, then prior") << QStringList{"BtnLastPage", "BtnPriorPage"} << "第 2 / 3 页";
        QTest::newRow("next twice, then first") << QStringList{"BtnNextPage", "BtnNextPage", "BtnFirstPage"}
                                                << "第 1 / 3 页";
        QTest::newRow("prior on the first page") << QStringList{"BtnPriorPage"} << "第 1 / 3 页";
        QTest::newRow("next past the last page") << QStringList{"BtnLastPage", "BtnNextPage"} << "第 3 / 3 页";
    }
    void pageLabelFollowsTheButtons()
    {
        QFETCH(QStringList, buttons);
        // The preview is shown and exposed before any click, so the buttons act on a laid-out
        // window.
        ReportPreview preview(threePages(), QStringLiteral("名次报表"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.pageCount(), 3);
        for (const QString& name : buttons)
            control<QToolButton>(&preview, name.toLatin1().constData())->click();
        // QTEST compares the label text with the "label" column of the current data row.
        QTEST(control<QLabel>(&preview, "LblPage")->text(), "label");
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
