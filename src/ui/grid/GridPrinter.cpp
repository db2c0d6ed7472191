/*
 * Prints a grid snapshot onto a paged device. printGrid sets up an A4 portrait printer with 10 mm
 * margins and a print preview whose paint requests call paintGrid, which takes the snapshot and
 * hands it to GridPagePainter. The painter scales the screen column widths to the device, then
 * lays out pages top to bottom. Each page opens with a centred title and a bold row of column
 * titles, rows grow to fit their wrapped text and move to a new page when they would reach the
 * footer, and each page closes with a footer of operator, site tag and product title.
 */
#include "core/Error.h"
#include "core/report/Fonts.h"
#include "ui/grid/GridExportTable.h"
#include "ui/grid/GridServices.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/MessageBoxPrompter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velmora {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kHeaderPixels = 16.0; // page header height in screen pixels
// Given in points, so the cell text scales with the device resolution without conversion.
constexpr double kCellPoints = 9.0;
constexpr double kPaddingMm = 1.0;
constexpr double kGapMm = 3.0;

// The Song typeface, resolved to Noto CJK by the program's font aliases.
QFont songFont()
{
    installChineseFontAliases();
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kCellPoints);
    return font;
}

class GridPagePainter {
public:
    GridPagePainter(QPagedPaintDevice& device, const GridExportTable& table,
                    const PrintTexts& texts)
        : device_(device), table_(table), texts_(texts), painter_(&device)
    {
        // A painter that could not begin on the device is reported as an Error, which the caller
        // shows in a message box.
        if (!painter_.isActive())
            throw Error(QStringLiteral("无法开始打印。"));
        const double dpi = device.logicalDpiY();
        // mm_ is device units per millimetre; at 1200 dpi it is about 47.2.
        mm_ = dpi / 25.4;
        headerFont_ = songFont();
        headerFont_.setBold(true);
        // The header is sized in pixels, so it is converted. Example: 16 screen pixels at 96 dpi
        // become 16 × 1200 / 96 = 200 device pixels at 1200 dpi.
        headerFont_.setPixelSize(qRound(kHeaderPixels * dpi / kScreenDpi));
        cellFont_ = songFont();
        titleFont_ = cellFont_;
        titleFont_.setBold(true);
        layoutColumns(device.logicalDpiX());
    }

    int paint()
    {
        startPage();
        for (const QVariantList& row : table_.rows) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cellText(cell);
            double height = rowHeight(cells, cellFont_);
            // A row that does not fit starts a new page, unless the page has no body row yet; then
            // the row is drawn there instead, cut to the room left.
            if (y_ + height > tableBottom() && !pageEmpty_) {
                finishPage();
                device_.newPage();
                startPage();
            }
            // Example: with 100 units left and a 150-unit row on an empty page, the row is drawn
            // 100 high. The height becomes 0 if the title row already reached the bottom.
            height = qMax(0.0, qMin(height, tableBottom() - y_));
            drawRow(cells, row, height, cellFont_);
            pageEmpty_ = false;
        }
        finishPage();
        painter_.end();
        // The count includes the page begun in the constructor's first startPage, so even an empty
        // grid gives one page.
        return pages_;
    }

