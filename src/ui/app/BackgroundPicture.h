#pragma once

#include <QPixmap>
#include <QWidget>

// The main window's background: the picture stretched over the whole area,
// centred, cut rather than distorted.
class BackgroundPicture : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
