/*
 * Builds a where clause one condition at a time from the columns of a grid, then hands back the
 * grid's query with it. The constructor builds the widgets, resets the entry through
 * BtnRequeryClick, lists the searchable columns and hides every value panel. Picking a field sets
 * chosenField_, enables the operators allowed for its kind and shows one value panel.
 * BtnAddConditionClick packs the inputs into a QueryCondition, buildCondition turns it into SQL
 * and Chinese texts, and appendCondition joins them onto the two memos with And or Or.
 * BtnQueryClick composes the final SQL and accepts; openCommonQuery returns it, or nothing when
 * the dialog is not accepted.
 */
#include "ui/grid/UnitCommonQuery.h"

#include "core/data/Db.h"
#include "core/session/Prompter.h"
#include "ui/grid/GridRoles.h"
#include "ui/grid/GridServices.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/MessageBoxPrompter.h"
#include "ui/shared/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives each operator its radio button's object name; LessEqual, and any value outside the listed
// cases, falls through to "RbLessEqual".
const char* objectNameOf(QueryOperator op)
{
    switch (op) {
    case QueryOperator::Equal:
        return "RbEqual";
    case QueryOperator::Like:
        return "RbLike";
    case QueryOperator::Greater:
        return "RbGreater";
    case QueryOperator::GreaterEqual:
        return "RbGreaterEqual";
    case QueryOperator::Between:
        return "RbBetween";
    case QueryOperator::Less:
        return "RbLess";
    case QueryOperator::LessEqual:
        break;
    }
    return "RbLessEqual";
}

// Joined with newlines into the usage label in buildWindow.
const char* const kUsageNote[] = {
    "使用说明：",
    "    1、点击左边字段",
    "    2、右上方录入查询条件(包括选择运算符以及填写目标值)",
    "    3、按【添加这个条件按钮】",
    "    4、继续添加所有查询条件后,按【进行查询】",
    "    5、如果您对SQL语句熟悉，您可直接在SQL查询条件描述框里编辑查询条件",
};

