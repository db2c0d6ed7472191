/*
 * Maintenance window for the event dictionary, where each event also carries a standing record,
 * the unit it is measured in and a sort direction. Beyond the bound fields it keeps two things by
 * hand. First, the direction radios are set from OrderType on each row change and saved from the
 * descending radio. Second, an input mask on the record edit is chosen by the record unit. Typed
 * record text is written back to the row by storeRecordText with its blanks kept, and
 * checkBeforeSave refuses a half-typed record. After a save that ends an edit, or on a double
 * click while browsing, a combined event opens in its components window.
 */
#include "ui/reference/UnitTrackFieldDic.h"

#include "core/reference/DictionaryCommands.h"
#include "core/reference/EventDictionary.h"
#include "core/session/Prompter.h"
#include "ui/grid/DataGrid.h"
#include "ui/reference/UnitAlmightiness.h"
#include "ui/shared/WindowContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using namespace velmora;

namespace {

const QString kNewRecord = QStringLiteral("NewRecord");

// A stored mask such as "!90.00;1;_" as a Qt input mask. Its optional digits
// ("9") are Qt's "0" and its required ones ("0") Qt's "9"; an untyped
// position is a blank, so the shown text is the stored fixed-width form.
QString qtInputMask(const QString& mask)
{
    // Only the part before the first ';' is the pattern, with any leading '!' dropped. For example
    // "!90.00;1;_" gives "90.00", which the loop turns into "09.99", returned as "09.99; ".
    QString pattern = mask.section(QLatin1Char(';'), 0, 0);
    if (pattern.startsWith(QLatin1Char('!')))
        pattern.remove(0, 1);
    // An empty pattern returns an empty string, and QLineEdit treats an empty input mask as no
    // mask.
    if (pattern.isEmpty())
        return {};
    for (QChar& c : pattern) {
        if (c == QLatin1Char('9'))
            c = QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            c = QLatin1Char('9');
    }
    // The "; " suffix makes a space the blank shown in untyped positions.
    return pattern + QStringLiteral("; ");
}

bool hasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The standing record as stored: the fixed-width text, or empty when no
// digit has been typed.
QString recordText(const QLineEdit* edit)
{
    const QString shown = edit->displayText();
    // Display text made only of blanks and separators, as an untouched mask shows it, counts as
    // empty.
    return hasDigit(shown) ? shown : QString();
}

} // namespace

