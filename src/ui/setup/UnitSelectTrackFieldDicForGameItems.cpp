/*
 * Lets the user tick event dictionary entries and create the current meet's events from them. The
 * record set reads the dictionary, ordered by SetItemsID, into a SelectionGrid that is narrowed by
 * kind, age group and sex drop-downs through SelectionFilters, and a check box ticks or clears the
 * rows. When OK or a double click confirms, the settings box supplies the quota, lane count and
 * date, which are passed with the ticked keys to createEventsFromDictionary. The constructor ends
 * with BtnRefreshClick, so the drop-downs and the list are filled before the first show; the grid
 * layout is restored on show and saved on every close.
 */
#include "ui/setup/UnitSelectTrackFieldDicForGameItems.h"

#include "core/Error.h"
#include "core/data/KeyedTables.h"
#include "core/records/RecordSet.h"
#include "core/reference/EventDictionary.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/MeetEventsCreate.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/grid/SelectionGrid.h"
#include "ui/reference/DictionaryColumns.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kLayoutSection = QStringLiteral("FrmSelectTrackFieldDicForGameItems");

} // namespace

TFrmSelectTrackFieldDicForGameItems::TFrmSelectTrackFieldDicForGameItems(WindowContext& context,
                                                                         QWidget* parent)
    // The table is named for its column kinds (团体 and 全能 read 是/否).
    : QDialog(parent), context_(context),
      set_(new RecordSet(context.db, {tables::dictionary.table, tables::dictionary.keyColumn, {}}, this))
{
    setObjectName(QStringLiteral("FrmSelectTrackFieldDicForGameItems"));
    setWindowTitle(QStringLiteral("项目设置"));

    // Ordered by key: events are created in list order.
    set_->setBaseSql(dictionarySql() + QStringLiteral(" ORDER BY SetItemsID"));
    eventsGrid_ = named(new SelectionGrid(this), "DBGridEh1");
    eventsGrid_->setRecordSet(set_, dictionaryPickColumns());

    filterBox_ = named(new QGroupBox(QStringLiteral("简单过滤查找"), this), "GroupFilter");
    kindCombo_ = named(new QComboBox(filterBox_), "CmbKind");
    ageGroupCombo_ = named(new QComboBox(filterBox_), "CmbAgeGroup");
    sexCombo_ = named(new QComboBox(filterBox_), "CmbSex");
    auto* filterRow = new QHBoxLayout(filterBox_);
    for (const auto& [caption, box] : {std::pair{"类别：", kindCombo_}, std::pair{"组别：", ageGroupCombo_},
                                       std::pair{"性别：", sexCombo_}}) {
        filterRow->addWidget(new QLabel(QString::fromUtf8(caption), filterBox_));
        filterRow->addWidget(box, 1);
    }
    filters_ = new SelectionFilters(set_, dictionarySelectionFilter({}, {}, {}), this);
    filters_->add(kindCombo_, QStringLiteral("Kind"));
    filters_->add(ageGroupCombo_, QStringLiteral("AgeGroup"));
    filters_->add(sexCombo_, QStringLiteral("Sex"));

    selectAllCheck_ = named(new QCheckBox(this), "ChkAll");
    bindSelectAll(selectAllCheck_, eventsGrid_);
    refreshButton_ = named(new QPushButton(QStringLiteral("刷新"), this), "BtnRefresh");

    settingsBox_ = named(new QGroupBox(QStringLiteral("确定前请设置以下信息"), this), "GroupSettings");
    // The quota and lane fields start from the session defaults through defaultText, and the date
    // starts at today.
    configEdit_ = named(new QLineEdit(defaultText(context.session.DefaultConfig), settingsBox_), "EditConfig");
    runWayEdit_ = named(new QLineEdit(defaultText(context.session.DefaultRunWay), settingsBox_), "EditRunWay");
    runDateEdit_ = named(new QDateEdit(QDate::currentDate(), settingsBox_), "DateRunDate");
    runDateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    runDateEdit_->setCalendarPopup(true);
    auto* settings = new QFormLayout(settingsBox_);
    settings->addRow(QStringLiteral("录取名额："), configEdit_);
    settings->addRow(QStringLiteral("赛道数目："), runWayEdit_);
    settings->addRow(QStringLiteral("比赛时间："), runDateEdit_);

    okButton_ = named(new QPushButton(QStringLiteral("确定"), this), "BtnOK");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    // With auto-default off on every button there is no implicit default, so Enter in a settings
    // field does not confirm creation.
    for (QPushButton* b : {refreshButton_, okButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(filterBox_, 1);
    tools->addWidget(selectAllCheck_);
    tools->addWidget(refreshButton_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(settingsBox_, 1);
    bottom->addWidget(okButton_, 0, Qt::AlignBottom);
    bottom->addWidget(cancelButton_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(eventsGrid_, 1);
    layout->addLayout(bottom);
    resize(760, 560);

    connect(refreshButton_, &QPushButton::clicked, this, &TFrmSelectTrackFieldDicForGameItems::BtnRefreshClick);
    connect(okButton_, &QPushButton::clicked, this, &TFrmSelectTrackFieldDicForGameItems::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // A double click runs the same creation as OK, for all ticked rows and not just the clicked
    // one.
    connect(eventsGrid_, &QTableView::doubleClicked, this, &TFrmSelectTrackFieldDicForGameItems::BtnOKClick);
    // Filling here means the first opening shows the dictionary without a manual refresh.
    BtnRefreshClick();
}

// Drop-downs and list read again, filter and ticks cleared.
void TFrmSelectTrackFieldDicForGameItems::BtnRefreshClick()
{
    runShowingErrors(context_.prompter, [&] {
        const DictionaryFilterLists lists = dictionaryFilterLists(context_.db);
        fillChoices(kindCombo_, lists.kinds);
        fillChoices(ageGroupCombo_, lists.ageGroups);
        fillChoices(sexCombo_, lists.sexes);
        set_->setFilter({});
        set_->open();
    }, ErrorDisplay::Warning);
    // This runs outside the error handler, so the select-all box is reset even when the read
    // fails.
    resetSelectAll(selectAllCheck_);
}

void TFrmSelectTrackFieldDicForGameItems::BtnOKClick()
{
    // With an empty list nothing happens; otherwise the ticked keys are collected and passed on.
    if (set_->isEmpty())
        return;
    const QList<int> chosen = eventsGrid_->tickedKeys(QStringLiteral("SetItemsID"));
    const bool done = runShowingErrors(context_.prompter, [&] {
        // The settings are read at confirm time; the quota and lane values go on as raw text and
        // the date as a QDate.
        createEventsFromDictionary(context_.db, context_.session, chosen,
                                   {configEdit_->text(), runWayEdit_->text(), runDateEdit_->date()});
    }, ErrorDisplay::Warning);
    // On an error the dialog stays open with its ticks and settings kept, so the user can correct
    // them and confirm again.
    if (!done)
        return;
    accept();
}

void TFrmSelectTrackFieldDicForGameItems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The grid layout is restored after the base show, on each opening.
    restoreGridLayout(eventsGrid_, kLayoutSection);
}

void TFrmSelectTrackFieldDicForGameItems::done(int result)
{
    // Saved in done() so the layout is kept whether the dialog was confirmed or cancelled.
    saveGridLayout(eventsGrid_, kLayoutSection);
    QDialog::done(result);
}