// A date edit starting at today, shown as yyyy-MM-dd with a calendar popup.
QDateEdit* newDateEdit(const char* name)
{
    auto* edit = named(new QDateEdit(QDate::currentDate()), name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

TFrmCommonQuery::TFrmCommonQuery(QTableView* grid, const Dialect& dialect,
                                 const QString& currentSql, Prompter& prompter, QWidget* parent)
    : QDialog(parent), dialect_(dialect), currentSql_(currentSql), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmCommonQuery"));
    setWindowTitle(QStringLiteral("综合查询"));
    // buildWindow must run first, since BtnRequeryClick clears its widgets and hides the connector
    // box, so the first condition is added with no And or Or choice shown.
    buildWindow();
    BtnRequeryClick();
    listFields(grid);
    // Last, so no value panel shows until a field is picked.
    hideValuePanels();
}

void TFrmCommonQuery::buildWindow()
{
    auto* fieldsBox = new QGroupBox(QStringLiteral("字段"));
    fieldsList_ = named(new QListWidget, "ListFields");
    auto* fieldsLayout = new QVBoxLayout(fieldsBox);
    fieldsLayout->addWidget(fieldsList_);

    auto* entryBox = new QGroupBox(QStringLiteral("查询条件录入"));
    auto* entry = new QGridLayout(entryBox);
    fieldEdit_ = named(new QLineEdit, "EditField");
    fieldEdit_->setReadOnly(true);
    entry->addWidget(new QLabel(QStringLiteral("字段：")), 0, 0);
    entry->addWidget(fieldEdit_, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("目标值：")), 1, 0);
    entry->addWidget(buildValuePanels(), 1, 1);

    auto* operatorBox = named(new QGroupBox, "GrpOperator");
    auto* operatorLayout = new QGridLayout(operatorBox);
    auto* operatorGroup = new QButtonGroup(this);
    const QList<QueryOperator> ops = queryOperators();
    // Buttons go four to a row: the operator at index 5 lands in row 1, column 1.
    for (int i = 0; i < ops.size(); ++i) {
        auto* button = named(new QRadioButton(operatorCaption(ops[i])), objectNameOf(ops[i]));
        operatorGroup->addButton(button);
        operators_.insert(button, ops[i]);
        operatorLayout->addWidget(button, i / 4, i % 4);
    }
    // The first operator from queryOperators() starts checked.
    operatorGroup->buttons().constFirst()->setChecked(true);
    notCheck_ = named(new QCheckBox(QStringLiteral("不")), "ChkNot");
    operatorLayout->addWidget(notCheck_, 1, 3);
    entry->addWidget(operatorBox, 2, 0, 1, 2);

    connectorBox_ = named(new QGroupBox, "GrpConnector");
    andRadio_ = named(new QRadioButton(QStringLiteral("并且")), "RbAnd");
    orRadio_ = named(new QRadioButton(QStringLiteral("或者")), "RbOr");
    andRadio_->setChecked(true);
    auto* connectorLayout = new QHBoxLayout(connectorBox_);
    connectorLayout->addWidget(andRadio_);
    connectorLayout->addWidget(orRadio_);
    addConditionButton_ = named(new QPushButton(QStringLiteral("增加这个条件")), "BtnAddCondition");
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(connectorBox_);
    addRow->addStretch();
    addRow->addWidget(addConditionButton_);
    entry->addLayout(addRow, 3, 0, 1, 2);

    sqlText_ = named(new QPlainTextEdit, "MemoSql");
    chineseText_ = named(new QPlainTextEdit, "MemoChinese");
    chineseText_->setReadOnly(true);
    QStringList note;
    for (const char* line : kUsageNote)
        note << QString::fromUtf8(line);
    auto* usage = named(new QLabel(note.join(QLatin1Char('\n'))), "LblUsage");

    requeryButton_ = named(new QPushButton(QStringLiteral("重新查询")), "BtnRequery");
    queryButton_ = named(new QPushButton(QStringLiteral("进行查询")), "BtnQuery");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消退出")), "BtnCancel");
    queryButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(requeryButton_);
    buttons->addWidget(queryButton_);
    buttons->addWidget(cancelButton_);

    auto* right = new QVBoxLayout;
    right->addWidget(entryBox);
    right->addWidget(new QLabel(QStringLiteral("SQL查询条件描述为")));
    right->addWidget(sqlText_);
    right->addWidget(new QLabel(QStringLiteral("中文查询条件描述为")));
    right->addWidget(chineseText_);
    right->addWidget(usage);
    auto* top = new QHBoxLayout;
    top->addWidget(fieldsBox, 1);
    top->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(fieldsList_, &QListWidget::currentRowChanged, this,
            &TFrmCommonQuery::ListFieldsCurrentRowChanged);
    // Clicking the chosen field again starts its entry afresh.
    connect(fieldsList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListFieldsCurrentRowChanged(fieldsList_->row(item)); });
    // buttonClicked fires only on a click, not on setChecked, so the second value is shown or
    // hidden only when the operator is clicked.
    connect(operatorGroup, &QButtonGroup::buttonClicked, this, &TFrmCommonQuery::OperatorClick);
    connect(addConditionButton_, &QPushButton::clicked, this, &TFrmCommonQuery::BtnAddConditionClick);
    connect(requeryButton_, &QPushButton::clicked, this, &TFrmCommonQuery::BtnRequeryClick);
    connect(queryButton_, &QPushButton::clicked, this, &TFrmCommonQuery::BtnQueryClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TFrmCommonQuery::buildValuePanels()
{
    textPanel_ = named(new QWidget, "PanelText");
    value1Edit_ = named(new QLineEdit, "EditValue1");
    value2Edit_ = named(new QLineEdit, "EditValue2");
    textSeparatorLabel_ = named(new QLabel(QStringLiteral("----")), "LblTextSeparator");
    auto* text = new QHBoxLayout(textPanel_);
    text->setContentsMargins(0, 0, 0, 0);
    text->addWidget(value1Edit_);
    text->addWidget(textSeparatorLabel_);
    text->addWidget(value2Edit_);

    datePanel_ = named(new QWidget, "PanelDate");
    dateValue1Edit_ = newDateEdit("DateValue1");
    dateValue2Edit_ = newDateEdit("DateValue2");
    dateSeparatorLabel_ = named(new QLabel(QStringLiteral("----")), "LblDateSeparator");
    auto* date = new QHBoxLayout(datePanel_);
    date->setContentsMargins(0, 0, 0, 0);
    date->addWidget(dateValue1Edit_);
    date->addWidget(dateSeparatorLabel_);
    date->addWidget(dateValue2Edit_);

    yesNoPanel_ = named(new QWidget, "PanelYesNo");
    yesRadio_ = named(new QRadioButton(QStringLiteral("是")), "RbYes");
    noRadio_ = named(new QRadioButton(QStringLiteral("否")), "RbNo");
    auto* yesNo = new QHBoxLayout(yesNoPanel_);
    yesNo->setContentsMargins(0, 0, 0, 0);
    yesNo->addWidget(yesRadio_);
    yesNo->addWidget(noRadio_);
    yesNo->addStretch();

    auto* panels = new QWidget;
    auto* layout = new QVBoxLayout(panels);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textPanel_);
    layout->addWidget(datePanel_);
    layout->addWidget(yesNoPanel_);
    return panels;
}

