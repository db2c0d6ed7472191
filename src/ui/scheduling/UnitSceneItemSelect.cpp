#include "ui/scheduling/UnitSceneItemSelect.h"

#include "ui/shared/CommandErrors.h"
#include "core/records/RecordSet.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/shared/Named.h"
#include "core/scheduling/SessionEvents.h"
#include "core/setup/MeetEventChoices.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace velmora;

namespace {

const QString kMeetsLayout = QStringLiteral("FrmSceneItemSelect1");
const QString kEventsLayout = QStringLiteral("FrmSceneItemSelect2");

QLabel* label(QWidget* parent, const QString& text, const char* name = "")
{
    return named(new QLabel(text, parent), name);
}

QStringList twoDigits(int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return values;
}

QString hoursMinutes(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("HH:mm")) : QString();
}

QHBoxLayout* line(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch();
    return row;
}

} // namespace

TFrmSceneItemSelect::TFrmSceneItemSelect(WindowContext& context, int sceneId, QWidget* parent)
    : QDialog(parent), context_(context), scheduler_(context.db, sceneId),
      meets_(new RecordSet(context.db, RecordTarget{}, this)),
      events_(new RecordSet(context.db, RecordTarget{}, this))
{
    setObjectName(QStringLiteral("FrmSceneItemSelect"));
    setWindowTitle(QStringLiteral("竞赛日程编排"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(buildMeets(), 1);
    lists->addWidget(buildEvents(), 2);
    BtnAppend = named(new QPushButton(QStringLiteral("接上一项"), this), "BtnAppend");
    BtnExit = named(new QPushButton(QStringLiteral("退出"), this), "BtnExit");
    for (QPushButton* b : {BtnAppend, BtnExit})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAppend);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buildPanel());
    layout->addLayout(buttons);
    resize(820, 620);

    connect(BtnAppend, &QPushButton::clicked, this, &TFrmSceneItemSelect::BtnAppendClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh2, &QTableView::doubleClicked, this, &TFrmSceneItemSelect::BtnAppendClick);
    BtnAppend->installEventFilter(this);

    fillPrevious();
    showPrevious();
    meets_->setBaseSql(schedulableMeetsSql());
    connect(meets_, &RecordSet::currentChanged, this, &TFrmSceneItemSelect::openMeetEvents);
    connect(events_, &RecordSet::currentChanged, this, &TFrmSceneItemSelect::eventMoved);
    runShowingErrors(context_.prompter, [this] { meets_->open(); });
}

QWidget* TFrmSceneItemSelect::buildMeets()
{
    GroupBox1 = named(new QGroupBox(QStringLiteral("运动会列表"), this), "GroupBox1");
    Label1 = label(GroupBox1, QStringLiteral("允许跨多个运动会的一些项目组织在一起形成场次。"),
                   "Label1");
    Label1->setWordWrap(true);
    DBGridEh1 = named(new DataGrid(GroupBox1), "DBGridEh1");
    DBGridEh1->setRecordSet(meets_, {{QStringLiteral("GameName"), QStringLiteral("运动会列表")}});
    auto* layout = new QVBoxLayout(GroupBox1);
    layout->addWidget(Label1);
    layout->addWidget(DBGridEh1, 1);
    return GroupBox1;
}

