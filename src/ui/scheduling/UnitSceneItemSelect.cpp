/*
 * Appends unscheduled events to one session. All scheduling state lives in scheduler_, which is
 * built from the session ID; the dialog only forwards picks to it and repaints from it. A meet row
 * change rebuilds the filters and reopens that meet's unscheduled events. An event row change
 * picks the current event. The previous combo picks which event the current one follows. The
 * minutes-per-heat spin and the start combos adjust the plan, and each change ends in showPlanned
 * for the end time. Append commits through scheduler_, then rebuilds the previous list and reloads
 * the events, keeping the row position.
 */
#include "ui/scheduling/UnitSceneItemSelect.h"

#include "core/records/RecordSet.h"
#include "core/scheduling/SessionEvents.h"
#include "core/setup/MeetEventChoices.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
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

// Layout keys for the meets grid and the events grid.
const QString kMeetsLayout = QStringLiteral("FrmSceneItemSelect1");
const QString kEventsLayout = QStringLiteral("FrmSceneItemSelect2");

QLabel* label(QWidget* parent, const QString& text, const char* name = "")
{
    return named(new QLabel(text, parent), name);
}

// The index of each item equals its number, which startTimeChanged and showPlanned rely on.
QStringList twoDigits(int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return values;
}

// An invalid time shows as an empty label instead of a formatted value.
QString hoursMinutes(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("HH:mm")) : QString();
}

// The trailing stretch packs the widgets to the left of their row.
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
    appendButton_ = named(new QPushButton(QStringLiteral("接上一项"), this), "BtnAppend");
    exitButton_ = named(new QPushButton(QStringLiteral("退出"), this), "BtnExit");
    for (QPushButton* b : {appendButton_, exitButton_})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(appendButton_);
    buttons->addWidget(exitButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buildPanel());
    layout->addLayout(buttons);
    resize(820, 620);

    connect(appendButton_, &QPushButton::clicked, this, &TFrmSceneItemSelect::BtnAppendClick);
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(eventsGrid_, &QTableView::doubleClicked, this, &TFrmSceneItemSelect::BtnAppendClick);
    // The event filter watches the Append button so hovering over it refreshes the planned times.
    appendButton_->installEventFilter(this);

    // The previous-event combo and labels are filled from scheduler_ before any meet or event is
    // loaded.
    fillPrevious();
    showPrevious();
    meets_->setBaseSql(schedulableMeetsSql());
    // The connections are made before meets_ is opened, so a current-row change caused by the open
    // reaches openMeetEvents.
    connect(meets_, &RecordSet::currentChanged, this, &TFrmSceneItemSelect::openMeetEvents);
    connect(events_, &RecordSet::currentChanged, this, &TFrmSceneItemSelect::eventMoved);
    runShowingErrors(context_.prompter, [this] { meets_->open(); });
}

QWidget* TFrmSceneItemSelect::buildMeets()
{
    meetsBox_ = named(new QGroupBox(QStringLiteral("运动会列表"), this), "GroupBox1");
    meetsHintLabel_ = label(meetsBox_, QStringLiteral("允许跨多个运动会的一些项目组织在一起形成场次。"),
                   "Label1");
    meetsHintLabel_->setWordWrap(true);
    meetsGrid_ = named(new DataGrid(meetsBox_), "DBGridEh1");
    meetsGrid_->setRecordSet(meets_, {{QStringLiteral("GameName"), QStringLiteral("运动会列表")}});
    auto* layout = new QVBoxLayout(meetsBox_);
    layout->addWidget(meetsHintLabel_);
    layout->addWidget(meetsGrid_, 1);
    return meetsBox_;
}

