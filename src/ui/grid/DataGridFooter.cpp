/*
 * Paints a footer strip under a table view whose texts line up with the view's shown columns.
 * cells() gives a record-count caption and the model's row count, and cellWidth and rowHeight
 * report the room these need. paintEvent reads column positions from the horizontal header on
 * every paint and puts each text into the next shown column in visual order.
 */
#include "ui/grid/DataGridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace velmora {

DataGridFooter::DataGridFooter(QTableView* grid) : QWidget(grid), grid_(grid)
{
    setObjectName(QStringLiteral("Footer"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QStringList DataGridFooter::cells() const
{
    // Without a model the count reads 0.
    const int rows = grid_->model() ? grid_->model()->rowCount() : 0;
    return {QStringLiteral("记录数："), QString::number(rows)};
}

namespace {

// Room beside a footer text on either side.
constexpr int kCellPadding = 4;

} // namespace

int DataGridFooter::cellWidth(int i) const
{
    // The count is measured with five digits, so it does not outgrow its
    // column as rows arrive.
    const QString text = i == 0 ? cells().first() : QStringLiteral("00000");
    // Example: the text's advance plus 4 on each side plus 1 adds 9 pixels. Any index other than 0
    // is measured as "00000", whatever cells() holds there.
    return fontMetrics().horizontalAdvance(text) + 2 * kCellPadding + 1;
}

int DataGridFooter::rowHeight() const
{
    return fontMetrics().height() + 8;
}

void DataGridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    // A line across the top separates the footer from the grid's rows.
    p.drawLine(0, 0, width(), 0);
    const QHeaderView* header = grid_->horizontalHeader();
    const QStringList texts = cells();
    int cell = 0;
    // Visual order follows columns the user has moved. Hidden sections are skipped so texts land
    // only on shown columns, and the loop ends once every text from cells() is placed.
    for (int visual = 0; visual < header->count() && cell < texts.size(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        // Positions come from the header's viewport, so the texts move with the columns when the
        // grid scrolls sideways.
        const QRect r(header->sectionViewportPosition(logical), 0, header->sectionSize(logical),
                      height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(kCellPadding, 0, -kCellPadding, 0), Qt::AlignVCenter | Qt::AlignLeft, texts.at(cell++));
    }
}

} // namespace velmora
