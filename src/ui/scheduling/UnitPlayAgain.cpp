#include "ui/scheduling/UnitPlayAgain.h"

#include "ui/shared/CommandErrors.h"
#include "core/Error.h"
#include "ui/shared/WindowContext.h"
#include "core/scheduling/NextRound.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitGameAlmightiness.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace velmora;

TFrmPlayAgain::TFrmPlayAgain(WindowContext& context, int sourceEventId, QWidget* parent)
    : QDialog(parent), context_(context), sourceEventId_(sourceEventId)
{
    setObjectName(QStringLiteral("FrmPlayAgain"));
    setWindowTitle(QStringLiteral("复决赛设置"));
    buildLayout();
    showDefaults();
}

void TFrmPlayAgain::buildLayout()
{
    auto* top = new QHBoxLayout;
    EditPACount = new QSpinBox(this);
    EditPACount->setObjectName(QStringLiteral("EditPACount"));
    EditPACount->setRange(0, 9999);
    top->addWidget(new QLabel(QStringLiteral("取前"), this));
    top->addWidget(EditPACount);
    top->addWidget(new QLabel(QStringLiteral("名进入复/决赛"), this));
    top->addStretch();

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    EditAgeGroup = edit("EditAgeGroup");
    EditAgeGroup->setReadOnly(true);
    EditSex = edit("EditSex");
    EditSex->setReadOnly(true);
    EditPlayItem = edit("EditPlayItem");
    EditRunDate = new QDateEdit(QDate::currentDate(), this);
    EditRunDate->setObjectName(QStringLiteral("EditRunDate"));
    EditRunDate->setCalendarPopup(true);
    EditRunDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EditRunTime = edit("EditRunTime");
    EditRunTime->setInputMask(QStringLiteral("09:99;_"));
    EditRunTime->setText(QStringLiteral("08:30"));
    EditRunWay = edit("EditRunWay");
    EditConfig = edit("EditConfig");
    EditOrderIndex = edit("EditOrderIndex");
    CBIsPayItem = new QCheckBox(QStringLiteral("是否是派分的项目"), this);
    CBIsPayItem->setObjectName(QStringLiteral("CBIsPayItem"));
    CBIsPayItem->setChecked(true);

    auto* when = new QHBoxLayout;
    when->addWidget(EditRunDate);
    when->addWidget(EditRunTime);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("组别："), EditAgeGroup);
    form->addRow(QStringLiteral("性别："), EditSex);
    form->addRow(QStringLiteral("项目名称："), EditPlayItem);
    form->addRow(QStringLiteral("比赛时间："), when);
    form->addRow(QStringLiteral("赛道数目："), EditRunWay);
    form->addRow(QStringLiteral("奖励名次："), EditConfig);
    form->addRow(QStringLiteral("显示次序："), EditOrderIndex);
    form->addRow(QString(), CBIsPayItem);

    BtnOK = new QPushButton(QStringLiteral("确定"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmPlayAgain::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPlayAgain::showDefaults()
{
    if (!runShowingErrors(context_.prompter, [&] {
        const NextRoundDefaults d = nextRoundDefaults(context_.db, context_.session, sourceEventId_);
        EditAgeGroup->setText(d.ageGroup);
        EditSex->setText(d.sex);
        EditPlayItem->setText(d.name);
        EditOrderIndex->setText(d.orderIndex);
        EditPACount->setValue(d.qualifiers);
        EditConfig->setText(defaultText(d.places));
        EditRunWay->setText(defaultText(d.lanes));
    })) {
        BtnOK->setEnabled(false);
    }
}

void TFrmPlayAgain::openComponents(int eventId)
{
    TFrmGameAlmightiness components(context_, eventId, this);
    components.exec();
}

void TFrmPlayAgain::openPoints(int eventId)
{
    TFrmConfig points(context_, eventId, this);
    points.exec();
}

void TFrmPlayAgain::BtnOKClick()
{
    if (!discardLeftover())
        return;
    NextRoundInput input;
    input.sourceEventId = sourceEventId_;
    input.qualifiers = EditPACount->value();
    input.name = EditPlayItem->text();
    input.date = EditRunDate->date();
    input.time = EditRunTime->text();
    input.lanes = EditRunWay->text();
    input.places = EditConfig->text();
    input.orderIndex = EditOrderIndex->text();
    input.pointsEvent = CBIsPayItem->isChecked();
    NextRoundPauses pauses;
    pauses.components = [this](int id) {
        gameItemsId_ = id;
        openComponents(id);
    };
    pauses.points = [this](int id) {
        gameItemsId_ = id;
        openPoints(id);
    };
    if (!runShowingErrors(context_.prompter, [&] {
        gameItemsId_ = createNextRound(context_.db, context_.session, nextRoundSettings(input), pauses)
                           .eventId;
    }))
        return;
    accept();
}

// Closes even when the removal is refused (the error is shown): the window
// must not trap the operator.
void TFrmPlayAgain::reject()
{
    discardLeftover();
    QDialog::reject();
}

bool TFrmPlayAgain::discardLeftover()
{
    if (gameItemsId_ < 0)
        return true;
    if (!runShowingErrors(context_.prompter, [this] { discardNextRound(context_.db, gameItemsId_); }))
        return false;
    gameItemsId_ = -1;
    return true;
}