QWidget* TFrmSceneItemSelect::buildEvents()
{
    eventsBox_ = named(new QGroupBox(QStringLiteral("未设置场次的比赛项目"), this), "GroupBox2");
    kindCombo_ = named(new QComboBox(eventsBox_), "CmbKind");
    ageGroupCombo_ = named(new QComboBox(eventsBox_), "CmbAgeGroup");
    sexCombo_ = named(new QComboBox(eventsBox_), "CmbSex");
    eventsGrid_ = named(new DataGrid(eventsBox_), "DBGridEh2");
    eventsGrid_->setRecordSet(events_,
                            {{QStringLiteral("Kind"), QStringLiteral("类别")},
                             {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
                             {QStringLiteral("Sex"), QStringLiteral("性别")},
                             {QStringLiteral("PlayItem"), QStringLiteral("项目名称")}});
    // Each combo added here filters events_ on the named field; filter() combines the current
    // choices.
    filters_ = new SelectionFilters(events_, {}, this);
    filters_->add(kindCombo_, QStringLiteral("Kind"));
    filters_->add(ageGroupCombo_, QStringLiteral("AgeGroup"));
    filters_->add(sexCombo_, QStringLiteral("Sex"));

    auto* filterLine = line({label(eventsBox_, QStringLiteral("类别："), "LblKind"), kindCombo_,
                             label(eventsBox_, QStringLiteral("组别："), "LblAgeGroup"), ageGroupCombo_,
                             label(eventsBox_, QStringLiteral("性别："), "LblSex"), sexCombo_});
    auto* layout = new QVBoxLayout(eventsBox_);
    layout->addLayout(filterLine);
    layout->addWidget(eventsGrid_, 1);
    return eventsBox_;
}

QWidget* TFrmSceneItemSelect::buildPanel()
{
    auto* panel = named(new QWidget(this), "Panel1");
    previousCombo_ = named(new QComboBox(panel), "CmbPrevious");
    previousCombo_->setMinimumContentsLength(16);
    prevManCountLabel_ = label(panel, QString(), "LblPrevManCount");
    prevHeatCountLabel_ = label(panel, QString(), "LblPrevGCount");
    prevBeginLabel_ = label(panel, QString(), "LblPrevBegin");
    prevEndLabel_ = label(panel, QString(), "LblPrevEnd");
    currentLabel_ = label(panel, QString(), "LblCurrent");
    manCountLabel_ = label(panel, QString(), "LblManCount");
    heatCountLabel_ = label(panel, QString(), "LblGCount");
    minutesSpin_ = named(new QSpinBox(panel), "SpinMinutes");
    // Minutes per heat range from 1 to 999; scheduler_ receives every change through the handler
    // below.
    minutesSpin_->setRange(1, 999);
    hourCombo_ = named(new QComboBox(panel), "CmbHour");
    hourCombo_->addItems(twoDigits(24));
    minuteCombo_ = named(new QComboBox(panel), "CmbMinute");
    minuteCombo_->addItems(twoDigits(60));
    endLabel_ = label(panel, QString(), "LblEnd");

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(line({label(panel, QStringLiteral("上一项目：")), previousCombo_,
                            prevManCountLabel_, label(panel, QStringLiteral("个参赛体分成")),
                            prevHeatCountLabel_, label(panel, QStringLiteral("组"))}));
    layout->addLayout(line({label(panel, QStringLiteral("开始时间：")), prevBeginLabel_,
                            label(panel, QStringLiteral("结束时间：")), prevEndLabel_}));
    layout->addLayout(
        line({label(panel, QStringLiteral("当前项目：")), currentLabel_, manCountLabel_,
              label(panel, QStringLiteral("个参赛体分成")), heatCountLabel_,
              label(panel, QStringLiteral("组")), label(panel, QStringLiteral("每组时间：")),
              minutesSpin_, label(panel, QStringLiteral("(分钟)"))}));
    layout->addLayout(
        line({label(panel, QStringLiteral("开始时间：")), hourCombo_,
              label(panel, QStringLiteral("时")), minuteCombo_, label(panel, QStringLiteral("分")),
              label(panel, QStringLiteral("结束时间：")), endLabel_}));

    // activated fires only on user picks, so setCurrentIndex calls made in showPlanned do not call
    // back into startTimeChanged.
    connect(previousCombo_, &QComboBox::activated, this, &TFrmSceneItemSelect::CmbPreviousChange);
    connect(hourCombo_, &QComboBox::activated, this, &TFrmSceneItemSelect::startTimeChanged);
    connect(minuteCombo_, &QComboBox::activated, this, &TFrmSceneItemSelect::startTimeChanged);
    // valueChanged also fires when the value is set in code, which is why showCurrent blocks it.
    connect(minutesSpin_, &QSpinBox::valueChanged, this, [this](int minutes) {
        scheduler_.setMinutesPerHeat(minutes);
        showPlanned();
    });
    return panel;
}

// A new meet: its unscheduled events with filters built from its events.
void TFrmSceneItemSelect::openMeetEvents(int row)
{
    // With no meet row, -1 is bound as the meet for both the choices and the query.
    const int meet = row < 0 ? -1 : meets_->value(row, QStringLiteral("GameID")).toInt();
    runShowingErrors(context_.prompter, [&] {
        // The choices are rebuilt per meet, and the filter is taken from the rebuilt combos before
        // the events are opened.
        fillChoices(kindCombo_, meetEventChoices(context_.db, meet, QStringLiteral("Kind")));
        fillChoices(ageGroupCombo_, meetEventChoices(context_.db, meet, QStringLiteral("AgeGroup")));
        fillChoices(sexCombo_, meetEventChoices(context_.db, meet, QStringLiteral("Sex")));
        events_->setBaseSql(unscheduledEventsSql(), {meet});
        events_->setFilter(filters_->filter());
        events_->open();
    });
}

void TFrmSceneItemSelect::eventMoved(int row)
{
    // Skips the row changes made while BtnAppendClick reopens the list; that method calls
    // eventMoved once at the end.
    if (reloading_)
        return;
    // Cleared first, so a failed chooseCurrent leaves no current event shown.
    scheduler_.clearCurrent();
    if (row >= 0)
        runShowingErrors(context_.prompter, [&] {
            scheduler_.chooseCurrent(events_->value(row, QStringLiteral("GameItemsID")).toInt());
        });
    showCurrent();
}

void TFrmSceneItemSelect::fillPrevious()
{
    const QSignalBlocker quiet(previousCombo_);
    previousCombo_->clear();
    // Item 0 is the empty "no previous" entry; every other item carries its itemId as data.
    previousCombo_->addItem(QString());
    for (const SessionEventChoice& e : scheduler_.sessionEvents())
        previousCombo_->addItem(e.label, e.itemId);
    const PreviousEvent& previous = scheduler_.previous();
    // findData gives -1 when the previous item is not among the session's events, which leaves the
    // combo with no selection.
    previousCombo_->setCurrentIndex(previous.itemId ? previousCombo_->findData(*previous.itemId) : 0);
}

void TFrmSceneItemSelect::CmbPreviousChange(int index)
{
    runShowingErrors(context_.prompter, [&] {
        // Index 0, the empty entry, or -1 means no previous event.
        scheduler_.choosePrevious(
            index <= 0 ? std::nullopt : std::optional<int>(previousCombo_->itemData(index).toInt()));
    });
    showPrevious();
}

void TFrmSceneItemSelect::showPrevious()
{
    const PreviousEvent& previous = scheduler_.previous();
    const bool some = previous.itemId.has_value();
    // The counts stay blank when there is no previous event; the begin and end labels blank
    // themselves through hoursMinutes.
    prevManCountLabel_->setText(some ? QString::number(previous.counts.entrants) : QString());
    prevHeatCountLabel_->setText(some ? QString::number(previous.counts.groups) : QString());
    prevBeginLabel_->setText(hoursMinutes(previous.begin));
    prevEndLabel_->setText(hoursMinutes(previous.end));
    showPlanned();
}

void TFrmSceneItemSelect::showCurrent()
{
    const auto& current = scheduler_.current();
    currentLabel_->setText(current ? current->label : QString());
    manCountLabel_->setText(current ? QString::number(current->counts.entrants) : QString());
    heatCountLabel_->setText(current ? QString::number(current->counts.groups) : QString());
    {
        const QSignalBlocker quiet(minutesSpin_);
        // Blocked so that showing the scheduler's value does not send it back through
        // setMinutesPerHeat.
        minutesSpin_->setValue(scheduler_.minutesPerHeat());
    }
    showPlanned();
}

void TFrmSceneItemSelect::startTimeChanged()
{
    // Combo indexes are the hour and minute values, as filled by twoDigits.
    scheduler_.setStartTime(QTime(hourCombo_->currentIndex(), minuteCombo_->currentIndex()));
    showPlanned();
}

void TFrmSceneItemSelect::showPlanned()
{
    const QTime start = scheduler_.startTime();
    // An invalid start leaves the combos showing their last values.
    if (start.isValid()) {
        hourCombo_->setCurrentIndex(start.hour());
        minuteCombo_->setCurrentIndex(start.minute());
    }
    endLabel_->setText(hoursMinutes(scheduler_.planned().end));
}

// The appended event leaves the list; the one after it becomes current.
void TFrmSceneItemSelect::BtnAppendClick()
{
    // Nothing happens while the filtered list is empty.
    if (events_->rowCount() == 0)
        return;
    // The row is remembered before the reload; a missing current row counts as 0.
    const int row = std::max(events_->currentRow(), 0);
    // If the append fails, the lists and labels stay as they were.
    if (!runShowingErrors(context_.prompter, [this] { scheduler_.append(); }))
        return;
    fillPrevious();
    showPrevious();
    reloading_ = true;
    runShowingErrors(context_.prompter, [this] { events_->open(); });
    // For example, appending row 4 of 5 leaves 4 rows, and min(4, 3) makes row 3, the new last
    // row, current.
    events_->setCurrentRow(std::min(row, events_->rowCount() - 1));
    reloading_ = false;
    // Called once explicitly because reloading_ suppressed the row changes from the reopen.
    eventMoved(events_->currentRow());
}

bool TFrmSceneItemSelect::eventFilter(QObject* watched, QEvent* event)
{
    // Hovering over Append re-shows the planned times; the event is still passed on unchanged.
    if (watched == appendButton_ && event->type() == QEvent::Enter)
        showPlanned();
    return QDialog::eventFilter(watched, event);
}

void TFrmSceneItemSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Layouts are restored on every show, and saved in done.
    restoreGridLayout(meetsGrid_, kMeetsLayout);
    restoreGridLayout(eventsGrid_, kEventsLayout);
}

void TFrmSceneItemSelect::done(int result)
{
    saveGridLayout(meetsGrid_, kMeetsLayout);
    saveGridLayout(eventsGrid_, kEventsLayout);
    QDialog::done(result);
}
