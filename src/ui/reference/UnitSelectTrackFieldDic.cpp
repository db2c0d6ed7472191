/*
 * A dialog for picking one event from the event dictionary, narrowed by kind, sex and age-group
 * drop-downs. Every show clears the previous choice, restores the grid layout, and refills the
 * drop-downs and reopens the list through runShowingErrors. Refresh does the same and also clears
 * the filter, and each drop-down change applies a new selection filter to the record set. After
 * each load or filter, and on every current-row change, rememberCurrent copies the current row's
 * SetItemsID and PlayItem into the values the caller reads; "选中" accepts only when that id is at
 * least 0.
 */
#include "ui/reference/UnitSelectTrackFieldDic.h"

#include "core/Error.h"
#include "core/data/KeyedTables.h"
#include "core/records/RecordSet.h"
#include "core/reference/EventDictionary.h"
#include "core/session/Prompter.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/reference/DictionaryColumns.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kLayoutSection = QStringLiteral("FrmSelectTrackFieldDic");

QComboBox* filterBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // Keeps each drop-down at least eight characters wide, whatever it holds.
    box->setMinimumContentsLength(8);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // No button becomes the default when focused, and none is made default, so Enter presses no
    // button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmSelectTrackFieldDic::TFrmSelectTrackFieldDic(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      // The table is named for its column kinds (团体 and 全能 read 是/否).
      set_(new RecordSet(context.db, {tables::dictionary.table, tables::dictionary.keyColumn, {}}, this))
{
    setObjectName(QStringLiteral("FrmSelectTrackFieldDic"));
    setWindowTitle(QStringLiteral("项目设置"));

    kindCombo_ = filterBox(this, "CmbKind");
    sexCombo_ = filterBox(this, "CmbSex");
    ageGroupCombo_ = filterBox(this, "CmbAgeGroup");
    refreshButton_ = button(this, "BtnRefresh", QStringLiteral("刷新"));
    selectButton_ = button(this, "BtnSelect", QStringLiteral("选中"));
    cancelButton_ = button(this, "BtnCancel", QStringLiteral("取消"));

    set_->setBaseSql(dictionarySql());
    eventsGrid_ = new DataGrid(this);
    eventsGrid_->setRecordSet(set_, dictionaryPickColumns());

    auto* filters = new QHBoxLayout;
    const auto addFilter = [&](const QString& caption, QComboBox* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        filters->addWidget(label);
        filters->addWidget(box);
    };
    addFilter(QStringLiteral("类别："), kindCombo_);
    addFilter(QStringLiteral("性别："), sexCombo_);
    addFilter(QStringLiteral("组别："), ageGroupCombo_);
    filters->addStretch();
    filters->addWidget(refreshButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(selectButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(eventsGrid_, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    for (QComboBox* box : {kindCombo_, sexCombo_, ageGroupCombo_})
        connect(box, &QComboBox::currentTextChanged, this, &TFrmSelectTrackFieldDic::FilterChange);
    connect(refreshButton_, &QPushButton::clicked, this, &TFrmSelectTrackFieldDic::BtnRefreshClick);
    connect(selectButton_, &QPushButton::clicked, this, &TFrmSelectTrackFieldDic::BtnSelectClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(eventsGrid_, &QAbstractItemView::doubleClicked, this,
            &TFrmSelectTrackFieldDic::BtnSelectClick);
    // Keeps the chosen id and name in step with the cursor as the user moves through the grid.
    connect(set_, &RecordSet::currentChanged, this, &TFrmSelectTrackFieldDic::rememberCurrent);
}

// A filter chosen in an earlier use stays in force until a drop-down
// changes or the list is refreshed.
void TFrmSelectTrackFieldDic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared before loading; the rememberCurrent call at the end sets both again from whatever
    // row is current.
    setItemsId_ = -1;
    playItem_.clear();
    restoreGridLayout(eventsGrid_, kLayoutSection);
    runShowingErrors(context_.prompter, [&] {
        fillFilters();
        set_->open();
    }, ErrorDisplay::Warning);
    // Runs whether or not the load succeeded, so a failed load with no current row leaves id -1
    // and "选中" does nothing.
    rememberCurrent();
}

void TFrmSelectTrackFieldDic::done(int result)
{
    saveGridLayout(eventsGrid_, kLayoutSection);
    QDialog::done(result);
}

void TFrmSelectTrackFieldDic::fillFilters()
{
    // A single call supplies the choices for all three drop-downs.
    const DictionaryFilterLists lists = dictionaryFilterLists(context_.db);
    fillChoices(kindCombo_, lists.kinds);
    fillChoices(sexCombo_, lists.sexes);
    fillChoices(ageGroupCombo_, lists.ageGroups);
}

void TFrmSelectTrackFieldDic::FilterChange()
{
    runShowingErrors(context_.prompter, [&] {
        // The arguments go kind, age group, sex, which is not the order of the drop-downs on
        // screen.
        set_->setFilter(dictionarySelectionFilter(kindCombo_->currentText(), ageGroupCombo_->currentText(),
                                                  sexCombo_->currentText()));
    }, ErrorDisplay::Warning);
    rememberCurrent();
}

void TFrmSelectTrackFieldDic::BtnRefreshClick()
{
    runShowingErrors(context_.prompter, [&] {
        fillFilters();
        // The filter is cleared before reopening, so the refreshed list shows every event whatever
        // the drop-downs hold.
        set_->setFilter({});
        set_->open();
    }, ErrorDisplay::Warning);
    rememberCurrent();
}

// An empty list offers nothing to choose.
void TFrmSelectTrackFieldDic::BtnSelectClick()
{
    if (setItemsId_ >= 0)
        accept();
}

void TFrmSelectTrackFieldDic::rememberCurrent()
{
    const bool onRow = set_->currentRow() >= 0;
    // With no current row both values fall back to -1 and an empty string, which BtnSelectClick
    // treats as nothing chosen.
    setItemsId_ = onRow ? set_->field(QStringLiteral("SetItemsID")).toInt() : -1;
    playItem_ = onRow ? set_->field(QStringLiteral("PlayItem")).toString() : QString();
}

