#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>

namespace velmora::report {

// Every measure of a report is in millimetres; font sizes are in points.

// A typeface by the name the documents use (宋体, 黑体, 仿宋_GB2312, 新宋体,
// Arial); the Chinese names resolve through the program's font aliases.
struct Font {
    QString family = QStringLiteral("宋体");
    double points = 10.5;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

// What a text does when it is larger than its box. Either way it stays
// inside the box.
enum class Fit {
    Shrink, // keep its lines, make the font smaller
    Wrap,   // break lines at the box width, then shrink if still too tall
};

struct TextItem {
    QRectF box;
    QString text; // "\n" breaks a line
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Fit fit = Fit::Shrink;
};

enum class LineStyle { Solid, Dotted };

struct LineItem {
    QPointF from;
    QPointF to;
    double width = 0.2;
    LineStyle style = LineStyle::Solid;
};

// A rectangle's outline.
struct FrameItem {
    QRectF box;
    double width = 0.2;
};

// A picture scaled into its box, keeping its proportions.
struct ImageItem {
    QRectF box;
    QImage image;
};

using Item = std::variant<TextItem, LineItem, FrameItem, ImageItem>;

} // namespace velmora::report