QWidget* TFrmSceneItemSelect::buildEvents()
{
    GroupBox2 = named(new QGroupBox(QStringLiteral("未设置场次的比赛项目"), this), "GroupBox2");
    CmbKind = named(new QComboBox(GroupBox2), "CmbKind");
    CmbAgeGroup = named(new QComboBox(GroupBox2), "CmbAgeGroup");
    CmbSex = named(new QComboBox(GroupBox2), "CmbSex");
    DBGridEh2 = named(new DataGrid(GroupBox2), "DBGridEh2");
    DBGridEh2->setRecordSet(events_,
                            {{QStringLiteral("Kind"), QStringLiteral("类别")},
                             {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                             {QStringLiteral("Sex"), QStringLiteral("性别")},
                             {QStringLiteral("PlayItem"), QStringLiteral("项目名称")}});
    filters_ = new SelectionFilters(events_, {}, this);
    filters_->add(CmbKind, QStringLiteral("Kind"));
    filters_->add(CmbAgeGroup, QStringLiteral("AgeGroup"));
    filters_->add(CmbSex, QStringLiteral("Sex"));

    auto* filterLine = line({label(GroupBox2, QStringLiteral("类别："), "LblKind"), CmbKind,
                             label(GroupBox2, QStringLiteral("组别："), "LblAgeGroup"), CmbAgeGroup,
                             label(GroupBox2, QStringLiteral("性别："), "LblSex"), CmbSex});
    auto* layout = new QVBoxLayout(GroupBox2);
    layout->addLayout(filterLine);
    layout->addWidget(DBGridEh2, 1);
    return GroupBox2;
}

QWidget* TFrmSceneItemSelect::buildPanel()
{
    auto* panel = named(new QWidget(this), "Panel1");
    CmbPrevious = named(new QComboBox(panel), "CmbPrevious");
    CmbPrevious->setMinimumContentsLength(16);
    LblPrevManCount = label(panel, QString(), "LblPrevManCount");
    LblPrevGCount = label(panel, QString(), "LblPrevGCount");
    LblPrevBegin = label(panel, QString(), "LblPrevBegin");
    LblPrevEnd = label(panel, QString(), "LblPrevEnd");
    LblCurrent = label(panel, QString(), "LblCurrent");
    LblManCount = label(panel, QString(), "LblManCount");
    LblGCount = label(panel, QString(), "LblGCount");
    SpinMinutes = named(new QSpinBox(panel), "SpinMinutes");
    SpinMinutes->setRange(1, 999);
    CmbHour = named(new QComboBox(panel), "CmbHour");
    CmbHour->addItems(twoDigits(24));
    CmbMinute = named(new QComboBox(panel), "CmbMinute");
    CmbMinute->addItems(twoDigits(60));
    LblEnd = label(panel, QString(), "LblEnd");

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(line({label(panel, QStringLiteral("上一项目：")), CmbPrevious,
                            LblPrevManCount, label(panel, QStringLiteral("个参赛体分成")),
                            LblPrevGCount, label(panel, QStringLiteral("组"))}));
    layout->addLayout(line({label(panel, QStringLiteral("开始时间：")), LblPrevBegin,
                            label(panel, QStringLiteral("结束时间：")), LblPrevEnd}));
    layout->addLayout(
        line({label(panel, QStringLiteral("当前项目：")), LblCurrent, LblManCount,
              label(panel, QStringLiteral("个参赛体分成")), LblGCount,
              label(panel, QStringLiteral("组")), label(panel, QStringLiteral("每组时间：")),
              SpinMinutes, label(panel, QStringLiteral("(分钟)"))}));
    layout->addLayout(
        line({label(panel, QStringLiteral("开始时间：")), CmbHour,
              label(panel, QStringLiteral("时")), CmbMinute, label(panel, QStringLiteral("分")),
              label(panel, QStringLiteral("结束时间：")), LblEnd}));

    connect(CmbPrevious, &QComboBox::activated, this, &TFrmSceneItemSelect::CmbPreviousChange);
    connect(CmbHour, &QComboBox::activated, this, &TFrmSceneItemSelect::startTimeChanged);
    connect(CmbMinute, &QComboBox::activated, this, &TFrmSceneItemSelect::startTimeChanged);
    connect(SpinMinutes, &QSpinBox::valueChanged, this, [this](int minutes) {
        scheduler_.setMinutesPerHeat(minutes);
        showPlanned();
    });
    return panel;
}

// A new meet: its unscheduled events with filters built from its events.
void TFrmSceneItemSelect::openMeetEvents(int row)
{
    const int meet = row < 0 ? -1 : meets_->value(row, QStringLiteral("GameID")).toInt();
    runShowingErrors(context_.prompter, [&] {
        fillChoices(CmbKind, meetEventChoices(context_.db, meet, QStringLiteral("Kind")));
        fillChoices(CmbAgeGroup, meetEventChoices(context_.db, meet, QStringLiteral("AgeGroup")));
        fillChoices(CmbSex, meetEventChoices(context_.db, meet, QStringLiteral("Sex")));
        events_->setBaseSql(unscheduledEventsSql(), {meet});
        events_->setFilter(filters_->filter());
        events_->open();
    });
}

void TFrmSceneItemSelect::eventMoved(int row)
{
    if (reloading_)
        return;
    scheduler_.clearCurrent();
    if (row >= 0)
        runShowingErrors(context_.prompter, [&] {
            scheduler_.chooseCurrent(events_->value(row, QStringLiteral("GameItemsID")).toInt());
        });
    showCurrent();
}

void TFrmSceneItemSelect::fillPrevious()
{
    const QSignalBlocker quiet(CmbPrevious);
    CmbPrevious->clear();
    CmbPrevious->addItem(QString());
    for (const SessionEventChoice& e : scheduler_.sessionEvents())
        CmbPrevious->addItem(e.label, e.itemId);
    const PreviousEvent& previous = scheduler_.previous();
    CmbPrevious->setCurrentIndex(previous.itemId ? CmbPrevious->findData(*previous.itemId) : 0);
}

void TFrmSceneItemSelect::CmbPreviousChange(int index)
{
    runShowingErrors(context_.prompter, [&] {
        scheduler_.choosePrevious(
            index <= 0 ? std::nullopt : std::optional<int>(CmbPrevious->itemData(index).toInt()));
    });
    showPrevious();
}

void TFrmSceneItemSelect::showPrevious()
{
    const PreviousEvent& previous = scheduler_.previous();
    const bool some = previous.itemId.has_value();
    LblPrevManCount->setText(some ? QString::number(previous.counts.entrants) : QString());
    LblPrevGCount->setText(some ? QString::number(previous.counts.groups) : QString());
    LblPrevBegin->setText(hoursMinutes(previous.begin));
    LblPrevEnd->setText(hoursMinutes(previous.end));
    showPlanned();
}

void TFrmSceneItemSelect::showCurrent()
{
    const auto& current = scheduler_.current();
    LblCurrent->setText(current ? current->label : QString());
    LblManCount->setText(current ? QString::number(current->counts.entrants) : QString());
    LblGCount->setText(current ? QString::number(current->counts.groups) : QString());
    {
        const QSignalBlocker quiet(SpinMinutes);
        SpinMinutes->setValue(scheduler_.minutesPerHeat());
    }
    showPlanned();
}

void TFrmSceneItemSelect::startTimeChanged()
{
    scheduler_.setStartTime(QTime(CmbHour->currentIndex(), CmbMinute->currentIndex()));
    showPlanned();
}

void TFrmSceneItemSelect::showPlanned()
{
    const QTime start = scheduler_.startTime();
    if (start.isValid()) {
        CmbHour->setCurrentIndex(start.hour());
        CmbMinute->setCurrentIndex(start.minute());
    }
    LblEnd->setText(hoursMinutes(scheduler_.planned().end));
}

// The appended event leaves the list; the one after it becomes current.
void TFrmSceneItemSelect::BtnAppendClick()
{
    if (events_->rowCount() == 0)
        return;
    const int row = std::max(events_->currentRow(), 0);
    if (!runShowingErrors(context_.prompter, [this] { scheduler_.append(); }))
        return;
    fillPrevious();
    showPrevious();
    reloading_ = true;
    runShowingErrors(context_.prompter, [this] { events_->open(); });
    events_->setCurrentRow(std::min(row, events_->rowCount() - 1));
    reloading_ = false;
    eventMoved(events_->currentRow());
}

bool TFrmSceneItemSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BtnAppend && event->type() == QEvent::Enter)
        showPlanned();
    return QDialog::eventFilter(watched, event);
}

void TFrmSceneItemSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    restoreGridLayout(DBGridEh1, kMeetsLayout);
    restoreGridLayout(DBGridEh2, kEventsLayout);
}

void TFrmSceneItemSelect::done(int result)
{
    saveGridLayout(DBGridEh1, kMeetsLayout);
    saveGridLayout(DBGridEh2, kEventsLayout);
    QDialog::done(result);
}
