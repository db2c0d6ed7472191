/*
 * Declares the combined query dialog. It keeps references to the dialect and the prompter, so both
 * must outlive it. fields_ runs parallel to the rows of fieldsList_, chosenField_ indexes it or
 * holds -1, and operators_ ties each operator radio button to its operator for chosenOperator,
 * OperatorClick and ListFieldsCurrentRowChanged.
 */
#pragma once

#include "core/query/QueryBuilder.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace velmora {

class Dialect;
class Prompter;

// Combined query builder "综合查询": composes a where clause from the grid's
// columns; after "进行查询" resultSql() holds the grid query with it.
class TFrmCommonQuery : public QDialog {
    Q_OBJECT

public:
    TFrmCommonQuery(QTableView* grid, const Dialect& dialect, const QString& currentSql,
                    Prompter& prompter, QWidget* parent = nullptr);

    // Empty until BtnQueryClick has run.
    QString resultSql() const { return resultSql_; }

private slots:
    void ListFieldsCurrentRowChanged(int row);
    void OperatorClick(QAbstractButton* button);
    void BtnAddConditionClick();
    void BtnRequeryClick();
    void BtnQueryClick();

private:
    // One searchable grid column: its caption, its field name and the kind that picks the value
    // panel and the allowed operators.
    struct Field {
        QString title;
        QString name;
        FieldKind kind;
    };

    void buildWindow();
    QWidget* buildValuePanels();
    void listFields(QTableView* grid);
    void hideValuePanels();
    void showSecondValue(bool shown);
    QueryOperator chosenOperator() const;

    const Dialect& dialect_;
    QString currentSql_;
    Prompter& prompter_;
    QList<Field> fields_;
    // -1 means no field is picked, and adding a condition is refused.
    int chosenField_ = -1;
    QString resultSql_;

    QListWidget* fieldsList_ = nullptr;
    QLineEdit* fieldEdit_ = nullptr;
    QWidget* textPanel_ = nullptr;
    QLineEdit* value1Edit_ = nullptr;
    QLineEdit* value2Edit_ = nullptr;
    QLabel* textSeparatorLabel_ = nullptr;
    QWidget* datePanel_ = nullptr;
    QDateEdit* dateValue1Edit_ = nullptr;
    QDateEdit* dateValue2Edit_ = nullptr;
    QLabel* dateSeparatorLabel_ = nullptr;
    QWidget* yesNoPanel_ = nullptr;
    QRadioButton* yesRadio_ = nullptr;
    QRadioButton* noRadio_ = nullptr;
    // Filled once in buildWindow; the keys are the radio buttons in the operator group.
    QHash<QAbstractButton*, QueryOperator> operators_;
    QCheckBox* notCheck_ = nullptr;
    QGroupBox* connectorBox_ = nullptr;
    QRadioButton* andRadio_ = nullptr;
    QRadioButton* orRadio_ = nullptr;
    QPushButton* addConditionButton_ = nullptr;
    QPlainTextEdit* sqlText_ = nullptr;
    QPlainTextEdit* chineseText_ = nullptr;
    QPushButton* requeryButton_ = nullptr;
    QPushButton* queryButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace velmora
