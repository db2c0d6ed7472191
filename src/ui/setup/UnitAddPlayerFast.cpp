/*
 * Quick athlete entry dialog: loads the units that already have athletes in the current meet into
 * a combo, lets the caller preset unit and sex, and on "增加" builds a QuickAthlete from the fields
 * and saves it through addAthleteFast. units_ keeps the combo's order so the chosen index maps to
 * a school key, and the new athlete's id is stored in added_ before the dialog is accepted.
 */
#include "ui/setup/UnitAddPlayerFast.h"

#include "core/Error.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Selects the exact text, otherwise index 0; on an empty box index 0 is invalid, so nothing is
// selected.
void chooseOrFirst(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TFrmAddPlayerFast::TFrmAddPlayerFast(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FrmAddPlayerFast"));
    setWindowTitle(QStringLiteral("快捷增加运动员"));

    schoolCombo_ = named(new QComboBox(this), "CmbSchool");
    sexCombo_ = named(new QComboBox(this), "CmbSex");
    sexCombo_->addItems({QStringLiteral("男子"), QStringLiteral("女子")});
    playerNoEdit_ = named(new QLineEdit(this), "EditPlayerNO");
    playerNoEdit_->setMaxLength(6);
    nameEdit_ = named(new QLineEdit(this), "EditName");
    addButton_ = named(new QPushButton(QStringLiteral("增加"), this), "BtnAdd");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    // Enter in the line edits triggers "增加".
    addButton_->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("所属单位："), this), "LblSchool"), schoolCombo_);
    form->addRow(named(new QLabel(QStringLiteral("性别："), this), "LblSex"), sexCombo_);
    form->addRow(named(new QLabel(QStringLiteral("编号："), this), "LblPlayerNO"), playerNoEdit_);
    form->addRow(named(new QLabel(QStringLiteral("姓名："), this), "LblName"), nameEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(addButton_, &QPushButton::clicked, this, &TFrmAddPlayerFast::BtnAddClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // A load failure is shown as a warning and leaves units_ empty, so the unit combo stays empty.
    runShowingErrors(context_.prompter, [&] {
        units_ = unitsWithAthletes(context_.db, context_.session.CurrentGameID);
    }, ErrorDisplay::Warning);
    // Entries are added in units_ order, which BtnAddClick relies on to map the combo index to
    // schoolId.
    for (const UnitChoice& u : units_)
        schoolCombo_->addItem(u.shortName);
}

void TFrmAddPlayerFast::preset(const QString& shortName, const QString& sex)
{
    chooseOrFirst(schoolCombo_, shortName);
    chooseOrFirst(sexCombo_, sex);
}

void TFrmAddPlayerFast::BtnAddClick()
{
    // currentIndex is -1 only when the unit list is empty; the athlete then gets school key 0.
    const int unit = schoolCombo_->currentIndex();
    const QuickAthlete athlete{playerNoEdit_->text(), nameEdit_->text(),
                               unit >= 0 ? units_[size_t(unit)].schoolId : 0, sexCombo_->currentText()};
    // Save errors are shown as information and keep the dialog open so the fields can be
    // corrected.
    const bool done = runShowingErrors(context_.prompter, [&] {
        added_ = addAthleteFast(context_.db, context_.session.CurrentGameID, athlete);
    }, ErrorDisplay::Information);
    if (!done)
        return;
    // Accepted only once added_ holds the new athlete's id.
    accept();
}
