/*
 * Prints the list for one heat of an event named by the caller. The heat names are loaded into the
 * combo the first time the dialog is shown. Print then loads the entrants of the heat shown,
 * builds a next-round report headed by the meet name, event title, heat and the current time, and
 * opens it in the preview.
 */
#include "ui/scheduling/UnitBtnPlayAgainPrint.h"

#include "core/scheduling/NextRoundList.h"
#include "core/session/SessionContext.h"
#include "ui/report/ReportPreview.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace velmora;

TFrmBtnPlayAgainPrint::TFrmBtnPlayAgainPrint(WindowContext& context, int gameItemsId, const QString& eventTitle,
                                             QWidget* parent)
    : QDialog(parent), context_(context), eventId_(gameItemsId), eventTitle_(eventTitle)
{
    setObjectName(QStringLiteral("FrmBtnPlayAgainPrint"));
    setWindowTitle(QStringLiteral("复赛名单"));
    heatCombo_ = named(new QComboBox(this), "CBGroup");
    heatCombo_->setMinimumContentsLength(4);
    printButton_ = named(new QPushButton(QStringLiteral("打印"), this), "BtnPrint");
    exitButton_ = named(new QPushButton(QStringLiteral("返回"), this), "BtnExit");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(named(new QLabel(QStringLiteral("第"), this), "LblGroup1"));
    layout->addWidget(heatCombo_);
    layout->addWidget(named(new QLabel(QStringLiteral("组"), this), "LblGroup2"));
    layout->addSpacing(16);
    layout->addWidget(printButton_);
    layout->addWidget(exitButton_);

    connect(printButton_, &QPushButton::clicked, this, &TFrmBtnPlayAgainPrint::BtnPrintClick);
    connect(exitButton_, &QPushButton::clicked, this, &TFrmBtnPlayAgainPrint::BtnExitClick);
}

// opened_ makes the heat list load only once, however often the dialog is shown again.
void TFrmBtnPlayAgainPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    runShowingErrors(context_.prompter, [&] { heatCombo_->addItems(eventHeats(context_.db, eventId_)); });
}

void TFrmBtnPlayAgainPrint::BtnPrintClick()
{
    // With no heats loaded the index is -1, so nothing is printed.
    if (heatCombo_->currentIndex() < 0)
        return;
    std::vector<ListedEntrant> entrants;
    // If the entrants cannot be loaded, no report is built or previewed.
    if (!runShowingErrors(context_.prompter,
                          [&] { entrants = heatEntrants(context_.db, eventId_, heatCombo_->currentText()); }))
        return;
    // The same combo text picks the entrants and titles the heading, so the printed heat always
    // matches the listed one.
    const NextRoundHeading heading{context_.session.CurrentGameName, eventTitle_, heatCombo_->currentText(),
                                   QDateTime::currentDateTime()};
    previewReport(this, nextRoundListReport(heading, entrants), eventTitle_ + QStringLiteral("名单"));
}

void TFrmBtnPlayAgainPrint::BtnExitClick()
{
    close();
}