// Only columns backed by a field can be searched; the name comes from the
// grid's own model, never from what the operator types.
void TFrmCommonQuery::listFields(QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    // Walks the header in visual order, so the list matches the columns as they appear on screen;
    // logicalIndex maps back to the model column. With no model the loop does not run.
    for (int visual = 0; model && visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const QString name = model->headerData(column, Qt::Horizontal, FieldNameRole).toString();
        // Columns without a field name are skipped, and every kept column is appended to fields_
        // and fieldsList_ together, so a list row is also an index into fields_.
        if (name.isEmpty())
            continue;
        const QVariant kind = model->headerData(column, Qt::Horizontal, FieldKindRole);
        const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column that gives no kind is treated as text.
        fields_.append({title, name,
                        kind.isValid() ? static_cast<FieldKind>(kind.toInt()) : FieldKind::Text});
        fieldsList_->addItem(title);
    }
}

void TFrmCommonQuery::hideValuePanels()
{
    textPanel_->hide();
    datePanel_->hide();
    yesNoPanel_->hide();
}

void TFrmCommonQuery::showSecondValue(bool shown)
{
    // The second value edits of both panels and their separators are shown or hidden together.
    for (QWidget* w : {static_cast<QWidget*>(value2Edit_), static_cast<QWidget*>(dateValue2Edit_),
                       static_cast<QWidget*>(textSeparatorLabel_),
                       static_cast<QWidget*>(dateSeparatorLabel_)})
        w->setVisible(shown);
}

QueryOperator TFrmCommonQuery::chosenOperator() const
{
    // Returns the operator of whichever button is checked; the group is exclusive, so at most one
    // is. Equal is the fallback when none is checked.
    for (auto it = operators_.cbegin(); it != operators_.cend(); ++it)
        if (it.key()->isChecked())
            return it.value();
    return QueryOperator::Equal;
}

