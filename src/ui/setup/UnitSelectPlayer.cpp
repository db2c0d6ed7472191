/*
 * Runs the athlete selection dialog: a read-only record set of the current meet's athletes is
 * shown in a grid and narrowed by SelectionFilters bound to the sex and unit drop-downs and the
 * number field. choose() clears the previous pick and calls readAthletes, which re-reads the
 * drop-down choices and the athlete list for the session's current meet, then runs the dialog
 * modally. BtnSelectClick copies the cursor row into chosen_ and accepts only when that row has a
 * nonzero SchoolID. The fast-add button opens its own dialog, re-reads the list and moves the
 * cursor to the new athlete. The grid's column layout is restored on each show and saved on every
 * close through done().
 */
#include "ui/setup/UnitSelectPlayer.h"

#include "core/Error.h"
#include "core/records/LocalFilter.h"
#include "core/records/RecordSet.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "core/setup/EntriesAthletes.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/setup/UnitAddPlayerFast.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/SharedDialog.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace velmora;

namespace {

const QString kLayoutSection = QStringLiteral("FrmSelectPlayer");

// Fills the drop-down afresh and keeps its choice when still offered.
void refill(QComboBox* box, const QStringList& values)
{
    // The old text is read before refilling so it can be looked up among the new values; if it is
    // gone, findText gives -1 and std::max selects index 0.
    const QString kept = box->currentText();
    fillChoices(box, values);
    // The blocker stops the box from emitting change signals while the choice is restored, so no
    // listener reacts to this step.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(std::max(0, box->findText(kept)));
}

// Selects text in the drop-down and appends it as a new item when it is missing and not empty; an
// empty or unknown text ends on index 0. For example, a unit absent from a two-item box becomes
// item 2 and is selected.
void chooseText(QComboBox* box, const QString& text)
{
    const QSignalBlocker quiet(box);
    int index = box->findText(text);
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(std::max(0, index));
}

} // namespace

