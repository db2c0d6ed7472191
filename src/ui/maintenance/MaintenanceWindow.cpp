/*
 * Base maintenance window: a form of bound fields, a tool bar and a grid, all over one RecordSet
 * that recordSet() creates on first use from source(). Record set signals drive showCurrentRow,
 * which fills the form, and SetTheButton, which enables the buttons from the set's state and the
 * rights tags. Typing into a field writes to the current row through fieldEdited; the buttons run
 * their work through runCommand so errors reach the prompter. showEvent opens the set on the first
 * show, and done asks about unsaved edits, saves the grid layout and closes the set.
 */
#include "ui/maintenance/MaintenanceWindow.h"

#include "core/Messages.h"
#include "core/session/Prompter.h"
#include "core/session/SessionContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridServices.h"
#include "ui/grid/KeyedGridEditing.h"
#include "ui/maintenance/MaintenanceFields.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/ConflictChoice.h"
#include "ui/shared/FlowLayout.h"
#include "ui/shared/RightsTags.h"
#include "ui/shared/ToolButtons.h"
#include "ui/shared/UnsavedEdits.h"
#include "ui/shared/WindowContext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Null values and text of only spaces count as blank; a number such as 0 does not, since its text
// is "0".
bool isBlank(const QVariant& value)
{
    return value.toString().trimmed().isEmpty();
}

} // namespace

