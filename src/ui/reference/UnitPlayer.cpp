/*
 * Maintenance window for the athletes of the current meet, built on TFrmMaintenance by supplying
 * its hooks: record source, grid columns, layout and print names, new-row defaults, save and
 * delete through the athlete commands, and sort, filter and search helpers. The constructor adds
 * one bound field per column. It then moves the unit field into a cell it shares with a "..."
 * button. That button opens the shared unit selection and writes the chosen short name, and while
 * the row is being edited its SchoolID, into the current row.
 */
#include "ui/reference/UnitPlayer.h"

#include "core/reference/AthleteCommands.h"
#include "core/reference/AthletesSearch.h"
#include "core/session/SessionContext.h"
#include "ui/reference/UnitSelectSchool.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;

namespace {

const QString kTitle = QStringLiteral("运动员资料");

} // namespace

TFrmPlayer::TFrmPlayer(WindowContext& context, QWidget* parent) : TFrmMaintenance(context, parent)
{
    setObjectName(QStringLiteral("FrmPlayer"));
    // The caption joins kTitle, '@' and the session's current meet name, so the title names the
    // meet whose athletes are listed.
    setWindowTitle(kTitle + QLatin1Char('@') + context.session.CurrentGameName);

    // Athlete numbers are capped at six characters by the edit.
    named(addField<QLineEdit>(QStringLiteral("编号："), QStringLiteral("PlayerNO"), true),
          "EditPlayerNO")
        ->setMaxLength(6);
    named(addField<QLineEdit>(QStringLiteral("姓名："), QStringLiteral("Name"), true), "EditName");
    named(addField<QComboBox>(QStringLiteral("性别："), QStringLiteral("Sex")), "CmbSex")
        ->addItems(athleteSexes());
    named(addField<QLineEdit>(QStringLiteral("出生日期："), QStringLiteral("Birth")), "EditBirth");
    named(addField<QLineEdit>(QStringLiteral("身高："), QStringLiteral("Height")), "EditHeight");
    named(addField<QLineEdit>(QStringLiteral("体重："), QStringLiteral("Weight")), "EditWeight");
    named(addField<QCheckBox>(QStringLiteral("体实生："), QStringLiteral("IsSportMan")),
          "ChkIsSportMan");
    shortNameEdit_ = named(
        addField<QLineEdit>(QStringLiteral("所属单位："), QStringLiteral("ShortName"), true),
        "EditShortName");
    // The unit is set only through the "..." button, which supplies both the short name shown here
    // and the SchoolID saved with the row.
    shortNameEdit_->setReadOnly(true);
    named(addField<QLineEdit>(QStringLiteral("备注："), QStringLiteral("Remark")), "EditRemark");
    // Must run after the unit field has been added, because it looks that field up in the form's
    // grid layout.
    placeSelectButton();
}

// The selection button sits beside the unit field, in the field's own cell.
void TFrmPlayer::placeSelectButton()
{
    selectSchoolButton_ = named(new QPushButton(QStringLiteral("..."), formPanel()), "BtnSelectSchool");
    selectSchoolButton_->setToolTip(QStringLiteral("单位选择"));
    selectSchoolButton_->setMaximumWidth(32);
    auto* form = static_cast<QGridLayout*>(formPanel()->layout());
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The position is read before the edit is removed; after removeWidget, indexOf would no longer
    // find it.
    form->getItemPosition(form->indexOf(shortNameEdit_), &row, &column, &rowSpan, &columnSpan);
    form->removeWidget(shortNameEdit_);
    auto* cell = new QWidget(formPanel());
    auto* pair = new QHBoxLayout(cell);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(shortNameEdit_, 1);
    pair->addWidget(selectSchoolButton_);
    // The new cell takes the edit's row and column; the edit's span is read but not reused.
    form->addWidget(cell, row, column);
    connect(selectSchoolButton_, &QPushButton::clicked, this, &TFrmPlayer::BtnSelectSchoolClick);
}

void TFrmPlayer::BtnSelectSchoolClick()
{
    TFrmSelectSchool& select = TFrmSelectSchool::shared(context(), this);
    // Nothing is written on cancel, when no unit was current, or when the list has no current row
    // to write to.
    if (!select.choose() || recordSet().currentRow() < 0)
        return;
    runCommand([&] {
        RecordSet& set = recordSet();
        set.setField(QStringLiteral("ShortName"), select.ShortName());
        // Without the edit right the edit was refused, and so is the unit.
        if (set.isEditing())
            set.setField(QStringLiteral("SchoolID"), select.SchoolID());
        showCurrentRow();
    });
}

RecordSource TFrmPlayer::source() const
{
    return athletesSource();
}

QList<GridColumn> TFrmPlayer::gridColumns() const
{
    return {{QStringLiteral("PlayerNO"), QStringLiteral("编号")},
            {QStringLiteral("Name"), QStringLiteral("姓名")},
            {QStringLiteral("ShortName"), QStringLiteral("所属单位")},
            {QStringLiteral("Sex"), QStringLiteral("性别")},
            {QStringLiteral("Birth"), QStringLiteral("出生日期")},
            {QStringLiteral("Height"), QStringLiteral("身高")},
            {QStringLiteral("Weight"), QStringLiteral("体重")},
            {QStringLiteral("IsSportMan"), QStringLiteral("是否体实生")},
            {QStringLiteral("Remark"), QStringLiteral("备注")}};
}

QString TFrmPlayer::layoutSection() const
{
    return QStringLiteral("FrmPlayer");
}

QString TFrmPlayer::printTitle() const
{
    return kTitle;
}

// A new athlete starts with the first entry of athleteSexes and with the sports-student box
// cleared.
void TFrmPlayer::newRowDefaults()
{
    recordSet().setField(QStringLiteral("Sex"), athleteSexes().first());
    recordSet().setField(QStringLiteral("IsSportMan"), false);
}

QVariant TFrmPlayer::saveRow()
{
    const RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    AthleteDraft d;
    // A row being inserted sends id 0; any other row sends the current key as the athlete to
    // update.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    // The athlete is tied to the session's current meet, the same meet that localFilter shows.
    d.meetId = context().session.CurrentGameID;
    d.number = text("PlayerNO");
    // SchoolID is read from the record set, where BtnSelectSchoolClick put it; the form has no
    // field of its own for it.
    d.schoolId = set.field(QStringLiteral("SchoolID")).toInt();
    d.name = text("Name");
    d.sex = text("Sex");
    d.birth = text("Birth");
    d.height = text("Height");
    d.weight = text("Weight");
    d.isSportMan = set.field(QStringLiteral("IsSportMan")).toBool();
    d.remark = text("Remark");
    return saveAthlete(context().db, d);
}

bool TFrmPlayer::deleteRow()
{
    return deleteAthlete(context().db, context().prompter, currentKey().toInt());
}

QString TFrmPlayer::sortField(const QString& field) const
{
    return athletesSortField(field);
}

LocalFilter TFrmPlayer::localFilter() const
{
    // Limits the list to athletes of the session's current meet.
    return athletesMeetFilter(context().session.CurrentGameID);
}

QString TFrmPlayer::searchSql(const QString& builderSql) const
{
    return athletesSearchSql(builderSql);
}