TFrmTrackFieldDic::TFrmTrackFieldDic(WindowContext& context, QWidget* parent)
    : TFrmMaintenance(context, parent)
{
    setObjectName(QStringLiteral("FrmTrackFieldDic"));
    setWindowTitle(QStringLiteral("竞赛项目及最高纪录"));

    kindCombo_ = addField<QComboBox>(QStringLiteral("类    别："), QStringLiteral("Kind"));
    kindCombo_->setObjectName(QStringLiteral("CmbKind"));
    kindCombo_->addItems(dictionaryKinds());
    ageGroupEdit_ = addField<QLineEdit>(QStringLiteral("组    别："), QStringLiteral("AgeGroup"));
    ageGroupEdit_->setObjectName(QStringLiteral("EditAgeGroup"));
    playItemEdit_ = addField<QLineEdit>(QStringLiteral("项目名称："), QStringLiteral("PlayItem"), true);
    playItemEdit_->setObjectName(QStringLiteral("EditPlayItem"));
    sexCombo_ = addField<QComboBox>(QStringLiteral("性    别："), QStringLiteral("Sex"));
    sexCombo_->setObjectName(QStringLiteral("CmbSex"));
    sexCombo_->addItems(dictionarySexes());
    isTeamCheck_ = addField<QCheckBox>(QStringLiteral("团    体："), QStringLiteral("IsTeam"));
    isTeamCheck_->setObjectName(QStringLiteral("ChkIsTeam"));
    isAlmightinessCheck_ = addField<QCheckBox>(QStringLiteral("全    能："), QStringLiteral("IsAlmightiness"));
    isAlmightinessCheck_->setObjectName(QStringLiteral("ChkIsAlmightiness"));
    recordUnitCombo_ = addField<QComboBox>(QStringLiteral("成绩单位："), QStringLiteral("RecordUnit"));
    recordUnitCombo_->setObjectName(QStringLiteral("CmbRecordUnit"));
    recordUnitCombo_->addItems(dictionaryUnitNames());
    newRecordEdit_ = addField<QLineEdit>(QStringLiteral("大会纪录："), kNewRecord);
    newRecordEdit_->setObjectName(QStringLiteral("EditNewRecord"));
    recordUnitEdit_ = addField<QLineEdit>(QStringLiteral("所属单位："), QStringLiteral("NRSchool"));
    recordUnitEdit_->setObjectName(QStringLiteral("EditNRSchool"));
    recordHolderEdit_ = addField<QLineEdit>(QStringLiteral("保持者："), QStringLiteral("NRKeeper"));
    recordHolderEdit_->setObjectName(QStringLiteral("EditNRKeeper"));
    recordDateEdit_ = addField<QDateEdit>(QStringLiteral("纪录时间："), QStringLiteral("NRTime"));
    recordDateEdit_->setObjectName(QStringLiteral("DateNRTime"));
    remarkEdit_ = addField<QLineEdit>(QStringLiteral("备注："), QStringLiteral("Remark"));
    remarkEdit_->setObjectName(QStringLiteral("EditRemark"));
    // The direction radios go after every bound field, on a new last row of the form.
    addOrderButtons();

    // After the bound field's own handler: the row is in editing by then.
    connect(recordUnitCombo_, &QComboBox::currentTextChanged, this,
            &TFrmTrackFieldDic::CmbRecordUnitChange);
    connect(newRecordEdit_, &QLineEdit::textEdited, this, &TFrmTrackFieldDic::storeRecordText);
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TFrmTrackFieldDic::DBGridEh1DblClick);
    RecordSet& set = recordSet();
    connect(&set, &RecordSet::currentChanged, this, &TFrmTrackFieldDic::showOrderType);
    // Back in browsing, after a save or a cancel, the typed flag is reset and the radios show the
    // stored OrderType again, dropping any unsaved direction.
    connect(&set, &RecordSet::stateChanged, this, [this] {
        if (recordSet().state() != RecordSet::State::Browsing)
            return;
        recordTyped_ = false;
        showOrderType();
    });
}

void TFrmTrackFieldDic::addOrderButtons()
{
    ascendingRadio_ = new QRadioButton(QStringLiteral("从小到大排序"), formPanel());
    ascendingRadio_->setObjectName(QStringLiteral("RadioAsc"));
    descendingRadio_ = new QRadioButton(QStringLiteral("从大到小排序"), formPanel());
    descendingRadio_->setObjectName(QStringLiteral("RadioDesc"));
    // Managed by hand so that both can be clear on an empty list.
    for (QRadioButton* b : {ascendingRadio_, descendingRadio_})
        b->setAutoExclusive(false);
    // Because the radios are not auto-exclusive, a click on an already checked radio first
    // unchecks it; setDirection then checks it again and clears the other.
    connect(ascendingRadio_, &QRadioButton::clicked, this, [this] { setDirection(false); });
    connect(descendingRadio_, &QRadioButton::clicked, this, [this] { setDirection(true); });

    auto* row = new QHBoxLayout;
    row->addWidget(ascendingRadio_);
    row->addWidget(descendingRadio_);
    row->addStretch();
    auto* form = static_cast<QGridLayout*>(formPanel()->layout());
    // Placed from column 1, with a column span of -1 so the row stretches to the grid's last
    // column.
    form->addLayout(row, form->rowCount(), 1, 1, -1);
}

// --- Hooks ---

RecordSource TFrmTrackFieldDic::source() const
{
    return dictionarySource();
}

