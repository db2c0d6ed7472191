#include "ui/setup/UnitAddPlayerFast.h"

#include "ui/shared/Named.h"
#include "core/Error.h"
#include "ui/shared/WindowContext.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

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

    CmbSchool = named(new QComboBox(this), "CmbSchool");
    CmbSex = named(new QComboBox(this), "CmbSex");
    CmbSex->addItems({QStringLiteral("男子"), QStringLiteral("女子")});
    EditPlayerNO = named(new QLineEdit(this), "EditPlayerNO");
    EditPlayerNO->setMaxLength(6);
    EditName = named(new QLineEdit(this), "EditName");
    BtnAdd = named(new QPushButton(QStringLiteral("增加"), this), "BtnAdd");
    BtnCancel = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    BtnAdd->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("所属单位："), this), "LblSchool"), CmbSchool);
    form->addRow(named(new QLabel(QStringLiteral("性别："), this), "LblSex"), CmbSex);
    form->addRow(named(new QLabel(QStringLiteral("编号："), this), "LblPlayerNO"), EditPlayerNO);
    form->addRow(named(new QLabel(QStringLiteral("姓名："), this), "LblName"), EditName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BtnAdd, &QPushButton::clicked, this, &TFrmAddPlayerFast::BtnAddClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        units_ = unitsWithAthletes(context_.db, context_.session.CurrentGameID);
    } catch (const Error& e) {
        context_.prompter.warning(e.message(), e.caption());
    }
    for (const UnitChoice& u : units_)
        CmbSchool->addItem(u.shortName);
}

void TFrmAddPlayerFast::preset(const QString& shortName, const QString& sex)
{
    chooseOrFirst(CmbSchool, shortName);
    chooseOrFirst(CmbSex, sex);
}

void TFrmAddPlayerFast::BtnAddClick()
{
    const int unit = CmbSchool->currentIndex();
    const QuickAthlete athlete{EditPlayerNO->text(), EditName->text(),
                               unit >= 0 ? units_[size_t(unit)].schoolId : 0, CmbSex->currentText()};
    try {
        added_ = addAthleteFast(context_.db, context_.session.CurrentGameID, athlete);
    } catch (const Error& e) {
        context_.prompter.information(e.message(), e.caption());
        return;
    }
    accept();
}
