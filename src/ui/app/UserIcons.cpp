#include "ui/app/UserIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include <vector>

namespace velmora {

namespace {

// A head and shoulders on a round badge; colours spread over the hue circle,
// every other picture with a lighter badge so neighbours differ.
QIcon drawUserIcon(int index)
{
    const int size = 48;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const int hue = index * 360 / kUserIconCount;
    const QColor badge = QColor::fromHsv(hue, 90, index % 2 ? 250 : 215);
    const QColor figure = QColor::fromHsv((hue + 180) % 360, 160, 120);

    p.setPen(Qt::NoPen);
    p.setBrush(badge);
    p.drawEllipse(2, 2, size - 4, size - 4);
    p.setBrush(figure);
    p.drawEllipse(QPointF(size / 2.0, 18), 8, 8);
    p.drawChord(QRectF(10, 28, size - 20, 28), 0, 180 * 16);
    return QIcon(pixmap);
}

} // namespace

QIcon userIcon(int index)
{
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> all;
        for (int i = 0; i < kUserIconCount; ++i)
            all.push_back(drawUserIcon(i));
        return all;
    }();
    return icons.at(index);
}

QIcon randomUserIcon()
{
    return userIcon(QRandomGenerator::global()->bounded(kUserIconCount));
}

} // namespace velmora