TFrmSelectPlayer::TFrmSelectPlayer(WindowContext& context, QWidget* parent)
    // Player is named for its column kinds; the list stays read-only.
    : QDialog(parent), context_(context),
      set_(new RecordSet(context.db, {QStringLiteral("Player"), QStringLiteral("PlayerID"), {}}, this)),
      filters_(new SelectionFilters(set_, {}, this))
{
    setObjectName(QStringLiteral("FrmSelectPlayer"));
    setWindowTitle(QStringLiteral("运动员选择"));

    athletesGrid_ = named(new DataGrid(this), "DBGridEh1");
    filterBox_ = named(new QGroupBox(QStringLiteral("简单过滤查找"), this), "GroupBox1");
    sexCombo_ = named(new QComboBox(filterBox_), "CmbSex");
    schoolCombo_ = named(new QComboBox(filterBox_), "CmbSchool");
    playerNoEdit_ = named(new QLineEdit(filterBox_), "EditPlayerNO");
    refreshButton_ = named(new QPushButton(QStringLiteral("刷新"), this), "BtnRefresh");
    addFastButton_ = named(new QPushButton(QStringLiteral("快捷增加运动员"), this), "BtnAddFast");
    selectButton_ = named(new QPushButton(QStringLiteral("选中"), this), "BtnSelect");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    // "选中" is the default button, so Enter in the filters or the grid picks the athlete; the other
    // buttons have auto-default off so that focusing them does not take Enter over.
    selectButton_->setDefault(true);
    for (QPushButton* b : {refreshButton_, addFastButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* filterRow = new QHBoxLayout(filterBox_);
    filterRow->addWidget(named(new QLabel(QStringLiteral("性别："), filterBox_), "LblSex"));
    filterRow->addWidget(sexCombo_, 1);
    filterRow->addWidget(named(new QLabel(QStringLiteral("所属单位："), filterBox_), "LblSchool"));
    filterRow->addWidget(schoolCombo_, 2);
    filterRow->addWidget(named(new QLabel(QStringLiteral("编号："), filterBox_), "LblPlayerNO"));
    filterRow->addWidget(playerNoEdit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshButton_);
    buttons->addWidget(addFastButton_);
    buttons->addStretch();
    buttons->addWidget(selectButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterBox_);
    layout->addWidget(athletesGrid_, 1);
    layout->addLayout(buttons);
    resize(720, 460);

    athletesGrid_->setRecordSet(set_, {{QStringLiteral("PlayerNO"), QStringLiteral("编号")},
                                   {QStringLiteral("Name"), QStringLiteral("运动员名称")},
                                   {QStringLiteral("Sex"), QStringLiteral("性别")},
                                   {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
                                   {QStringLiteral("IsSportMan"), QStringLiteral("体实生")},
                                   {QStringLiteral("Birth"), QStringLiteral("出生日期")},
                                   {QStringLiteral("Height"), QStringLiteral("身高")},
                                   {QStringLiteral("Weight"), QStringLiteral("体重")},
                                   {QStringLiteral("Remark"), QStringLiteral("备注")}});
    // The drop-downs start from an empty list; their real values are filled by readAthletes on
    // each choose().
    fillChoices(sexCombo_, {});
    fillChoices(schoolCombo_, {});
    // Each control is bound to the column it narrows; the unit box filters on ShortName, the unit
    // name shown in the grid.
    filters_->add(schoolCombo_, QStringLiteral("ShortName"));
    filters_->add(playerNoEdit_, QStringLiteral("PlayerNO"));
    filters_->add(sexCombo_, QStringLiteral("Sex"));

    connect(refreshButton_, &QPushButton::clicked, this, &TFrmSelectPlayer::BtnRefreshClick);
    connect(addFastButton_, &QPushButton::clicked, this, &TFrmSelectPlayer::BtnAddFastClick);
    connect(selectButton_, &QPushButton::clicked, this, &TFrmSelectPlayer::BtnSelectClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // A double click runs the same slot as "选中", so it picks the row under the cursor.
    connect(athletesGrid_, &QTableView::doubleClicked, this, &TFrmSelectPlayer::BtnSelectClick);
}

TFrmSelectPlayer& TFrmSelectPlayer::shared(WindowContext& context, QWidget* caller)
{
    return sharedDialog<TFrmSelectPlayer>(context, caller);
}

void TFrmSelectPlayer::presetFilters(const QString& shortName, const QString& sex)
{
    chooseText(schoolCombo_, shortName);
    chooseText(sexCombo_, sex);
}

bool TFrmSelectPlayer::choose()
{
    // Cleared first, so a cancel leaves chosen() empty rather than holding the previous pick.
    chosen_ = {};
    readAthletes();
    // Acceptance alone is not enough; the pick must also carry a nonzero SchoolID.
    return exec() == QDialog::Accepted && chosen_.schoolId != 0;
}

// The meet may have changed since the last opening, and athletes may have
// been added elsewhere.
void TFrmSelectPlayer::readAthletes()
{
    // The meet is read from the session on every call, so each opening follows the current meet.
    const int meet = context_.session.CurrentGameID;
    runShowingErrors(context_.prompter, [&] {
        const AthleteFilterChoices choices = athleteFilterChoices(context_.db, meet);
        // The current texts are saved before refill and then passed back through presetFilters. A
        // unit preset by the caller that the meet does not offer is therefore added back instead
        // of dropped. For example, a preset unit missing from the new choices falls to index 0 in
        // refill, and chooseText then appends it and selects it.
        const QString presetUnit = schoolCombo_->currentText();
        const QString presetSex = sexCombo_->currentText();
        refill(sexCombo_, choices.sexes);
        refill(schoolCombo_, choices.shortNames);
        presetFilters(presetUnit, presetSex);
        const ListQuery q = athleteChoicesQuery(meet);
        // The base SQL and its parameters come from athleteChoicesQuery for this meet, and the
        // GameID base filter keeps the rows to the same meet.
        set_->setBaseSql(q.sql, q.params);
        filters_->setBaseFilter({{.field = QStringLiteral("GameID"), .value = meet}});
        set_->open();
        filters_->apply();
    }, ErrorDisplay::Warning);
}

// Emptying the number field re-filters the list.
void TFrmSelectPlayer::BtnRefreshClick()
{
    playerNoEdit_->clear();
}

void TFrmSelectPlayer::BtnAddFastClick()
{
    // The dialog lives on the stack and is gone when this slot returns; only its added id is read
    // afterwards.
    TFrmAddPlayerFast quick(context_, this);
    // The fast-add dialog starts from the unit and sex currently chosen here.
    quick.preset(schoolCombo_->currentText(), sexCombo_->currentText());
    quick.exec();
    // The list is re-read whether or not an athlete was added. This must come before locate, which
    // can find only a row that the reopened set holds.
    readAthletes();
    if (quick.addedPlayerId() != 0)
        set_->locate(QStringLiteral("PlayerID"), quick.addedPlayerId());
}

void TFrmSelectPlayer::BtnSelectClick()
{
    // currentRow can be out of range when there is no cursor; athleteAt then returns an empty
    // Entrant and the dialog stays open.
    chosen_ = athleteAt(set_->currentRow());
    if (chosen_.schoolId != 0)
        accept();
}

Entrant TFrmSelectPlayer::athleteAt(int row) const
{
    if (row < 0 || row >= set_->rowCount())
        return {};
    // The fields are filled by position, so this order has to match the member order of Entrant.
    return {set_->value(row, QStringLiteral("SchoolID")).toInt(),
            set_->value(row, QStringLiteral("PlayerID")).toInt(),
            set_->value(row, QStringLiteral("Name")).toString(),
            set_->value(row, QStringLiteral("ShortName")).toString(),
            set_->value(row, QStringLiteral("PlayerNO")).toString()};
}

void TFrmSelectPlayer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The layout is restored after the base show, on each opening.
    restoreGridLayout(athletesGrid_, kLayoutSection);
}

void TFrmSelectPlayer::done(int result)
{
    // done() is the common exit for accept and reject, so the layout is saved however the dialog
    // ends.
    saveGridLayout(athletesGrid_, kLayoutSection);
    QDialog::done(result);
}
