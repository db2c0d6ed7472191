/*
 * Draws a meet's status as a picture in a grid cell. A status of 1 gives a red octagon with a
 * white bar; any other value gives a green disc with a white arrow pointing right. paintMeetStatus
 * centres a box of kMeetStatusBoxWidth in the cell and fits a square in it. TMeetStatusDelegate
 * paints the cell's usual background without its text, then the picture, and asks for exactly that
 * width.
 */
#include "ui/reference/UnitGameStatusPicture.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace {

const QColor kStopRed(0xcc, 0x1f, 0x1f);
const QColor kGoGreen(0x1f, 0x9d, 0x3a);

QPolygonF octagon(const QRectF& square)
{
    QPolygonF points;
    const QPointF centre = square.center();
    const qreal radius = square.width() / 2;
    for (int i = 0; i < 8; ++i) {
        // Corners start at 22.5° and step by 45°, so the edges lie flat at the top, bottom and
        // sides. A 20-wide square gives a radius of 10.
        const qreal angle = qDegreesToRadians(22.5 + 45.0 * i);
        points << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return points;
}

void paintStop(QPainter* painter, const QRectF& square)
{
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(kStopRed);
    painter->drawPolygon(octagon(square));
    // The bar is a fifth of the height and three fifths of the width, centred: in a 20 square it
    // is 12 by 4, starting 4 in from the left.
    const qreal barHeight = square.height() / 5;
    const QRectF bar(square.left() + square.width() / 5, square.center().y() - barHeight / 2,
                     square.width() * 3 / 5, barHeight);
    painter->fillRect(bar, Qt::white);
}

void paintGo(QPainter* painter, const QRectF& square)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(kGoGreen);
    painter->drawEllipse(square);
    const qreal w = square.width();
    const QPointF c = square.center();
    QPainterPath arrow;
    // Each point is a fraction of the width away from the centre, so the arrow scales with the
    // square; the tip sits 0.30 of the width to the right.
    arrow.moveTo(c + QPointF(-w * 0.28, -w * 0.08));
    arrow.lineTo(c + QPointF(0, -w * 0.08));
    arrow.lineTo(c + QPointF(0, -w * 0.24));
    arrow.lineTo(c + QPointF(w * 0.30, 0));
    arrow.lineTo(c + QPointF(0, w * 0.24));
    arrow.lineTo(c + QPointF(0, w * 0.08));
    arrow.lineTo(c + QPointF(-w * 0.28, w * 0.08));
    arrow.closeSubpath();
    painter->setBrush(Qt::white);
    painter->drawPath(arrow);
}

} // namespace

void paintMeetStatus(QPainter* painter, const QRect& box, bool finished)
{
    const QRect centred(box.center().x() - kMeetStatusBoxWidth / 2, box.top(), kMeetStatusBoxWidth,
                        box.height());
    // The square is 4 less than the box's smaller side, but never below 4. A 20-high cell in a
    // wider box gives a 16 square.
    const int side = qMax(4, qMin(centred.width(), centred.height()) - 4);
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(centred).center());
    // Pen, brush and antialiasing are restored afterwards, so other cells are drawn as before.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (finished)
        paintStop(painter, square);
    else
        paintGo(painter, square);
    painter->restore();
}

void TMeetStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The text is cleared so the raw status number is not drawn under the picture; the style still
    // paints selection and background.
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    // The stored value is read with EditRole and compared with 1 to choose the picture.
    paintMeetStatus(painter, option.rect, index.data(Qt::EditRole).toInt() == 1);
}

QSize TMeetStatusDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    return {kMeetStatusBoxWidth, QStyledItemDelegate::sizeHint(option, index).height()};
}
