#pragma once

#include "core/data/Db.h"
#include "core/records/RecordSet.h"
#include "ui/grid/RecordSetModel.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QGridLayout;
class QToolButton;

namespace velmora {

class DataGrid;
struct KeyedGridFields;
struct WindowContext;

// The record maintenance window every reference and setup list derives
// from: input fields bound to the current row on top, the tool bar, and the
// grid of the window's query below. New rows and edits are held in the
// record set until Save writes them in one transaction; buttons follow the
// operator's rights tags.
//
// A window fills in the hooks below and adds its fields with addField() in
// its constructor; the query is opened when the window is first shown.
class TFrmMaintenance : public QDialog {
    Q_OBJECT
public:
    // SubTable: a dependent list; rights tags are ignored and there is no
    // Print or Export.
    enum class Variant { Full, SubTable };

    explicit TFrmMaintenance(WindowContext& context, QWidget* parent = nullptr,
                             Variant variant = Variant::Full);

    RecordSet& recordSet();
    DataGrid* grid() const { return grid_; }

public slots:
    virtual void BtnNewClick();
    virtual void BtnEditClick();
    virtual void BtnDeleteClick();
    virtual void BtnSaveClick();
    virtual void BtnCancelClick();
    virtual void BtnQueryClick();
    virtual void BtnPrintClick();
    virtual void BtnFilterClick();
    virtual void BtnExportClick();
    virtual void BtnExitClick();
    virtual void BtnRefreshClick();
    virtual void DBGridEh1TitleClick(const QString& field);
    // Enables the buttons for the record set's state and the rights tags.
    virtual void SetTheButton();

protected:
    // --- Hooks ---
    // The grid query with its bound values, read at every refresh, and the
    // table, key column and key counter a plain save writes.
    virtual RecordSource source() const = 0;
    // Grid columns in order with their titles; empty shows every column.
    virtual QList<GridColumn> gridColumns() const { return {}; }
    // Section of the saved grid layout; empty keeps no layout.
    virtual QString layoutSection() const { return {}; }
    // Page header of the printed grid; the window title by default.
    virtual QString printTitle() const;
    // Fields that may not be blank; by default those added as required.
    virtual QStringList requiredFields() const;
    // Values of a new row, set with recordSet().setField().
    virtual void newRowDefaults() {}
    // Writes the row being inserted or edited and returns its key. By default
    // the record set writes the row as it stands (a plain list); a window
    // whose rows carry rules hands the row to its core command instead, and
    // the list is then read afresh.
    virtual QVariant saveRow();
    // What must still hold what this window read before saveRow() writes:
    // a window whose save is a core command writing the whole row checks
    // the whole row.
    virtual RecordSet::ConflictScope conflictScope() const { return RecordSet::ConflictScope::ChangedColumns; }
    // Deletes the current row after asking; returns whether it did. By
    // default the record set deletes it; a window whose rows carry rules calls
    // its core command, and the list is then read afresh.
    virtual bool deleteRow();
    // Questions to the operator before a save (a typed value to complete, a
    // choice to make); show a message and return false to stop. The rules
    // themselves belong to the core command saveRow() calls.
    virtual bool checkBeforeSave() { return true; }
    // The field a title click sorts by ("Player.Name" for Name, say).
    virtual QString sortField(const QString& field) const { return field; }
    // The local filter applied at every refresh (the meet's rows, say).
    virtual LocalFilter localFilter() const { return {}; }
    // The search text to open, from the query builder's.
    virtual QString searchSql(const QString& builderSql) const { return builderSql; }

    // --- Building the window ---
    // A labelled input field bound to field, in the form panel's next place;
    // a required one gets a red "*" beside it. Editor: QLineEdit, QComboBox,
    // QCheckBox or QDateEdit.
    template <class Editor>
    Editor* addField(const QString& label, const QString& field, bool required = false)
    {
        auto* editor = new Editor(formPanel());
        placeField(label, field, editor, required);
        return editor;
    }
    // Fields per row of the form panel (3 by default).
    void setFormColumns(int columns) { formColumns_ = columns; }
    QWidget* formPanel() const { return formPanel_; }
    WindowContext& context() const { return context_; }
    Variant variant() const { return variant_; }

    // Typing into the grid edits the current row (see enableKeyedGridEditing);
    // Enter saves it as Save does.
    void editInGrid(const KeyedGridFields& fields);
    // Runs an operator command; a velmora::Error is shown to the operator.
    bool runCommand(const std::function<void()>& command);
    // The current row's key as fetched.
    QVariant currentKey();
    // Shows the current row in the bound fields.
    void showCurrentRow();
    // Reopens the base query with the local filter.
    void MyRefresh();

    void showEvent(QShowEvent* event) override;
    // Every way of closing (exit button, title bar, Esc) comes here: a row
    // typed but not saved is the operator's to save or drop first.
    void done(int result) override;
    // Whether the window may close: asks about a row being edited.
    virtual bool mayClose();
    // The window's own lists and layouts, once it may close.
    virtual void closing() {}

    QToolButton* newButton_;
    QToolButton* editButton_;
    QToolButton* deleteButton_;
    QToolButton* saveButton_;
    QToolButton* cancelButton_;
    QToolButton* queryButton_;
    QToolButton* printButton_;
    QToolButton* filterButton_;
    QToolButton* exportButton_;
    QToolButton* exitButton_;
    QToolButton* refreshButton_;

private:
    struct Binding {
        QString field;
        QWidget* editor;
        bool required;
    };

    QToolButton* addButton(const QString& caption, const QString& name, void (TFrmMaintenance::*click)());
    void placeField(const QString& label, const QString& field, QWidget* editor, bool required);
    void fieldEdited(const Binding& binding);
    void recordStateChanged();
    bool allowed(const QToolButton* button) const;
    void focusFirstField();

    WindowContext& context_;
    Variant variant_;
    RecordSet* set_ = nullptr;
    QWidget* formPanel_;
    DataGrid* grid_;
    QGridLayout* form_;
    int formColumns_ = 3;
    QList<Binding> bindings_;
    bool showingRow_ = false;
    bool opened_ = false;
    RecordSet::State shownState_ = RecordSet::State::Browsing;
};

} // namespace velmora