TFrmMaintenance::TFrmMaintenance(WindowContext& context, QWidget* parent, Variant variant)
    : QDialog(parent), context_(context), variant_(variant), formPanel_(new QWidget(this)),
      form_(new QGridLayout(formPanel_))
{
    formPanel_->setObjectName(QStringLiteral("Panel1"));

    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    // Wraps on a narrow screen, so no button ends up off the window.
    auto* buttons = new FlowLayout(toolBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    newButton_ = addButton(QStringLiteral("新 增"), QStringLiteral("BtnNew"), &TFrmMaintenance::BtnNewClick);
    editButton_ = addButton(QStringLiteral("修 改"), QStringLiteral("BtnEdit"), &TFrmMaintenance::BtnEditClick);
    deleteButton_ = addButton(QStringLiteral("删 除"), QStringLiteral("BtnDelete"),
                          &TFrmMaintenance::BtnDeleteClick);
    saveButton_ = addButton(QStringLiteral("保 存"), QStringLiteral("BtnSave"), &TFrmMaintenance::BtnSaveClick);
    cancelButton_ = addButton(QStringLiteral("取 消"), QStringLiteral("BtnCancel"),
                          &TFrmMaintenance::BtnCancelClick);
    queryButton_ = addButton(QStringLiteral("查 询"), QStringLiteral("BtnQuery"), &TFrmMaintenance::BtnQueryClick);
    printButton_ = addButton(QStringLiteral(" 打 印  "), QStringLiteral("BtnPrint"),
                         &TFrmMaintenance::BtnPrintClick);
    filterButton_ = addButton(QStringLiteral("过 滤"), QStringLiteral("BtnFilter"),
                          &TFrmMaintenance::BtnFilterClick);
    exportButton_ = addButton(QStringLiteral(" 导 出 "), QStringLiteral("BtnExport"),
                          &TFrmMaintenance::BtnExportClick);
    exitButton_ = addButton(QStringLiteral(" 退 出 "), QStringLiteral("BtnExit"), &TFrmMaintenance::BtnExitClick);
    refreshButton_ = addButton(QStringLiteral("刷 新"), QStringLiteral("BtnRefresh"),
                           &TFrmMaintenance::BtnRefreshClick);
    for (QToolButton* b : {newButton_, editButton_, deleteButton_, saveButton_, cancelButton_, queryButton_, printButton_,
                           filterButton_, exportButton_, exitButton_, refreshButton_})
        buttons->addWidget(b);
    // Print and export are offered only in the Full variant.
    printButton_->setVisible(variant_ == Variant::Full);
    exportButton_->setVisible(variant_ == Variant::Full);

    grid_ = new DataGrid(this);
    connect(grid_, &DataGrid::titleClicked, this, &TFrmMaintenance::DBGridEh1TitleClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formPanel_);
    layout->addWidget(toolBar);
    layout->addWidget(grid_, 1);
}

QToolButton* TFrmMaintenance::addButton(const QString& caption, const QString& name,
                                        void (TFrmMaintenance::*click)())
{
    QToolButton* b = toolButton(this, name, caption);
    // Through the virtual slot, so a window's own handler runs.
    connect(b, &QToolButton::clicked, this, [this, click] { (this->*click)(); });
    return b;
}

RecordSet& TFrmMaintenance::recordSet()
{
    // Created once; the base query, grid columns and signal connections are set up only on this
    // first call.
    if (!set_) {
        const RecordSource src = source();
        set_ = new RecordSet(context_.db, src.target, this);
        set_->setBaseSql(src.list.sql, src.list.params);
        grid_->setRecordSet(set_, gridColumns());
        connect(set_, &RecordSet::currentChanged, this, [this] {
            showCurrentRow();
            SetTheButton();
        });
        connect(set_, &RecordSet::stateChanged, this, &TFrmMaintenance::recordStateChanged);
    }
    return *set_;
}

// --- Form ---

void TFrmMaintenance::placeField(const QString& label, const QString& field, QWidget* editor,
                                 bool required)
{
    // Each field takes three grid columns: label, editor and star. With formColumns_ of 2, place 2
    // lands in row 1 at columns 0 to 2 and place 3 in row 1 at columns 3 to 5.
    const int place = int(bindings_.size());
    const int row = place / formColumns_;
    const int column = (place % formColumns_) * 3;
    auto* caption = new QLabel(label, formPanel_);
    caption->setBuddy(editor);
    form_->addWidget(caption, row, column, Qt::AlignRight);
    form_->addWidget(editor, row, column + 1);
    // The star's place is kept free for every field, so it sits clearly
    // beside its own field rather than before the next label.
    form_->setColumnMinimumWidth(column + 2, 24);
    if (required) {
        auto* star = new QLabel(QStringLiteral("*"), formPanel_);
        star->setStyleSheet(QStringLiteral("color: red;"));
        form_->addWidget(star, row, column + 2);
    }
    prepareFieldEditor(editor);
    bindings_.append({field, editor, required});
    // The lambda keeps a copy of the binding, not a reference into bindings_, which may move as
    // more fields are added.
    const Binding binding = bindings_.last();
    onFieldEdited(editor, this, [this, binding] { fieldEdited(binding); });
}

void TFrmMaintenance::showCurrentRow()
{
    RecordSet& set = recordSet();
    // Set while the form is filled, so change signals raised by setting combos, check boxes and
    // dates do not write back into the row.
    showingRow_ = true;
    for (const Binding& b : bindings_) {
        // With no current row, or a field the set does not have, the editor is cleared with a null
        // value.
        const bool known = set.currentRow() >= 0 && set.columnIndex(b.field) >= 0;
        showFieldValue(b.editor, known ? set.field(b.field) : QVariant());
    }
    showingRow_ = false;
}

// Typing into a field edits the current row; with no row there is nothing
// to edit and the field shows the empty row again.
void TFrmMaintenance::fieldEdited(const Binding& binding)
{
    if (showingRow_)
        return;
    RecordSet& set = recordSet();
    // A row being deleted takes no edits either; the form is refilled to undo the typing.
    if (set.currentRow() < 0 || set.state() == RecordSet::State::Deleting) {
        showCurrentRow();
        return;
    }
    const int column = set.columnIndex(binding.field);
    // A field the set does not list is read as text.
    const FieldKind kind = column >= 0 ? set.column(column).kind : FieldKind::Text;
    runCommand([&] { set.setField(binding.field, fieldEditorValue(binding.editor, kind)); });
}

void TFrmMaintenance::focusFirstField()
{
    for (const Binding& b : bindings_) {
        const auto* edit = qobject_cast<QLineEdit*>(b.editor);
        // The first enabled field gets focus; read-only line edits are skipped.
        if (b.editor->isEnabled() && !(edit && edit->isReadOnly())) {
            b.editor->setFocus();
            return;
        }
    }
}

QStringList TFrmMaintenance::requiredFields() const
{
    QStringList fields;
    for (const Binding& b : bindings_)
        if (b.required)
            fields << b.field;
    return fields;
}

QString TFrmMaintenance::printTitle() const
{
    return windowTitle();
}

// --- Buttons ---

bool TFrmMaintenance::allowed(const QToolButton* button) const
{
    // Sub-table windows allow every button; otherwise a button needs a rights tag of 1.
    return variant_ == Variant::SubTable || rightsTag(button) == 1;
}

void TFrmMaintenance::recordStateChanged()
{
    // Only on return to browsing is the form refilled, so after a save or cancel it shows the
    // stored values.
    if (recordSet().state() == RecordSet::State::Browsing)
        showCurrentRow();
    SetTheButton();
}

void TFrmMaintenance::SetTheButton()
{
    RecordSet& set = recordSet();
    // True only on the change into editing, since shownState_ holds the state seen on the previous
    // call.
    const bool justEdited = set.state() == RecordSet::State::Editing
                            && shownState_ != RecordSet::State::Editing;
    shownState_ = set.state();
    // Without the edit right, typing into a field is undone at once.
    if (justEdited && !allowed(editButton_)) {
        // BtnCancelClick calls SetTheButton again, when the set is no longer editing, so the
        // button update is not skipped.
        BtnCancelClick();
        return;
    }
    const bool editing = set.isEditing();
    // Delete, edit, print and export need a browsed row to act on.
    const bool browsingRows = set.state() == RecordSet::State::Browsing && !set.isEmpty();
    newButton_->setEnabled(!editing && allowed(newButton_));
    for (QToolButton* b : {deleteButton_, editButton_, printButton_, exportButton_})
        b->setEnabled(browsingRows && allowed(b));
    saveButton_->setEnabled(editing);
    cancelButton_->setEnabled(editing);
    for (QToolButton* b : {queryButton_, filterButton_, refreshButton_, exitButton_})
        b->setEnabled(allowed(b));
}

void TFrmMaintenance::editInGrid(const KeyedGridFields& fields)
{
    enableKeyedGridEditing(grid_, context_.prompter, fields, [this] { BtnSaveClick(); });
}

bool TFrmMaintenance::runCommand(const std::function<void()>& command)
{
    return runShowingErrors(context_.prompter, command);
}

void TFrmMaintenance::BtnNewClick()
{
    runCommand([this] {
        // Inside one command, so if append throws the defaults, form and focus steps are skipped.
        recordSet().append();
        newRowDefaults();
        showCurrentRow();
        focusFirstField();
    });
}

void TFrmMaintenance::BtnEditClick()
{
    runCommand([this] { recordSet().edit(); });
}

void TFrmMaintenance::BtnSaveClick()
{
    // A cell still being typed belongs to the row that is saved.
    grid_->finishCellEditing(true);
    runCommand([this] {
        RecordSet& set = recordSet();
        if (!set.isEditing())
            return;
        // The first blank required field stops the save with one message.
        for (const QString& field : requiredFields()) {
            if (isBlank(set.field(field))) {
                context_.prompter.information(messages::requiredFields(), messages::caption());
                return;
            }
        }
        if (!checkBeforeSave())
            return;
        QVariant key;
        // saveRow gives the key of the saved row, which is used to find it again after a refresh.
        saveAskingOnConflict(context_.db, set, context_.prompter, conflictScope(), [&] { key = saveRow(); });
        if (set.isEditing()) {
            // A core command wrote the row: show it as stored.
            set.cancel();
            MyRefresh();
            set.locate(source().target.keyColumn, key);
        }
    });
    // Run whether or not the save worked, so the buttons match the set's state.
    SetTheButton();
}

QVariant TFrmMaintenance::saveRow()
{
    recordSet().apply();
    return currentKey();
}

void TFrmMaintenance::BtnCancelClick()
{
    // The cell being typed is dropped, not kept.
    grid_->finishCellEditing(false);
    recordSet().cancel();
    SetTheButton();
}

void TFrmMaintenance::BtnDeleteClick()
{
    runCommand([this] {
        RecordSet& set = recordSet();
        // Only a browsed row can be deleted.
        if (set.state() != RecordSet::State::Browsing || set.isEmpty())
            return;
        const int row = set.currentRow();
        const int rows = set.rowCount();
        if (!deleteRow())
            return;
        // An unchanged row count means the set itself did not drop the row. Deleting row 4 of 5
        // and reading back 4 rows puts the cursor on min(4, 3), the last row; an empty list gives
        // -1.
        if (set.rowCount() == rows) {
            // A core command deleted the row: read the list afresh.
            MyRefresh();
            set.setCurrentRow(std::min(row, set.rowCount() - 1));
        }
    });
    SetTheButton();
}

bool TFrmMaintenance::deleteRow()
{
    RecordSet& set = recordSet();
    // Answering no leaves the row unmarked and returns false.
    if (!context_.prompter.confirm(messages::confirmDelete(), messages::caption(), Prompter::Buttons::YesNo))
        return false;
    set.markDelete();
    try {
        set.apply();
    } catch (...) {
        set.cancel();
        throw;
    }
    return true;
}

void TFrmMaintenance::BtnQueryClick()
{
    runCommand([this] {
        // The set's current query is passed in, and a dialog closed without a query leaves the set
        // untouched.
        const std::optional<QString> text =
            openCommonQuery(this, grid_, context_.db, recordSet().sql());
        if (text)
            recordSet().openSearch(searchSql(*text));
    });
}

void TFrmMaintenance::BtnPrintClick()
{
    const SessionContext& s = context_.session;
    runCommand([&] { printGrid(this, grid_, {printTitle(), s.OperatorName, s.SiteTag, s.ProductTitle}); });
}

void TFrmMaintenance::BtnFilterClick()
{
    openColumnFilter(this, grid_);
}

void TFrmMaintenance::BtnExportClick()
{
    runCommand([this] { exportGrid(this, grid_); });
}

void TFrmMaintenance::BtnExitClick()
{
    close();
}

void TFrmMaintenance::BtnRefreshClick()
{
    runCommand([this] { MyRefresh(); });
}

QVariant TFrmMaintenance::currentKey()
{
    return recordSet().field(source().target.keyColumn);
}

// source() is read again each time, so the base query and its parameters are set afresh before the
// local filter is applied and the set opened.
void TFrmMaintenance::MyRefresh()
{
    RecordSet& set = recordSet();
    const ListQuery list = source().list;
    set.setBaseSql(list.sql, list.params);
    set.setFilter(localFilter());
    set.open();
}

void TFrmMaintenance::DBGridEh1TitleClick(const QString& field)
{
    runCommand([&] {
        RecordSet& set = recordSet();
        // The grid field is mapped through sortField, and the header mark shows the direction the
        // set then reports.
        set.sortBy(sortField(field));
        grid_->setSortMark(field, set.sort().direction);
    });
}

// --- Life cycle ---

void TFrmMaintenance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs once per opening; done clears opened_, so a window shown again after closing opens its
    // set again.
    if (opened_)
        return;
    opened_ = true;
    // The set and its grid columns exist before the saved layout is restored onto them.
    recordSet();
    if (!layoutSection().isEmpty())
        restoreGridLayout(grid_, layoutSection());
    runCommand([this] { MyRefresh(); });
    SetTheButton();
}

void TFrmMaintenance::done(int result)
{
    if (opened_) {
        // A cell still being typed belongs to the row the operator is asked about.
        grid_->finishCellEditing(true);
        // If the operator keeps the window open, done returns without closing it.
        if (!mayClose())
            return;
        opened_ = false;
        closing();
        if (!layoutSection().isEmpty())
            saveGridLayout(grid_, layoutSection());
        recordSet().close();
    }
    QDialog::done(result);
}

bool TFrmMaintenance::mayClose()
{
    // The save callback lets the prompt save pending edits through BtnSaveClick before the window
    // closes.
    return mayCloseWithEdits(recordSet(), context_.prompter, [this] { BtnSaveClick(); });
}

} // namespace velmora
