#pragma once

#include "core/report/ReportLayout.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace velmora {

namespace report {
struct Report;
}

// The preview every printed document opens in: the laid-out pages with
// zoom and page navigation, printing (through the print dialog) and saving
// as PDF. Nothing prints without it.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // title: the document's name, for the caption and the PDF file name.
    ReportPreview(report::LaidOutReport pages, const QString& title, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    int currentPage() const;

public slots:
    void BtnPrintClick();
    void BtnSavePdfClick();

private:
    QWidget* buildToolBar();
    void goToPage(int page);
    void showPageNumber();

    report::LaidOutReport pages_;
    QString title_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_;
    QLabel* pageLabel_;
};

// Lays the report out and shows it in the preview, modally; a failure to
// lay it out is shown as a message.
void previewReport(QWidget* parent, const report::Report& report, const QString& title);

} // namespace velmora
