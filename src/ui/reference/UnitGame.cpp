/*
 * Builds the meets window: bound fields for a meet's name, organisers, place, dates, entry limits
 * and remark, plus a strip holding the status drop-down and the timing-precision group. The status
 * lives in the GameStatus field. The drop-down is redrawn from the current row whenever the record
 * set's current row or state changes, and an operator's choice is written back into the row. Saves
 * and deletes go to the core meet commands instead of the record set's plain write. Set timing
 * applies the chosen precision to a saved meet's events and shows the message the core returns.
 */
#include "ui/reference/UnitGame.h"

#include "core/marks/TimingPrecision.h"
#include "core/reference/Meets.h"
#include "core/reference/MeetsDelete.h"
#include "core/reference/MeetsSave.h"
#include "core/session/Prompter.h"
#include "ui/grid/DataGrid.h"
#include "ui/reference/UnitGameStatusPicture.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace velmora;

namespace {

// Used both as the window title and as the printed page header.
const QString kCaption = QStringLiteral("大会信息");
// The status field name, also used to find the grid column that gets the picture delegate.
const QString kStatus = QStringLiteral("GameStatus");

// Midnight of the current date, so a new meet's dates carry no time of day.
QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

// The default Full variant, so the rights tags govern the buttons.
TFrmGame::TFrmGame(WindowContext& context, QWidget* parent) : TFrmMaintenance(context, parent)
{
    setObjectName(QStringLiteral("FrmGame"));
    setWindowTitle(kCaption);

    named(addField<QLineEdit>(QStringLiteral("大会名称："), QStringLiteral("GameName"), true),
          "EditGameName");
    named(addField<QLineEdit>(QStringLiteral("主办单位："), QStringLiteral("Caller")), "EditCaller");
    named(addField<QLineEdit>(QStringLiteral("联 系 人："), QStringLiteral("CallerConnect")),
          "EditCallerConnect");
    named(addField<QLineEdit>(QStringLiteral("电    话："), QStringLiteral("CallerPhone")),
          "EditCallerPhone");
    named(addField<QLineEdit>(QStringLiteral("承办单位："), QStringLiteral("Actor")), "EditActor");
    named(addField<QLineEdit>(QStringLiteral("负 责 人："), QStringLiteral("ActorMaster")),
          "EditActorMaster");
    named(addField<QLineEdit>(QStringLiteral("举办地点："), QStringLiteral("Place")), "EditPlace");
    named(addField<QDateEdit>(QStringLiteral("开幕日期："), QStringLiteral("FromDate")),
          "DateFromDate");
    named(addField<QDateEdit>(QStringLiteral("闭幕日期："), QStringLiteral("ToDate")), "DateToDate");
    // The three limits are required line edits and reach the core as text.
    named(addField<QLineEdit>(QStringLiteral("每项限报："), QStringLiteral("Limit1"), true),
          "EditLimit1");
    named(addField<QLineEdit>(QStringLiteral("每人限报："), QStringLiteral("Limit2"), true),
          "EditLimit2");
    named(addField<QLineEdit>(QStringLiteral("每组别限报："), QStringLiteral("Limit3"), true),
          "EditLimit3");
    named(addField<QLineEdit>(QStringLiteral("备    注："), QStringLiteral("Remark")), "EditRemark");

    // The form panel's layout is used as the grid the fields were placed in; the strip goes on a
    // new row below them, spanning every column.
    auto* form = static_cast<QGridLayout*>(formPanel()->layout());
    form->addWidget(buildStatusStrip(), form->rowCount(), 0, 1, form->columnCount());

    RecordSet& set = recordSet();
    // Both signals are needed: scrolling changes the current row, and cancelling or saving changes
    // the state, and either must redraw the drop-down.
    connect(&set, &RecordSet::currentChanged, this, &TFrmGame::showStatus);
    connect(&set, &RecordSet::stateChanged, this, &TFrmGame::showStatus);
    // The column is found by field name; its number is painted as a picture, at the picture box's
    // width.
    const int statusColumn = grid()->recordModel()->columnOf(kStatus);
    grid()->setItemDelegateForColumn(statusColumn, new TMeetStatusDelegate(grid()));
    grid()->setColumnWidth(statusColumn, kMeetStatusBoxWidth);
}

// The status drop-down beside the timing-precision group.
QWidget* TFrmGame::buildStatusStrip()
{
    auto* strip = new QWidget(formPanel());
    meetStatusCombo_ = named(new QComboBox(strip), "CmbGameStatus");
    meetStatusCombo_->addItems(meetStatusNames());

    timingBox_ = named(new QGroupBox(QStringLiteral("计时精度"), strip), "GrpTiming");
    handTimingRadio_ = named(new QRadioButton(QStringLiteral("手动十分一秒"), timingBox_), "RbHandTiming");
    electronicTimingRadio_ =
        named(new QRadioButton(QStringLiteral("电计百分一秒"), timingBox_), "RbElectronicTiming");
    setTimingButton_ = named(new QPushButton(QStringLiteral("设定"), timingBox_), "BtnSetTiming");
    // Hand timing is preselected, so Set with no choice made applies hand tenths.
    handTimingRadio_->setChecked(true);
    auto* timing = new QHBoxLayout(timingBox_);
    timing->addWidget(handTimingRadio_);
    timing->addWidget(electronicTimingRadio_);
    timing->addWidget(setTimingButton_);

    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("大会状态："), strip);
    label->setBuddy(meetStatusCombo_);
    layout->addWidget(label);
    layout->addWidget(meetStatusCombo_);
    layout->addStretch();
    layout->addWidget(timingBox_);

