/*
 * Paints the picture scaled to cover the widget, centred; a null picture paints nothing.
 */
#include "ui/app/BackgroundPicture.h"

#include <QPainter>

BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BackgroundPicture::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void BackgroundPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: a 1000×500 picture in an 800×600 widget scales to 1200×600 and is drawn from x =
    // -200, cutting 200 pixels off each side.
    const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawPixmap(target, picture_);
}
