/*
 * Prints an event's posting sheet either for its first N places or for one chosen heat, and shows
 * it in the report preview. The constructor builds the two radio choices, and the heat list is
 * enabled only while its radio is checked. The heat list is filled once, on the first show, from
 * the event's heats. Printing reads the cells for the chosen mode, builds a sheet head from the
 * meet name, the title, the record unit and the wind line, and hands the sheet to the preview.
 */
#include "ui/results/UnitFillRecordPrintMid.h"

#include "core/documents/PostingSheet.h"
#include "core/results/HeatWinds.h"
#include "core/scheduling/NextRoundList.h"
#include "core/session/SessionContext.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Upper bound of the places spin box.
constexpr int kMostPlaces = 999;

} // namespace

TFrmFillRecordPrintMid::TFrmFillRecordPrintMid(WindowContext& context, int gameItemsId, const QString& recordUnit,
                                               const QString& eventTitle, int places, QWidget* parent)
    : QDialog(parent), context_(context), eventId_(gameItemsId), recordUnit_(recordUnit), eventTitle_(eventTitle)
{
    setObjectName(QStringLiteral("FrmFillRecordPrintMid"));
    setWindowTitle(QStringLiteral("名次报表打印"));
    placesRadio_ = named(new QRadioButton(QStringLiteral("前"), this), "RadioButton1");
    // A spin box takes digits only, so N is always a whole number.
    placesEdit_ = named(new QSpinBox(this), "EditConfig");
    // QSpinBox clamps `setValue` into 1..999, so a caller's 0 shows as 1.
    placesEdit_->setRange(1, kMostPlaces);
    placesEdit_->setValue(places);
    heatRadio_ = named(new QRadioButton(QStringLiteral("第"), this), "RadioButton2");
    heatCombo_ = named(new QComboBox(this), "CBGroup");
    heatCombo_->setMinimumContentsLength(4);
    heatCombo_->setEnabled(false);
    printButton_ = named(new QPushButton(QStringLiteral("排名表"), this), "BtnRecordPrint");
    exitButton_ = named(new QPushButton(QStringLiteral("返回"), this), "BtnExit");
    placesRadio_->setChecked(true);

    auto* choices = new QGridLayout;
    choices->addWidget(placesRadio_, 0, 0);
    choices->addWidget(placesEdit_, 0, 1);
    choices->addWidget(named(new QLabel(QStringLiteral("名"), this), "LblPlaces"), 0, 2);
    choices->addWidget(heatRadio_, 1, 0);
    choices->addWidget(heatCombo_, 1, 1);
    choices->addWidget(named(new QLabel(QStringLiteral("组"), this), "LblGroup"), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton_);
    buttons->addWidget(exitButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // `toggled` carries the checked state, so the heat combo is enabled exactly while "第" is
    // chosen. Both radios have the dialog as parent, so they are mutually exclusive.
    connect(heatRadio_, &QRadioButton::toggled, heatCombo_, &QComboBox::setEnabled);
    connect(printButton_, &QPushButton::clicked, this, &TFrmFillRecordPrintMid::BtnRecordPrintClick);
    connect(exitButton_, &QPushButton::clicked, this, &TFrmFillRecordPrintMid::BtnExitClick);
}

void TFrmFillRecordPrintMid::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows return here, so the heats are added only once.
    if (opened_)
        return;
    opened_ = true;
    runShowingErrors(context_.prompter, [&] { heatCombo_->addItems(eventHeats(context_.db, eventId_)); });
}

void TFrmFillRecordPrintMid::BtnRecordPrintClick()
{
    const bool byHeat = heatRadio_->isChecked();
    // With no heats read, printing by heat does nothing.
    if (byHeat && heatCombo_->currentIndex() < 0)
        return;
    const QString heat = heatCombo_->currentText();
    const QString title = byHeat ? heatTitle(eventTitle_, heat) : placesTitle(eventTitle_);
    std::vector<PostingCell> cells;
    // The print goes on only when `runShowingErrors` returns true for the cell read.
    if (!runShowingErrors(context_.prompter, [&] {
            cells = byHeat ? heatCells(context_.db, eventId_, heat)
                           : placeCells(context_.db, eventId_, placesEdit_->value());
        }))
        return;
    // The wind line is for the chosen heat, or for the event with an empty heat when printing by
    // places.
    const PostingSheetHead head{context_.session.CurrentGameName, title, recordUnit_,
                                windsLine(context_.db, eventId_, byHeat ? heat : QString())};
    // The sheet is stamped with the current time.
    previewReport(this, postingSheetReport(head, cells, QDateTime::currentDateTime()), title);
}

void TFrmFillRecordPrintMid::BtnExitClick()
{
    close();
}
