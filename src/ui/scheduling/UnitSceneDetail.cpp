/*
 * Edits one session's name and start time and writes them back. The hour and minute come from
 * combos whose index equals the value. The form defaults to today at 09:00, then loads the given
 * session over those defaults if an ID was passed. A save returns the session ID, which the dialog
 * keeps. "Save / new" clears that ID so the next save sends none, while "Save / return" closes
 * with accept.
 */
#include "ui/scheduling/UnitSceneDetail.h"

#include "core/scheduling/SceneNames.h"
#include "core/scheduling/Sessions.h"
#include "core/session/SessionContext.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// "00", "01", … up to count - 1.
QStringList twoDigits(int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return values;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // autoDefault is off so Enter in a combo or the date edit does not click a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmSceneDetail::TFrmSceneDetail(WindowContext& context, std::optional<int> sceneId,
                                 QWidget* parent)
    : QDialog(parent), context_(context), sceneId_(sceneId)
{
    setObjectName(QStringLiteral("FrmSceneDetail"));
    setWindowTitle(QStringLiteral("场次设置"));

    sceneNameLabel_ = named(new QLabel(QStringLiteral("场    次："), this), "LblSceneName");
    sceneNameCombo_ = named(new QComboBox(this), "CmbSceneName");
    sceneNameCombo_->addItems(sceneNames());
    sceneNameCombo_->addItem(QString());
    runTimeLabel_ = named(new QLabel(QStringLiteral("开始时间："), this), "LblRunTime");
    runTimeEdit_ = named(new QDateEdit(this), "DateRunTime");
    runTimeEdit_->setCalendarPopup(true);
    runTimeEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    hourCombo_ = named(new QComboBox(this), "CmbHour");
    hourCombo_->addItems(twoDigits(24));
    hourLabel_ = named(new QLabel(QStringLiteral("时"), this), "LblHour");
    minuteCombo_ = named(new QComboBox(this), "CmbMinute");
    minuteCombo_->addItems(twoDigits(60));
    minuteLabel_ = named(new QLabel(QStringLiteral("分"), this), "LblMinute");
    saveNewButton_ = button(this, "BtnSaveNew", QStringLiteral("保存/ 新增"));
    saveReturnButton_ = button(this, "BtnSaveReturn", QStringLiteral("保存 / 返回"));
    returnButton_ = button(this, "BtnReturn", QStringLiteral("返回"));

    auto* fields = new QGridLayout;
    fields->addWidget(sceneNameLabel_, 0, 0);
    fields->addWidget(sceneNameCombo_, 0, 1, 1, 5);
    fields->addWidget(runTimeLabel_, 1, 0);
    fields->addWidget(runTimeEdit_, 1, 1);
    fields->addWidget(hourCombo_, 1, 2);
    fields->addWidget(hourLabel_, 1, 3);
    fields->addWidget(minuteCombo_, 1, 4);
    fields->addWidget(minuteLabel_, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveNewButton_);
    buttons->addWidget(saveReturnButton_);
    buttons->addWidget(returnButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(saveNewButton_, &QPushButton::clicked, this, &TFrmSceneDetail::BtnSaveNewClick);
    connect(saveReturnButton_, &QPushButton::clicked, this, &TFrmSceneDetail::BtnSaveReturnClick);
    connect(returnButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The defaults are set first so that a new session, or a failed load, shows the first name and
    // today at 09:00.
    sceneNameCombo_->setCurrentIndex(0);
    showStart(QDate::currentDate(), 9, 0);
    if (sceneId_)
        runShowingErrors(context_.prompter,
                        [this] { showSession(loadSession(context_.db, *sceneId_)); });
}

void TFrmSceneDetail::showSession(const SessionRecord& session)
{
    // A name missing from the list gives index -1, which leaves the combo with no selection.
    sceneNameCombo_->setCurrentIndex(sceneNameCombo_->findText(session.name));
    // An invalid stored start keeps the default date and time.
    if (session.runTime.isValid())
        showStart(session.runTime.date(), session.runTime.time().hour(),
                  session.runTime.time().minute());
}

void TFrmSceneDetail::showStart(const QDate& date, int hour, int minute)
{
    runTimeEdit_->setDate(date);
    // Index equals value because the combos were filled by twoDigits(24) and twoDigits(60).
    hourCombo_->setCurrentIndex(hour);
    minuteCombo_->setCurrentIndex(minute);
}

bool TFrmSceneDetail::save()
{
    return runShowingErrors(context_.prompter, [this] {
        const QDateTime start(runTimeEdit_->date(),
                              QTime(hourCombo_->currentIndex(), minuteCombo_->currentIndex()));
        // The returned ID is stored, so the next save in this dialog passes it back instead of
        // none.
        sceneId_ = saveSession(context_.db, context_.session.CurrentGameID, sceneId_,
                               sceneNameCombo_->currentText(), start);
    });
}

// The name stays as chosen.
void TFrmSceneDetail::startNew()
{
    // With the ID cleared, the next save sends none; the date and time go back to today at 09:00.
    sceneId_.reset();
    showStart(QDate::currentDate(), 9, 0);
}

void TFrmSceneDetail::BtnSaveNewClick()
{
    if (save())
        startNew();
}

void TFrmSceneDetail::BtnSaveReturnClick()
{
    if (save())
        accept();
}
