/*
 * Builds the modal preview dialog around a QPrintPreviewWidget, which repaints from pages that are
 * already laid out whenever it asks. previewReport is the entry point: it lays a report out first
 * and opens the dialog only when that succeeds. The dialog owns its printer, and the view, the
 * print dialog and every repaint share it. The page layout and document name set in the
 * constructor therefore carry into printing. Page navigation keeps the page label in step by hand.
 */
#include "ui/report/ReportPreview.h"

#include "core/data/Paths.h"
#include "core/report/ReportRenderer.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/MessageBoxPrompter.h"
#include "ui/shared/ToolButtons.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Each 放大 multiplies the zoom by this factor and each 缩小 divides by it. Two clicks in from 100%
// give about 156%, and two clicks out return to 100%.
constexpr double kZoomStep = 1.25;

} // namespace

ReportPreview::ReportPreview(report::LaidOutReport pages, const QString& title, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), title_(title),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FrmReportPreview"));
    setWindowTitle(QStringLiteral("打印预览 - ") + title);
    // Full-page mode puts the origin at the paper's corner rather than at the printable area, so
    // the laid-out pages' own margins decide where things land.
    printer_->setFullPage(true);
    printer_->setPageLayout(pages_.pageLayout());
    printer_->setDocName(title);

    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("PreviewPages"));
    // The view emits this for every repaint and for print(). A painting failure is shown in a
    // message box instead of escaping from the signal handler.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        MessageBoxPrompter prompter(this);
        runShowingErrors(prompter, [&] { report::paintReport(pages_, *printer); });
    });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(view_, 1);
    resize(1000, 700);
    // Starts on the whole-page zoom once the view is in the layout.
    view_->fitInView();
}

ReportPreview::~ReportPreview() = default;

QWidget* ReportPreview::buildToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // add makes one named tool button, wires its click to action (a lambda or a member slot of
    // this dialog) and appends it to the row. The buttons therefore appear in call order.
    const auto add = [&](const char* name, const QString& caption, auto action) {
        QToolButton* b = toolButton(bar, QString::fromLatin1(name), caption);
        connect(b, &QToolButton::clicked, this, action);
        row->addWidget(b);
    };
    add("BtnZoomIn", QStringLiteral("放大"), [this] { view_->zoomIn(kZoomStep); });
    add("BtnZoomOut", QStringLiteral("缩小"), [this] { view_->zoomOut(kZoomStep); });
    add("BtnFitWidth", QStringLiteral("页宽"), [this] { view_->fitToWidth(); });
    add("BtnFitPage", QStringLiteral("整页"), [this] { view_->fitInView(); });
    row->addSpacing(12);
    add("BtnFirstPage", QStringLiteral("首页"), [this] { goToPage(1); });
    // Pages are numbered from 1. Prior on page 1 asks for page 0, and Next on the last page asks
    // for one past it. The view's setCurrentPage ignores numbers outside 1..pageCount, and the
    // label simply repeats the unchanged page.
    add("BtnPriorPage", QStringLiteral("上一页"), [this] { goToPage(currentPage() - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("LblPage"));
    row->addWidget(pageLabel_);
    add("BtnNextPage", QStringLiteral("下一页"), [this] { goToPage(currentPage() + 1); });
    add("BtnLastPage", QStringLiteral("末页"), [this] { goToPage(pageCount()); });
    row->addSpacing(12);
    add("BtnPrint", QStringLiteral("打印"), &ReportPreview::BtnPrintClick);
    add("BtnSavePdf", QStringLiteral("保存为PDF"), &ReportPreview::BtnSavePdfClick);
    row->addStretch();
    // Rejecting ends exec() in previewReport.
    add("BtnClose", QStringLiteral("关闭"), &ReportPreview::reject);
    return bar;
}

int ReportPreview::pageCount() const
{
    return view_->pageCount();
}

int ReportPreview::currentPage() const
{
    return view_->currentPage();
}

// The view reports a page change only when scrolling finds one, which a
// jump it makes itself never does; the label follows it here.
void ReportPreview::goToPage(int page)
{
    view_->setCurrentPage(page);
    showPageNumber();
}

void ReportPreview::showPageNumber()
{
    // For example, the second of five pages reads 第 2 / 5 页.
    pageLabel_->setText(QStringLiteral("第 %1 / %2 页").arg(currentPage()).arg(pageCount()));
}

void ReportPreview::BtnPrintClick()
{
    // The dialog edits the shared printer, so the printer and paper chosen there are what
    // view_->print() uses. Cancelling prints nothing.
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        view_->print();
}

void ReportPreview::BtnSavePdfClick()
{
    // Suggests title_.pdf in the data folder. An empty path means the dialog was cancelled.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("保存为PDF"), QDir(dataFolder()).filePath(title_ + QStringLiteral(".pdf")),
        QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    MessageBoxPrompter prompter(this);
    // Writes from pages_, the same laid-out pages the view shows, without going through printer_.
    runShowingErrors(prompter, [&] { report::writePdf(pages_, path, title_); });
}

void previewReport(QWidget* parent, const report::Report& report, const QString& title)
{
    MessageBoxPrompter prompter(parent);
    report::LaidOutReport pages;
    // Layout runs before any dialog exists, so a layout error shows a message and no empty preview
    // opens.
    if (!runShowingErrors(prompter, [&] { pages = report::layOut(report); }))
        return;
    // The dialog lives on the stack. exec blocks until it closes, and then the dialog and its
    // printer are destroyed together.
    ReportPreview preview(std::move(pages), title, parent);
    preview.exec();
}

} // namespace velmora