void TFrmCommonQuery::ListFieldsCurrentRowChanged(int row)
{
    // A row of -1 comes from setCurrentRow(-1) in BtnRequeryClick; it and any row past fields_ are
    // ignored.
    if (row < 0 || row >= fields_.size())
        return;
    hideValuePanels();
    const Field& field = fields_.at(row);
    // Operators the field's kind does not allow are disabled, and Equal is checked afresh for each
    // field picked.
    for (auto it = operators_.cbegin(); it != operators_.cend(); ++it) {
        it.key()->setEnabled(operatorAllowed(it.value(), field.kind));
        if (it.value() == QueryOperator::Equal)
            it.key()->setChecked(true);
    }
    // Hidden here because setChecked on Equal does not emit buttonClicked, so OperatorClick never
    // runs to hide a second value left from Between.
    showSecondValue(false);
    chosenField_ = row;
    fieldEdit_->setText(field.title);
    // Only one panel is shown per kind; Number shares the text panel, and a yes/no field starts at
    // yes.
    switch (field.kind) {
    case FieldKind::YesNo:
        yesRadio_->setChecked(true);
        yesNoPanel_->show();
        break;
    case FieldKind::Date:
        datePanel_->show();
        break;
    case FieldKind::Number:
    case FieldKind::Text:
        textPanel_->show();
        break;
    }
}

void TFrmCommonQuery::OperatorClick(QAbstractButton* button)
{
    showSecondValue(operators_.value(button) == QueryOperator::Between);
}

void TFrmCommonQuery::BtnAddConditionClick()
{
    // chosenField_ stays -1 until a field is picked and again after BtnRequeryClick.
    if (chosenField_ < 0) {
        prompter_.information(QStringLiteral("请点击左边字段列表选择查询的字段"));
        return;
    }
    const Field& field = fields_.at(chosenField_);
    QueryCondition condition;
    condition.title = field.title;
    condition.fieldName = field.name;
    condition.kind = field.kind;
    condition.op = chosenOperator();
    condition.negate = notCheck_->isChecked();
    // Every input is copied whatever the field's kind, including values in hidden panels.
    condition.x = value1Edit_->text();
    condition.y = value2Edit_->text();
    condition.p = dateValue1Edit_->date();
    condition.q = dateValue2Edit_->date();
    condition.yes = yesRadio_->isChecked();
    // The memos are written only after buildCondition returns, so an exception leaves both texts
    // as they were; it goes to runShowingErrors with Information display.
    runShowingErrors(prompter_, [&] {
        const ConditionTexts built = buildCondition(dialect_, condition);
        // The memos are read back, so text typed by hand into the SQL memo is kept and the new
        // condition is joined after it.
        ConditionTexts texts{sqlText_->toPlainText(), chineseText_->toPlainText()};
        appendCondition(texts, built, orRadio_->isChecked() ? QueryConnector::Or : QueryConnector::And);
        sqlText_->setPlainText(texts.sql);
        chineseText_->setPlainText(texts.chinese);
        // Shown once a condition exists, so the next one can be joined with And or Or.
        connectorBox_->show();
    }, ErrorDisplay::Information);
}

void TFrmCommonQuery::BtnRequeryClick()
{
    value1Edit_->clear();
    value2Edit_->clear();
    fieldEdit_->clear();
    chosenField_ = -1;
    // This emits currentRowChanged(-1), which ListFieldsCurrentRowChanged ignores.
    fieldsList_->setCurrentRow(-1);
    sqlText_->clear();
    chineseText_->clear();
    connectorBox_->hide();
}

void TFrmCommonQuery::BtnQueryClick()
{
    // Uses the memo as it stands, including any hand edits, together with the query the grid was
    // opened with.
    resultSql_ = composeQuery(currentSql_, sqlText_->toPlainText());
    accept();
}

std::optional<QString> openCommonQuery(QWidget* parent, QTableView* grid, Db& db,
                                       const QString& currentSql)
{
    MessageBoxPrompter prompter(parent);
    // The prompter is declared before the window, so it is destroyed after it and outlives the
    // reference the window keeps.
    TFrmCommonQuery window(grid, db.dialect(), currentSql, prompter, parent);
    // Cancel, Escape or closing the window all give no result, so the caller leaves its query
    // alone.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.resultSql();
}

} // namespace velmora
