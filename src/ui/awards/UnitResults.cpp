/*
 * A dialog that writes a results book as a workbook, either for one age group or for one unit of
 * the current meet. The constructor lays out the choices, a hidden progress bar and OK/Cancel. The
 * two lists are filled once, on first show. OK picks the book function from the radio buttons and
 * hands it to saveAndOpenWorkbook together with the progress bar. unitIds_ runs parallel to the
 * unit combo, so the combo's current index selects the unit id.
 */
#include "ui/awards/UnitResults.h"

#include "core/awards/ResultsBook.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventChoices.h"
#include "core/spreadsheet/Sheet.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/OkCancelRow.h"
#include "ui/shared/WindowContext.h"
#include "ui/shared/WorkbookOpening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace velmora;

TFrmResults::TFrmResults(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmResults"));
    setWindowTitle(QStringLiteral("成绩册导出"));
    progress_ = named(new QProgressBar(this), "ProgressBar1");
    // Hidden from the start; only the export in BtnOKClick is handed this bar.
    progress_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    layout->addWidget(progress_);
    layout->addWidget(buildButtons());
    resize(420, 240);
}

QWidget* TFrmResults::buildChoices()
{
    auto* panel = named(new QWidget(this), "PanelChoices");
    byAgeGroup_ = named(new QRadioButton(QStringLiteral("按组别："), panel), "RBAgeGroup");
    // The age-group book is the default. The two radio buttons share the panel as parent, so Qt's
    // auto-exclusivity makes them one choice.
    byAgeGroup_->setChecked(true);
    ageGroups_ = named(new QComboBox(panel), "CmbAgeGroup");
    byUnit_ = named(new QRadioButton(QStringLiteral("按单位："), panel), "RBSchool");
    units_ = named(new QComboBox(panel), "CmbSchool");
    byHeat_ = named(new QCheckBox(QStringLiteral("分组成绩"), panel), "CBGroup");
    showTime_ = named(new QCheckBox(QStringLiteral("显示时间"), panel), "CBTime");
    oneFewer_ = named(new QCheckBox(QStringLiteral("减一录取"), panel), "CBOneFewer");
    // Starts from ResultsBookOptions' own default, so that default is kept in one place.
    oneFewer_->setChecked(ResultsBookOptions{}.oneFewer);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(byAgeGroup_, 0, 0);
    grid->addWidget(ageGroups_, 0, 1);
    grid->addWidget(byUnit_, 1, 0);
    grid->addWidget(units_, 1, 1);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* box : {byHeat_, showTime_, oneFewer_})
        boxes->addWidget(box);
    boxes->addStretch();
    grid->addLayout(boxes, 2, 0, 1, 2);
    // Column 1 takes the spare width, so the combos stretch and the radio captions do not.
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* TFrmResults::buildButtons()
{
    const OkCancelRow buttons = okCancelRow(this);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;
    connect(okButton_, &QPushButton::clicked, this, &TFrmResults::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &TFrmResults::BtnCancelClick);
    return buttons.panel;
}

void TFrmResults::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The lists are filled on the first show only. Without opened_, each later show would append
    // every age group and unit again.
    if (opened_)
        return;
    opened_ = true;
    // A failure while reading the lists goes to the prompter instead of escaping showEvent.
    runShowingErrors(context_.prompter, [this] { fillLists(); });
}

// An empty first age group takes every event.
void TFrmResults::fillLists()
{
    const int meetId = context_.session.CurrentGameID;
    ageGroups_->addItem(QString());
    ageGroups_->addItems(meetEventChoices(context_.db, meetId, QStringLiteral("AgeGroup")));
    // Each unit's short name and id are appended together, so combo row i always matches
    // unitIds_[i]. Filling one list without the other would make BtnOKClick read the wrong id.
    for (const BookUnit& unit : bookUnits(context_.db, meetId)) {
        units_->addItem(unit.shortName);
        unitIds_ << unit.id;
    }
}

void TFrmResults::BtnOKClick()
{
    const int meetId = context_.session.CurrentGameID;
    const bool unitBook = byUnit_->isChecked();
    // With an empty unit list the index is -1, so the unit book stops here rather than index
    // unitIds_ out of range.
    if (unitBook && units_->currentIndex() < 0)
        return;
    // Both branches wrap their book in std::optional. Both must return the same type for the
    // lambda's return type to be deduced.
    saveAndOpenWorkbook(this, context_.prompter, progress_, [&](const WorkbookProgress& progress) {
        if (unitBook)
            return std::optional(
                unitResultsBook(context_.db, meetId, unitIds_[units_->currentIndex()], progress));
        // The heat, time and one-fewer options apply only to the age-group book. The unit book
        // above ignores the check boxes.
        const ResultsBookOptions options{byHeat_->isChecked(), showTime_->isChecked(),
                                         oneFewer_->isChecked()};
        // The first, empty list item gives an empty text here.
        return std::optional(ageGroupResultsBook(context_.db, meetId, ageGroups_->currentText(),
                                                 options, progress));
    });
}

void TFrmResults::BtnCancelClick()
{
    reject();
}