private:
    // Screen widths, shrunk to the page width when the grid is wider.
    void layoutColumns(double dpiX)
    {
        double total = 0;
        for (int w : table_.widths)
            total += w * dpiX / kScreenDpi;
        // Example: widths of 400 and 600 screen pixels at 600 dpi give 2500 and 3750 units; on a
        // 5000-wide page the scale is 0.8, giving 2000 and 3000. A narrower grid keeps its size
        // and is never stretched.
        const double scale = total > device_.width() ? device_.width() / total : 1.0;
        for (int w : table_.widths)
            widths_ << w * dpiX / kScreenDpi * scale;
    }

    double padding() const { return kPaddingMm * mm_; }
    double footerHeight() const
    {
        // One line of cell text with padding above and below.
        return QFontMetricsF(cellFont_, &device_).height() + 2 * padding();
    }
    // Body rows stop a gap of kGapMm above the footer.
    double tableBottom() const { return device_.height() - footerHeight() - kGapMm * mm_; }

    double rowHeight(const QStringList& cells, const QFont& font) const
    {
        const QFontMetricsF metrics(font, &device_);
        double height = metrics.height();
        // Each cell is measured wrapped to its column width minus padding, at least 1 unit, in a
        // practically unbounded height. The tallest cell sets the height, and no row is lower than
        // one text line.
        for (int c = 0; c < cells.size() && c < widths_.size(); ++c) {
            const QRectF room(0, 0, qMax(1.0, widths_.at(c) - 2 * padding()), 1e6);
            height = qMax(height,
                          metrics.boundingRect(room, Qt::TextWordWrap, cells.at(c)).height());
        }
        return height + 2 * padding();
    }

    void drawRow(const QStringList& cells, const QVariantList& values, double height,
                 const QFont& font)
    {
        painter_.setFont(font);
        double x = 0;
        // Cells beyond the known column widths are not drawn.
        for (int c = 0; c < cells.size() && c < widths_.size(); ++c) {
            const QRectF cell(x, y_, widths_.at(c), height);
            painter_.drawRect(cell);
            // An empty values list marks the title row, which is centred. In body rows numbers
            // align right and other text aligns left.
            const Qt::Alignment align = values.isEmpty() ? Qt::AlignHCenter
                : isNumberCell(values.at(c))            ? Qt::AlignRight
                                                         : Qt::AlignLeft;
            painter_.drawText(cell.adjusted(padding(), padding(), -padding(), -padding()),
                              int(align | Qt::AlignVCenter | Qt::TextWordWrap), cells.at(c));
            x += widths_.at(c);
        }
        y_ += height;
    }

    void startPage()
    {
        ++pages_;
        pageEmpty_ = true;
        // A pen of width 0 is cosmetic and draws one-device-pixel lines at any resolution.
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setFont(headerFont_);
        const double titleHeight = QFontMetricsF(headerFont_, &device_).height();
        painter_.drawText(QRectF(0, 0, device_.width(), titleHeight), Qt::AlignCenter,
                          texts_.title);
        // The column titles begin a gap below the page title and are repeated on every page.
        y_ = titleHeight + kGapMm * mm_;
        drawRow(table_.titles, {}, rowHeight(table_.titles, titleFont_), titleFont_);
    }

    void finishPage()
    {
        painter_.setFont(cellFont_);
        // The three footer texts share one rectangle at the page bottom, aligned left, centre and
        // right.
        const QRectF footer(0, device_.height() - footerHeight(), device_.width(), footerHeight());
        painter_.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("制表：") + texts_.operatorName);
        painter_.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, texts_.siteTag);
        painter_.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, texts_.productTitle);
    }

    QPagedPaintDevice& device_;
    // table_ and texts_ are references, so the painter must not outlive paintGrid's snapshot or
    // the caller's texts.
    const GridExportTable& table_;
    const PrintTexts& texts_;
    QPainter painter_;
    QFont headerFont_, titleFont_, cellFont_;
    QList<double> widths_;
    double mm_ = 1;
    double y_ = 0;
    bool pageEmpty_ = true;
    int pages_ = 0;
};

} // namespace

int paintGrid(QPagedPaintDevice& device, QTableView* grid, const PrintTexts& texts)
{
    const GridExportTable table = gridExportTable(grid);
    return GridPagePainter(device, table, texts).paint();
}

void printGrid(QWidget* parent, QTableView* grid, const PrintTexts& texts)
{
    // HighResolution uses the printer's own resolution, so mm_ and the pixel conversions above
    // work from its real dpi.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPrintPreviewDialog preview(&printer, parent);
    MessageBoxPrompter prompter(parent);
    // The preview may request painting more than once, and each request takes a fresh snapshot of
    // the grid. Errors are shown by the prompter rather than thrown out of the dialog.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        runShowingErrors(prompter, [&] { paintGrid(*target, grid, texts); });
    });
    preview.exec();
}

} // namespace velmora
