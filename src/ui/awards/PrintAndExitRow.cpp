/*
 * Builds the button row at the foot of a certificate dialog: a stretch pushes the print and exit
 * buttons to the right, print runs the given callback and exit closes the dialog.
 */
#include "ui/awards/PrintAndExitRow.h"

#include "ui/shared/Named.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

QHBoxLayout* printAndExitRow(QDialog* window, const char* printName, const QString& printCaption,
                             const std::function<void()>& print)
{
    auto* printButton = named(new QPushButton(printCaption, window), printName);
    auto* exit = named(new QPushButton(QStringLiteral("退出"), window), "BtnExit");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(printButton);
    row->addWidget(exit);
    // Passing window as the context object means Qt drops this connection when the dialog is
    // destroyed.
    QObject::connect(printButton, &QPushButton::clicked, window, print);
    QObject::connect(exit, &QPushButton::clicked, window, &QDialog::close);
    return row;
}

} // namespace velmora
