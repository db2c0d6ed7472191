/*
 * Implements a wrapping layout: items are kept in a list and both placed and measured by one
 * routine, arrange, which setGeometry calls to place items and heightForWidth calls only to
 * measure. Hidden items take no room when rows are built. The layout asks for no extra space in
 * either direction, so its height follows the width it is given.
 */
#include "ui/shared/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace velmora {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    // The layout owns and deletes each item it took in.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // An out-of-range index gives null, which also ends the destructor's loop.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// The widest item decides how narrow the row may become.
QSize FlowLayout::minimumSize() const
{
    // Hidden items still count here, unlike in sizeHint and arrange.
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Everything on one row when there is room for it.
QSize FlowLayout::sizeHint() const
{
    const int gap = spacing();
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The gap goes only between items: hints 40 and 60 wide with spacing 6 give 106.
        width += (width > 0 ? gap : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Wraps only when the row already holds an item, so an item wider than the area still gets
        // a row to itself; with the area from x 0 to right 99, a 60-wide item at x 50 would end at
        // 110 and moves down.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    // The height runs from the top of rect through the last row plus the bottom margin; the top
    // margin is included because y started at area.y(). With no visible items it is the two
    // margins alone.
    return y + rowHeight - rect.y() + m.bottom();
}

} // namespace velmora
