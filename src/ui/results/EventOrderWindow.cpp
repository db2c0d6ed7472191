/*
 * Base dialog for exporting the meet's scoring events as a workbook. A subclass supplies
 * workbook() and may add option widgets above the grid, while this class handles the grid, the
 * progress bar and the buttons. opened_ pairs the first show with the close, so the grid loads
 * once and saves its layout once for each showing.
 */
#include "ui/results/EventOrderWindow.h"

#include "core/spreadsheet/Sheet.h"
#include "ui/results/EventOrderGrid.h"
#include "ui/shared/Named.h"
#include "ui/shared/OkCancelRow.h"
#include "ui/shared/WindowContext.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

EventOrderWindow::EventOrderWindow(WindowContext& context, const QString& name, const QString& title,
                                   QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(name);
    setWindowTitle(title);
    eventsGrid_ = named(new EventOrderGrid(context, name, this), "PanelOrder");
    webLabel_ = named(new QLabel(QStringLiteral("* 此 Excel 可在网上发布"), this), "LblWeb");
    progress_ = named(new QProgressBar(this), "ProgressBar1");
    progress_->hide();

    layout_ = new QVBoxLayout(this);
    layout_->addWidget(eventsGrid_, 1);
    layout_->addWidget(webLabel_);
    layout_->addWidget(progress_);
    layout_->addWidget(buildButtons());
    resize(640, 480);
}

QWidget* EventOrderWindow::buildButtons()
{
    const OkCancelRow buttons = okCancelRow(this);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;
    connect(okButton_, &QPushButton::clicked, this, &EventOrderWindow::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &EventOrderWindow::BtnCancelClick);
    return buttons.panel;
}

void EventOrderWindow::addOptions(QWidget* options)
{
    // Index 0 puts the options above the grid. A later call goes above an earlier one.
    layout_->insertWidget(0, options);
}

void EventOrderWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events recur, for example after the window is restored, so only the first one loads the
    // grid.
    if (opened_)
        return;
    opened_ = true;
    eventsGrid_->open();
}

void EventOrderWindow::done(int result)
{
    // done runs for accept and reject alike. The flag keeps saveLayout from running twice, or
    // running when the grid was never opened.
    if (opened_) {
        opened_ = false;
        eventsGrid_->saveLayout();
    }
    QDialog::done(result);
}

void EventOrderWindow::BtnOKClick()
{
    // progress_ is handed over for the export to report into. The subclass's workbook() is wrapped
    // in an optional to fit the builder that saveAndOpenWorkbook takes.
    saveAndOpenWorkbook(this, context_.prompter, progress_, [this](const WorkbookProgress& progress) {
        return std::optional(workbook(progress));
    });
}

void EventOrderWindow::BtnCancelClick()
{
    reject();
}

} // namespace velmora
