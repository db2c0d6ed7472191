#include "ui/scheduling/UnitSceneDetail.h"

#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "core/scheduling/SceneNames.h"
#include "core/scheduling/Sessions.h"
#include "core/session/SessionContext.h"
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

    LblSceneName = named(new QLabel(QStringLiteral("场    次："), this), "LblSceneName");
    CmbSceneName = named(new QComboBox(this), "CmbSceneName");
    CmbSceneName->addItems(sceneNames());
    CmbSceneName->addItem(QString());
    LblRunTime = named(new QLabel(QStringLiteral("开始时间："), this), "LblRunTime");
    DateRunTime = named(new QDateEdit(this), "DateRunTime");
    DateRunTime->setCalendarPopup(true);
    DateRunTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    CmbHour = named(new QComboBox(this), "CmbHour");
    CmbHour->addItems(twoDigits(24));
    LblHour = named(new QLabel(QStringLiteral("时"), this), "LblHour");
    CmbMinute = named(new QComboBox(this), "CmbMinute");
    CmbMinute->addItems(twoDigits(60));
    LblMinute = named(new QLabel(QStringLiteral("分"), this), "LblMinute");
    BtnSaveNew = button(this, "BtnSaveNew", QStringLiteral("保存/ 新增"));
    BtnSaveReturn = button(this, "BtnSaveReturn", QStringLiteral("保存 / 返回"));
    BtnReturn = button(this, "BtnReturn", QStringLiteral("返回"));

    auto* fields = new QGridLayout;
    fields->addWidget(LblSceneName, 0, 0);
    fields->addWidget(CmbSceneName, 0, 1, 1, 5);
    fields->addWidget(LblRunTime, 1, 0);
    fields->addWidget(DateRunTime, 1, 1);
    fields->addWidget(CmbHour, 1, 2);
    fields->addWidget(LblHour, 1, 3);
    fields->addWidget(CmbMinute, 1, 4);
    fields->addWidget(LblMinute, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSaveNew);
    buttons->addWidget(BtnSaveReturn);
    buttons->addWidget(BtnReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(BtnSaveNew, &QPushButton::clicked, this, &TFrmSceneDetail::BtnSaveNewClick);
    connect(BtnSaveReturn, &QPushButton::clicked, this, &TFrmSceneDetail::BtnSaveReturnClick);
    connect(BtnReturn, &QPushButton::clicked, this, &QDialog::reject);

    CmbSceneName->setCurrentIndex(0);
    showStart(QDate::currentDate(), 9, 0);
    if (sceneId_)
        runShowingErrors(context_.prompter,
                        [this] { showSession(loadSession(context_.db, *sceneId_)); });
}

void TFrmSceneDetail::showSession(const SessionRecord& session)
{
    CmbSceneName->setCurrentIndex(CmbSceneName->findText(session.name));
    if (session.runTime.isValid())
        showStart(session.runTime.date(), session.runTime.time().hour(),
                  session.runTime.time().minute());
}

void TFrmSceneDetail::showStart(const QDate& date, int hour, int minute)
{
    DateRunTime->setDate(date);
    CmbHour->setCurrentIndex(hour);
    CmbMinute->setCurrentIndex(minute);
}

bool TFrmSceneDetail::save()
{
    return runShowingErrors(context_.prompter, [this] {
        const QDateTime start(DateRunTime->date(),
                              QTime(CmbHour->currentIndex(), CmbMinute->currentIndex()));
        sceneId_ = saveSession(context_.db, context_.session.CurrentGameID, sceneId_,
                               CmbSceneName->currentText(), start);
    });
}

// The name stays as chosen.
void TFrmSceneDetail::startNew()
{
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