    // QComboBox::activated fires only on the operator's choice, not on setCurrentIndex, so
    // showStatus redrawing the drop-down never edits the row.
    connect(meetStatusCombo_, &QComboBox::activated, this, &TFrmGame::CmbGameStatusChange);
    connect(setTimingButton_, &QPushButton::clicked, this, &TFrmGame::BtnSetTimingClick);
    return strip;
}

RecordSource TFrmGame::source() const
{
    return meetsSource();
}

QList<GridColumn> TFrmGame::gridColumns() const
{
    return {{QStringLiteral("GameName"), QStringLiteral("大会名称")},
            {kStatus, QStringLiteral("状态")},
            {QStringLiteral("FromDate"), QStringLiteral("开幕日期")},
            {QStringLiteral("ToDate"), QStringLiteral("闭幕日期")},
            {QStringLiteral("Caller"), QStringLiteral("主办单位")},
            {QStringLiteral("CallerConnect"), QStringLiteral("主办联系人")},
            {QStringLiteral("CallerPhone"), QStringLiteral("主办电话")},
            {QStringLiteral("Actor"), QStringLiteral("承办单位")},
            {QStringLiteral("ActorMaster"), QStringLiteral("承办负责人")},
            {QStringLiteral("Place"), QStringLiteral("举办地点")},
            {QStringLiteral("Limit1"), QStringLiteral("每项限报人数")},
            {QStringLiteral("Limit2"), QStringLiteral("每人限报项数")},
            {QStringLiteral("Limit3"), QStringLiteral("每组别限报人数")},
            {QStringLiteral("Remark"), QStringLiteral("备注")}};
}

QString TFrmGame::layoutSection() const
{
    return QStringLiteral("FrmGame");
}

QString TFrmGame::printTitle() const
{
    return kCaption;
}

void TFrmGame::newRowDefaults()
{
    RecordSet& set = recordSet();
    // A default-built MeetDraft supplies the starting limits and status, so those defaults are
    // kept in the core draft type.
    const MeetDraft meet;
    set.setField(QStringLiteral("Limit1"), meet.limit1);
    set.setField(QStringLiteral("Limit2"), meet.limit2);
    set.setField(QStringLiteral("Limit3"), meet.limit3);
    set.setField(kStatus, int(meet.status));
    set.setField(QStringLiteral("FromDate"), today());
    set.setField(QStringLiteral("ToDate"), today());
}

QVariant TFrmGame::saveRow()
{
    const RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    MeetDraft d;
    // A new meet goes to the core with id 0; an edited one goes with its fetched key.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.name = text("GameName");
    d.fromDate = set.field(QStringLiteral("FromDate")).toDate();
    d.toDate = set.field(QStringLiteral("ToDate")).toDate();
    d.caller = text("Caller");
    d.callerConnect = text("CallerConnect");
    d.callerPhone = text("CallerPhone");
    d.actor = text("Actor");
    d.actorMaster = text("ActorMaster");
    d.place = text("Place");
    d.remark = text("Remark");
    // The status is read from the drop-down's index, which CmbGameStatusChange also writes into
    // the field.
    d.status = MeetStatus(meetStatusCombo_->currentIndex());
    d.limit1 = text("Limit1");
    d.limit2 = text("Limit2");
    d.limit3 = text("Limit3");
    return saveMeet(context().db, d);
}

// Scrolling shows the row's status; so does leaving an edit.
void TFrmGame::showStatus()
{
    RecordSet& set = recordSet();
    // With no current row, or a status other than 1 (say 2), index 0 is shown; only a status of 1
    // shows index 1.
    const bool finished = set.currentRow() >= 0 && set.field(kStatus).toInt() == 1;
    meetStatusCombo_->setCurrentIndex(finished ? 1 : 0);
}

// Choosing a status edits the row, as typing into a field does.
void TFrmGame::CmbGameStatusChange(int index)
{
    // With no row there is nothing to edit, so the drop-down is simply put back.
    if (recordSet().currentRow() < 0) {
        showStatus();
        return;
    }
    // runCommand shows any velmora::Error to the operator. showStatus then redraws from the field,
    // so a refused change puts the drop-down back.
    runCommand([&] { recordSet().setField(kStatus, index); });
    showStatus();
}

// The whole-meet delete asks its own question in place of the usual one.
void TFrmGame::BtnDeleteClick()
{
    runCommand([this] {
        RecordSet& set = recordSet();
        // Only a browsed row may be deleted; deleteMeet asks its own question, and the list is
        // reopened only when it reports a deletion.
        if (set.state() != RecordSet::State::Browsing || set.isEmpty())
            return;
        if (deleteMeet(context().db, context().prompter, currentKey().toInt()))
            MyRefresh();
    });
    // Buttons are recomputed for whatever state results, including after an error or a declined
    // question.
    SetTheButton();
}

// For the meet selected in the list; a new meet not yet saved has no events.
void TFrmGame::BtnSetTimingClick()
{
    RecordSet& set = recordSet();
    if (set.isEmpty() || set.currentRow() < 0)
        return;
    bool saved = false;
    // The key converts only when it holds a number; for a row without a usable key, saved stays
    // false and nothing is applied.
    const int gameId = currentKey().toInt(&saved);
    if (!saved)
        return;
    const TimingPrecision precision = handTimingRadio_->isChecked()
                                          ? TimingPrecision::HandTenths
                                          : TimingPrecision::ElectronicHundredths;
    runCommand([&] {
        // The text returned by setTimingPrecision is shown to the operator under the title "提示".
        context().prompter.information(setTimingPrecision(context().db, gameId, precision),
                                       QStringLiteral("提示"));
    });
}
