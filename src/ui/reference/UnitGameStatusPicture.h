#pragma once

#include <QStyledItemDelegate>

class QPainter;
class QRect;

// Width of the box the meets grid draws a status picture in.
constexpr int kMeetStatusBoxWidth = 34;

// A stop sign (red octagon with a white bar) for a finished meet, a go sign
// (green disc with a white arrow) otherwise, centred in box.
void paintMeetStatus(QPainter* painter, const QRect& box, bool finished);

// The meets grid's status column: the picture in place of the GameStatus
// number (1 finished, anything else in progress).
class TMeetStatusDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
