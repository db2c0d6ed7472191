#pragma once

#include "core/report/ReportLayout.h"

#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace velmora::report {

// Paints one laid-out page; the painter's origin is the paper's top-left
// corner and dotsPerMm its resolution.
void paintPage(QPainter& painter, const LaidOutPage& page, double dotsPerMm);

// Paints every page on a paged device (printer, PDF writer) whose page
// layout is the report's, drawing on the whole sheet. Raises Error when the
// device cannot be painted on.
void paintReport(const LaidOutReport& report, QPagedPaintDevice& device);

// The report as a PDF file with its fonts embedded; the title goes into the
// document's properties. Raises Error when the file cannot be written.
void writePdf(const LaidOutReport& report, const QString& path, const QString& title);

// One page as a white picture at dpi dots per inch.
QImage pageImage(const LaidOutReport& report, int page, int dpi);

} // namespace velmora::report