QList<GridColumn> TFrmTrackFieldDic::gridColumns() const
{
    return {{QStringLiteral("Kind"), QStringLiteral("类别")},
            {QStringLiteral("AgeGroup"), QStringLiteral("组别")},
            {QStringLiteral("PlayItem"), QStringLiteral("项目名称")},
            {QStringLiteral("IsTeam"), QStringLiteral("团体")},
            {QStringLiteral("IsAlmightiness"), QStringLiteral("全能")},
            {QStringLiteral("Sex"), QStringLiteral("性别")},
            {QStringLiteral("RecordUnit"), QStringLiteral("成绩单位")},
            {kNewRecord, QStringLiteral("记录")},
            {QStringLiteral("NRSchool"), QStringLiteral("记录保持者所属单位")},
            {QStringLiteral("NRKeeper"), QStringLiteral("记录保持者")},
            {QStringLiteral("NRTime"), QStringLiteral("创记录时间")},
            {QStringLiteral("Remark"), QStringLiteral("备注")}};
}

QString TFrmTrackFieldDic::layoutSection() const
{
    return QStringLiteral("FrmTrackFieldDic");
}

QString TFrmTrackFieldDic::printTitle() const
{
    return QStringLiteral("比赛项目字典");
}

void TFrmTrackFieldDic::newRowDefaults()
{
    // The new row's defaults come from the current kind and sex choices; the returned mask and
    // direction are then applied to the widgets outside the binding.
    const DictionaryUnitChange change =
        setNewDictionaryEventDefaults(recordSet(), kindCombo_->currentText(), sexCombo_->currentText());
    setRecordMask(change.mask);
    setDirection(*change.direction == Direction::LargerIsBetter);
}

// A record typed under the current mask must fill its required digits; one
// kept from before a unit change stays as it was.
bool TFrmTrackFieldDic::checkBeforeSave()
{
    // An all-blank record passes, since recordText saves it as empty, and so does one not typed
    // since the mask was last set.
    if (recordTyped_ && hasDigit(newRecordEdit_->displayText())
        && !newRecordEdit_->hasAcceptableInput()) {
        context().prompter.information(QStringLiteral("大会纪录未按格式填写完整，请补齐或清空。"));
        newRecordEdit_->setFocus();
        return false;
    }
    return true;
}

QVariant TFrmTrackFieldDic::saveRow()
{
    const RecordSet& set = recordSet();
    const auto text = [&](const char* field) { return set.field(QLatin1String(field)).toString(); };
    DictionaryEventDraft d;
    // A row being inserted sends id 0; any other row sends the current key as the event to update.
    d.id = set.state() == RecordSet::State::Inserting ? 0 : currentKey().toInt();
    d.kind = text("Kind");
    d.ageGroup = text("AgeGroup");
    d.playItem = text("PlayItem");
    d.sex = text("Sex");
    d.isTeam = set.field(QStringLiteral("IsTeam")).toBool();
    d.isCombined = set.field(QStringLiteral("IsAlmightiness")).toBool();
    d.recordUnit = text("RecordUnit");
    // This is the text storeRecordText wrote, blanks included, or empty.
    d.newRecord = text("NewRecord");
    d.nrSchool = text("NRSchool");
    d.nrKeeper = text("NRKeeper");
    d.nrTime = set.field(QStringLiteral("NRTime")).toDate();
    // The direction comes from the radios, not the row: descending checked means larger is better,
    // and anything else, including both radios clear, means smaller is better.
    d.direction = descendingRadio_->isChecked() ? Direction::LargerIsBetter : Direction::SmallerIsBetter;
    d.remark = text("Remark");
    return saveDictionaryEvent(context().db, d);
}

bool TFrmTrackFieldDic::deleteRow()
{
    return deleteDictionaryEvent(context().db, context().prompter, currentKey().toInt());
}

// --- Commands ---

void TFrmTrackFieldDic::BtnNewClick()
{
    // Focus moves to the age group only if the base command actually put the row into inserting.
    TFrmMaintenance::BtnNewClick();
    if (recordSet().state() == RecordSet::State::Inserting)
        ageGroupEdit_->setFocus();
}

