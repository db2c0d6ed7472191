/*
 * Maintenance window for units, filling in TFrmMaintenance's hooks: the units source, the grid
 * columns, layout and print names, and save and delete through the unit commands. The constructor
 * adds one bound line edit per column, each given its object name and length limit by the local
 * named helper. saveRow copies the record set's fields into a UnitDraft and hands it to saveUnit.
 * The password is typed in an edit that echoes only while editing, while its grid column gets an
 * extra true flag that no other column has.
 */
#include "ui/reference/UnitSchool.h"

#include "core/reference/UnitCommands.h"
#include "core/reference/Units.h"
#include "ui/shared/WindowContext.h"

#include <QLineEdit>

using namespace velmora;

namespace {

const QString kCaption = QStringLiteral("单位信息");

// Sets the object name and a maximum length: 255 unless the caller gives another, as the number
// and short-name fields do with 50.
QLineEdit* named(QLineEdit* edit, const char* name, int maxLength = 255)
{
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TFrmSchool::TFrmSchool(WindowContext& context, QWidget* parent) : TFrmMaintenance(context, parent)
{
    setObjectName(QStringLiteral("FrmSchool"));
    setWindowTitle(kCaption);
    named(addField<QLineEdit>(QStringLiteral("编号："), QStringLiteral("SchoolNO"), true),
          "EditSchoolNO", 50);
    named(addField<QLineEdit>(QStringLiteral("单位名称："), QStringLiteral("Name"), true), "EditName");
    named(addField<QLineEdit>(QStringLiteral("简称："), QStringLiteral("ShortName"), true),
          "EditShortName", 50);
    named(addField<QLineEdit>(QStringLiteral("网络登录帐号："), QStringLiteral("AccountNO")),
          "EditAccountNO");
    // The unit's online-entry password is kept for the exchange file, but
    // never shown in clear.
    auto* password = named(addField<QLineEdit>(QStringLiteral("密码："), QStringLiteral("Password")),
                           "EditPassword");
    password->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    named(addField<QLineEdit>(QStringLiteral("负责人："), QStringLiteral("Master")), "EditMaster");
    named(addField<QLineEdit>(QStringLiteral("联系人："), QStringLiteral("Contact")), "EditContact");
    named(addField<QLineEdit>(QStringLiteral("电话："), QStringLiteral("Phone")), "EditPhone");
    named(addField<QLineEdit>(QStringLiteral("备注："), QStringLiteral("Remark")), "EditRemark");
}

RecordSource TFrmSchool::source() const
{
    return unitsSource();
}

QList<GridColumn> TFrmSchool::gridColumns() const
{
    return {{QStringLiteral("SchoolNO"), QStringLiteral("编号")},
            {QStringLiteral("Name"), QStringLiteral("单位名称")},
            {QStringLiteral("ShortName"), QStringLiteral("单位简称")},
            {QStringLiteral("Master"), QStringLiteral("负责人")},
            {QStringLiteral("Contact"), QStringLiteral("联系人")},
            {QStringLiteral("Phone"), QStringLiteral("联系电话")},
            {QStringLiteral("Remark"), QStringLiteral("备注")},
            {QStringLiteral("AccountNO"), QStringLiteral("网络登录帐号")},
            {QStringLiteral("Password"), QStringLiteral("网络登录密码"), true}};
}

QString TFrmSchool::layoutSection() const
{
    return QStringLiteral("FrmSchool");
}

QString TFrmSchool::printTitle() const
{
    return kCaption;
}

QVariant TFrmSchool::saveRow()
{
    const RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    UnitDraft d;
    // A row being inserted sends id 0; any other row sends the current key as the unit to update.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.number = text("SchoolNO");
    d.name = text("Name");
    d.shortName = text("ShortName");
    d.master = text("Master");
    d.contact = text("Contact");
    d.phone = text("Phone");
    d.remark = text("Remark");
    d.accountNo = text("AccountNO");
    // The password is taken from the record set as text, whatever the edit's echo mode shows.
    d.password = text("Password");
    return saveUnit(context().db, d);
}

bool TFrmSchool::deleteRow()
{
    // deleteUnit receives the prompter along with the database and key, and its result is returned
    // as is.
    return deleteUnit(context().db, context().prompter, currentKey().toInt());
}
