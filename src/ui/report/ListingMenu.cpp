/*
 * Hangs a two-entry menu on a push button. Each entry calls build again when it is chosen. Only
 * when build returns without a shown error does the listing go on to the print preview or to a
 * saved and opened workbook. The button is the context object of both handlers, so they stop
 * working when the button is destroyed.
 */
#include "ui/report/ListingMenu.h"

#include "core/documents/Listing.h"
#include "core/documents/ListingReport.h"
#include "core/documents/ListingSheet.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/WorkbookOpening.h"

#include <QMenu>
#include <QPushButton>

namespace velmora {

void attachListingMenu(QPushButton* button, Prompter& prompter, const std::function<Listing()>& build)
{
    auto* menu = new QMenu(button);
    QAction* preview = menu->addAction(QStringLiteral("打印预览"));
    QAction* workbook = menu->addAction(QStringLiteral("导出到Excel"));
    // build is copied into each lambda because the caller's function object may be gone by the
    // time the menu is used. prompter is held by reference, so it must outlive the button.
    QObject::connect(preview, &QAction::triggered, button, [button, &prompter, build] {
        Listing listing;
        if (runShowingErrors(prompter, [&] { listing = build(); }))
            previewReport(button->window(), listingReport(listing), listing.name);
    });
    QObject::connect(workbook, &QAction::triggered, button, [&prompter, build] {
        Listing listing;
        if (runShowingErrors(prompter, [&] { listing = build(); }))
            saveAndOpenNamedWorkbook(listing.name, prompter,
                                     [&]() -> std::optional<Sheet> { return listingSheet(listing); });
    });
    button->setMenu(menu);
}

} // namespace velmora