void TFrmTrackFieldDic::BtnEditClick()
{
    RecordSet& set = recordSet();
    // With no current row nothing happens, not even the base command.
    if (set.currentRow() < 0)
        return;
    // Runs while the row is still browsing, so dictionaryUnitChange is given that state rather
    // than editing.
    CmbRecordUnitChange();
    TFrmMaintenance::BtnEditClick();
    if (set.state() == RecordSet::State::Editing)
        setRecordMask(dictionaryEditMask(set));
}

void TFrmTrackFieldDic::BtnSaveClick()
{
    // Read before the base save, so that a save which ended an edit can be told from a failed one
    // that leaves the row in editing.
    const bool changing = recordSet().isEditing();
    TFrmMaintenance::BtnSaveClick();
    if (!changing || recordSet().isEditing())
        return;
    if (const std::optional<int> combined = combinedEventToDefine(recordSet()))
        openComponents(*combined);
}

void TFrmTrackFieldDic::CmbRecordUnitChange()
{
    RecordSet& set = recordSet();
    const std::optional<DictionaryUnitChange> change =
        dictionaryUnitChange(recordUnitCombo_->currentText(), set.state());
    // A row without a known unit shows its record as stored.
    setRecordMask(change ? change->mask : QString());
    if (!change)
        return;
    if (change->standingRecord) {
        set.setField(kNewRecord, *change->standingRecord);
        // setText does not emit textEdited, so storeRecordText will not run; that is why the row
        // field is also set directly just above.
        newRecordEdit_->setText(*change->standingRecord);
    }
    if (change->direction)
        setDirection(*change->direction == Direction::LargerIsBetter);
}

void TFrmTrackFieldDic::DBGridEh1DblClick()
{
    if (recordSet().state() != RecordSet::State::Browsing)
        return;
    // combinedEventToDefine decides from the current row whether there is a combined event, and
    // its id, when given, is what the components window opens on.
    if (const std::optional<int> combined = combinedEventToDefine(recordSet()))
        openComponents(*combined);
}

// --- Fields outside the binding ---

void TFrmTrackFieldDic::showOrderType()
{
    const RecordSet& set = recordSet();
    // Cleared first, so that an empty list or no current row leaves both radios off.
    clearDirection();
    if (!set.isEmpty() && set.currentRow() >= 0)
        setDirection(set.field(QStringLiteral("OrderType")).toBool());
}

void TFrmTrackFieldDic::setDirection(bool largerIsBetter)
{
    // Both radios are set explicitly, since they are not auto-exclusive.
    descendingRadio_->setChecked(largerIsBetter);
    ascendingRadio_->setChecked(!largerIsBetter);
}

void TFrmTrackFieldDic::clearDirection()
{
    descendingRadio_->setChecked(false);
    ascendingRadio_->setChecked(false);
}

// The shown text is kept: a new mask only changes how it is typed.
void TFrmTrackFieldDic::setRecordMask(const QString& mask)
{
    // Read before the mask changes. For example, a display of "12.34" under the old mask is put
    // back unchanged under the new one, while a display with no digit becomes empty.
    const QString text = recordText(newRecordEdit_);
    newRecordEdit_->setInputMask(qtInputMask(mask));
    newRecordEdit_->setText(text);
    // Nothing has been typed under the new mask yet, so checkBeforeSave lets the kept text
    // through.
    recordTyped_ = false;
}

// The bound field stores the text without its blanks; the record keeps them.
void TFrmTrackFieldDic::storeRecordText()
{
    RecordSet& set = recordSet();
    // Nothing is written unless the record set reports that it is editing.
    if (!set.isEditing())
        return;
    recordTyped_ = true;
    // recordText keeps the display's blanks; for example, " 9.58" under "09.99" stays five
    // characters. An all-blank display gives an empty string.
    runCommand([&] { set.setField(kNewRecord, recordText(newRecordEdit_)); });
}

void TFrmTrackFieldDic::openComponents(int setItemsId)
{
    // The components window is modal and lives only for the length of this call.
    TFrmAlmightiness components(context(), setItemsId, this);
    components.exec();
}
