/*
 * Builds the next-round dialog, fills it from the source event's defaults and, on OK, hands the
 * entered settings to createNextRound. buildLayout must run before showDefaults, because
 * showDefaults writes into the widgets buildLayout creates. While createNextRound runs, the two
 * pause callbacks store the new event's id in gameItemsId_ and open the component and points
 * review windows modally, so a failure after a pause leaves that id behind. discardLeftover
 * removes such an event before the next OK and on cancel. Only a successful run reaches accept,
 * with gameItemsId_ then holding the created event.
 */
#include "ui/scheduling/UnitPlayAgain.h"

#include "core/Error.h"
#include "core/scheduling/NextRound.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/setup/UnitConfig.h"
#include "ui/setup/UnitGameAlmightiness.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/WindowContext.h"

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
    playAgainCountSpin_ = new QSpinBox(this);
    playAgainCountSpin_->setObjectName(QStringLiteral("EditPACount"));
    playAgainCountSpin_->setRange(0, 9999);
    top->addWidget(new QLabel(QStringLiteral("取前"), this));
    top->addWidget(playAgainCountSpin_);
    top->addWidget(new QLabel(QStringLiteral("名进入复/决赛"), this));
    top->addStretch();

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    ageGroupEdit_ = edit("EditAgeGroup");
    // Age group and sex are shown from the source event only; BtnOKClick never reads them back
    // into the input.
    ageGroupEdit_->setReadOnly(true);
    sexEdit_ = edit("EditSex");
    sexEdit_->setReadOnly(true);
    playItemEdit_ = edit("EditPlayItem");
    // Starts at today; showDefaults leaves date and time alone, so they stay as set here unless
    // edited.
    runDateEdit_ = new QDateEdit(QDate::currentDate(), this);
    runDateEdit_->setObjectName(QStringLiteral("EditRunDate"));
    runDateEdit_->setCalendarPopup(true);
    runDateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    runTimeEdit_ = edit("EditRunTime");
    // In the mask 0 is a required digit and 9 an optional one, so the hour needs at least one
    // digit and the minutes may stay blank; blanks show as underscores. The raw text, not a parsed
    // time, goes into NextRoundInput.
    runTimeEdit_->setInputMask(QStringLiteral("09:99;_"));
    runTimeEdit_->setText(QStringLiteral("08:30"));
    runWayEdit_ = edit("EditRunWay");
    configEdit_ = edit("EditConfig");
    orderIndexEdit_ = edit("EditOrderIndex");
    isPayItemCheck_ = new QCheckBox(QStringLiteral("是否是派分的项目"), this);
    isPayItemCheck_->setObjectName(QStringLiteral("CBIsPayItem"));
    isPayItemCheck_->setChecked(true);

    auto* when = new QHBoxLayout;
    when->addWidget(runDateEdit_);
    when->addWidget(runTimeEdit_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("组别："), ageGroupEdit_);
    form->addRow(QStringLiteral("性别："), sexEdit_);
    form->addRow(QStringLiteral("项目名称："), playItemEdit_);
    form->addRow(QStringLiteral("比赛时间："), when);
    form->addRow(QStringLiteral("赛道数目："), runWayEdit_);
    form->addRow(QStringLiteral("奖励名次："), configEdit_);
    form->addRow(QStringLiteral("显示次序："), orderIndexEdit_);
    form->addRow(QString(), isPayItemCheck_);

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("BtnOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &TFrmPlayAgain::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPlayAgain::showDefaults()
{
    // If the defaults cannot be read, the error is shown and OK stays disabled, so no round is
    // started from half-filled fields; cancel still closes.
    if (!runShowingErrors(context_.prompter, [&] {
        const NextRoundDefaults d = nextRoundDefaults(context_.db, context_.session, sourceEventId_);
        ageGroupEdit_->setText(d.ageGroup);
        sexEdit_->setText(d.sex);
        playItemEdit_->setText(d.name);
        orderIndexEdit_->setText(d.orderIndex);
        playAgainCountSpin_->setValue(d.qualifiers);
        configEdit_->setText(defaultText(d.places));
        runWayEdit_->setText(defaultText(d.lanes));
    })) {
        okButton_->setEnabled(false);
    }
}

void TFrmPlayAgain::openComponents(int eventId)
{
    // exec blocks until the review window closes, so createNextRound's step resumes only after the
    // operator is done with it.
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
    // A leftover event from an earlier failed try is removed first; if that removal is refused,
    // nothing else happens and the id is kept for the next attempt.
    if (!discardLeftover())
        return;
    NextRoundInput input;
    input.sourceEventId = sourceEventId_;
    input.qualifiers = playAgainCountSpin_->value();
    input.name = playItemEdit_->text();
    input.date = runDateEdit_->date();
    input.time = runTimeEdit_->text();
    input.lanes = runWayEdit_->text();
    input.places = configEdit_->text();
    input.orderIndex = orderIndexEdit_->text();
    input.pointsEvent = isPayItemCheck_->isChecked();
    NextRoundPauses pauses;
    // Each pause stores the id before opening its window, so if a later step throws, gameItemsId_
    // already names the created event and discardLeftover can remove it.
    pauses.components = [this](int id) {
        gameItemsId_ = id;
        openComponents(id);
    };
    pauses.points = [this](int id) {
        gameItemsId_ = id;
        openPoints(id);
    };
    if (!runShowingErrors(context_.prompter, [&] {
        // On success the returned id replaces whatever a pause stored; on failure the error is
        // shown and the dialog stays open.
        gameItemsId_ = createNextRound(context_.db, context_.session, nextRoundSettings(input), pauses)
                           .eventId;
    }))
        return;
    // Reached only after a successful run, so the opener reads the created event from
    // GameItemsID().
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
    // -1 means no failed try left an event behind.
    if (gameItemsId_ < 0)
        return true;
    if (!runShowingErrors(context_.prompter, [this] { discardNextRound(context_.db, gameItemsId_); }))
        return false;
    // Reset only after the removal went through, so a refused removal is tried again on the next
    // OK or cancel.
    gameItemsId_ = -1;
    return true;
}
