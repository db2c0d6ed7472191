/*
 * Paints the feed's content as a paged table on a black widget: a title band, a header row of six
 * columns, as many lines as the height allows, a page marker and a red notice band while the feed
 * has a notice. A repeating timer advances page_ every pageSeconds. A content change returns to
 * page 0 and restarts the timer, and a resize also returns to page 0. Every position is a multiple
 * of rowHeight(), so rowsPerPage, pageCount and paintEvent all work on the same row grid.
 */
#include "board/BoardScreen.h"

#include "board/BoardFeed.h"

#include <QPainter>

#include <array>

namespace velmora::board {

namespace {

struct Column {
    const char* caption;
    double share; // of the width
};
const std::array<Column, 6> kColumns{{{"组/道", 0.12}, {"名次", 0.09}, {"姓名", 0.22},
                                      {"单位", 0.22},  {"成绩", 0.18}, {"备注", 0.17}}};

// The order must match kColumns, because drawRow takes cells by column index and needs all six.
QStringList cellsOf(const DisplayLine& l)
{
    return {l.runway, l.place, l.name, l.unit, l.mark, l.remark};
}

} // namespace

BoardScreen::BoardScreen(BoardFeed& feed, int pageSeconds, QWidget* parent) : QWidget(parent), feed_(feed)
{
    setWindowTitle(QStringLiteral("电子显示屏"));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    setMinimumSize(480, 320);
    // With the default of 6 seconds the interval is 6000 ms.
    pageTimer_.setInterval(pageSeconds * 1000);
    connect(&pageTimer_, &QTimer::timeout, this, &BoardScreen::nextPage);
    connect(&feed_, &BoardFeed::contentChanged, this, &BoardScreen::contentChanged);
    // A notice change only repaints. The page and the timer are left as they are.
    connect(&feed_, &BoardFeed::noticeChanged, this, qOverload<>(&QWidget::update));
    pageTimer_.start();
}

int BoardScreen::rowHeight() const
{
    // A twelfth of the height, never under 24 px. For example, 600 px gives 50, and 200 px gives
    // 16, which is raised to 24.
    return qMax(24, height() / 12);
}

// Title band and header take three rows' height, the notice one more.
int BoardScreen::rowsPerPage() const
{
    // With a height of 600 px: 600/50 - 4 = 8 rows per page. A very short widget still shows one
    // row.
    return qMax(1, height() / rowHeight() - 4);
}

int BoardScreen::pageCount() const
{
    const int rows = int(feed_.content().lines.size());
    // Ceiling division: 17 lines at 8 per page gives (17+7)/8 = 3 pages. An empty list still
    // counts as 1 page.
    return qMax(1, (rows + rowsPerPage() - 1) / rowsPerPage());
}

void BoardScreen::contentChanged()
{
    page_ = 0;
    pageTimer_.start(); // a new list stays on its first page a full turn
    update();
}

void BoardScreen::nextPage()
{
    const int pages = pageCount();
    // A single page with nothing to turn back from stays put. If page_ was left above 0, the
    // modulo below brings it to 0.
    if (pages <= 1 && page_ == 0)
        return;
    // Wraps around: page index 2 of 3 goes to 0.
    page_ = (page_ + 1) % pages;
    update();
}

void BoardScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // rowsPerPage depends on the height, so the old page index no longer matches the new row grid.
    page_ = 0;
}

void BoardScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int rowH = rowHeight();
    // The side margin is a third of a row.
    const int margin = rowH / 3;
    const BoardContent& content = feed_.content();
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(int(rowH * 0.62));

    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPixelSize(int(rowH * 1.1));
    p.setFont(titleFont);
    p.setPen(QColor(255, 210, 0));
    const QRect titleBand(margin, 0, width() - 2 * margin, rowH * 2);
    // Without a content id, a grey placeholder is centred on the whole widget. The notice is still
    // drawn below it.
    if (!content.id) {
        p.setPen(QColor(160, 160, 160));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("暂无显示内容"));
    } else {
        p.drawText(titleBand, Qt::AlignCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(content.title, Qt::ElideRight, titleBand.width()));

        const int usable = width() - 2 * margin;
        // Each cell gets its share of the usable width, minus a sixth of a row as a gap, and its
        // text is elided to fit. For example, with 1000 px usable the name column is 220 px wide.
        const auto drawRow = [&](int top, const QStringList& cells, const QColor& colour) {
            p.setPen(colour);
            int x = margin;
            for (size_t c = 0; c < kColumns.size(); ++c) {
                const int w = int(usable * kColumns[c].share);
                const QRect cell(x, top, w - rowH / 6, rowH);
                p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                           p.fontMetrics().elidedText(cells[int(c)], Qt::ElideRight, cell.width()));
                x += w;
            }
        };
        p.setFont(font);
        QStringList headers;
        for (const Column& c : kColumns)
            headers << QString::fromUtf8(c.caption);
        // The header takes row 2, under the two-row title. A rule is drawn at row 3, where the
        // lines begin.
        drawRow(rowH * 2, headers, QColor(0, 200, 255));
        p.setPen(QPen(QColor(0, 120, 160), 2));
        p.drawLine(margin, rowH * 3, width() - margin, rowH * 3);

        const int perPage = rowsPerPage();
        // The clamp keeps the first line inside the list if page_ is past the current page count.
        const int first = qMin(page_, pageCount() - 1) * perPage;
        for (int i = 0; i < perPage && first + i < content.lines.size(); ++i) {
            const DisplayLine& line = content.lines[first + i];
            // A line with a remark is drawn in red, all others in white.
            drawRow(rowH * (3 + i), cellsOf(line), line.remark.isEmpty() ? Qt::white : QColor(255, 120, 120));
        }
        // The marker goes in the row just above the notice band, and only when there are several
        // pages.
        if (pageCount() > 1) {
            p.setPen(QColor(160, 160, 160));
            p.drawText(QRect(margin, height() - rowH * 2, width() - 2 * margin, rowH),
                       Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("第%1/%2页").arg(qMin(page_, pageCount() - 1) + 1).arg(pageCount()));
        }
    }
    // The notice is painted last over the bottom row, which rowsPerPage keeps free.
    if (!feed_.notice().isEmpty()) {
        const QRect band(0, height() - rowH, width(), rowH);
        p.fillRect(band, QColor(170, 0, 0));
        QFont noticeFont = font;
        noticeFont.setPixelSize(int(rowH * 0.45));
        p.setFont(noticeFont);
        p.setPen(Qt::white);
        p.drawText(band.adjusted(margin, 0, -margin, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(feed_.notice(), Qt::ElideRight, band.width() - 2 * margin));
    }
}

} // namespace velmora::board
