/*
 * Paints laid-out pages with QPainter, converting millimetres to device dots. ItemPainter draws
 * each kind of item, paintPage visits one page's items, and paintReport runs through the pages on
 * a paged device. writePdf renders into memory and rewrites the text maps before writing the file;
 * pageImage draws a single page onto a white image.
 */
#include "core/report/ReportRenderer.h"

#include "core/Error.h"
#include "core/OwnerOnlyFile.h"
#include "core/report/Fonts.h"
#include "core/report/PdfTextMap.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace velmora::report {

namespace {

class ItemPainter {
public:
    // mm_ is device dots per millimetre; every box and point is multiplied by it.
    ItemPainter(QPainter& painter, double dotsPerMm) : painter_(painter), mm_(dotsPerMm) {}

    void operator()(const TextItem& item) const
    {
        painter_.setPen(Qt::black);
        painter_.setFont(qtFont(item.font));
        // Qt clips a text that is larger than its rectangle.
        painter_.drawText(rect(item.box), int(item.align), item.text);
    }

    void operator()(const LineItem& item) const
    {
        QPen pen = this->pen(item.width);
        if (item.style == LineStyle::Dotted)
            pen.setDashPattern({1.0, 2.0});
        painter_.setPen(pen);
        painter_.drawLine(item.from * mm_, item.to * mm_);
    }

    void operator()(const FrameItem& item) const
    {
        painter_.setPen(pen(item.width));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(rect(item.box));
    }

    void operator()(const ImageItem& item) const
    {
        if (item.image.isNull())
            return;
        const QRectF box = rect(item.box);
        QSizeF size = item.image.size();
        // The image is scaled to fit the box with its proportions kept, then centred: a 200×100
        // image in a 50×50 box becomes 50×25, with 12.5 left above and below.
        size.scale(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(box.center());
        painter_.drawImage(target, item.image);
    }

private:
    QRectF rect(const QRectF& mm) const
    {
        return QRectF(mm.topLeft() * mm_, mm.size() * mm_);
    }

    QPen pen(double widthMm) const
    {
        // Rules are at least one dot wide, so thin ones still show at low resolution: a 0.2 mm
        // rule at 96 dpi (about 3.78 dots/mm) would otherwise be 0.76 dots.
        QPen pen(Qt::black, qMax(1.0, widthMm * mm_));
        // Flat caps end a line exactly at its points, so the crossing rules of a grid do not stick
        // out by half a width.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    QPainter& painter_;
    double mm_;
};

} // namespace

void paintPage(QPainter& painter, const LaidOutPage& page, double dotsPerMm)
{
    const ItemPainter paintItem(painter, dotsPerMm);
    for (const Item& item : page.items)
        std::visit(paintItem, item);
}

void paintReport(const LaidOutReport& report, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("无法开始打印。"));
    painter.setRenderHint(QPainter::Antialiasing);
    // Dividing by 25.4 mm per inch gives dots per millimetre; the same factor is used for both
    // axes.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        // A begun device already holds the first page, so newPage is called only before each later
        // page.
        if (i > 0)
            device.newPage();
        paintPage(painter, report.pages[i], dotsPerMm);
    }
    painter.end();
}

void writePdf(const LaidOutReport& report, const QString& path, const QString& title)
{
    // The PDF is built in memory first, so withIdeographsForRadicals can rewrite its text maps
    // before anything reaches the file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmora"));
        writer.setPageLayout(report.pageLayout());
        paintReport(report, writer);
    }
    OwnerOnlyFile made(path);
    QFile file(path);
    // The mapped data keeps the buffer's length, so writing fewer bytes than buffer.size() counts
    // as a failure.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(withIdeographsForRadicals(buffer.data())) != buffer.size() || !file.flush())
        throw Error(QStringLiteral("无法写入文件：%1").arg(path), QStringLiteral("提示"),
                    file.errorString());
    made.keep();
}

QImage pageImage(const LaidOutReport& report, int page, int dpi)
{
    // At 150 dpi, A4 portrait (210 × 297 mm) becomes 1240 × 1754 pixels after toSize rounds.
    const QSizeF paper = report.paper() * (dpi / 25.4);
    QImage image(paper.toSize(), QImage::Format_RGB32);
    // The resolution is stored as dots per metre: 150 dpi gives qRound(150 / 0.0254) = 5906.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // std::vector::at throws std::out_of_range for a page number past the end.
    paintPage(painter, report.pages.at(page), dpi / 25.4);
    return image;
}

} // namespace velmora::report
