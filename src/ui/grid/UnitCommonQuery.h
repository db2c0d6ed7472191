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

    QString resultSql() const { return resultSql_; }

private slots:
    void ListFieldsCurrentRowChanged(int row);
    void OperatorClick(QAbstractButton* button);
    void BtnAddConditionClick();
    void BtnRequeryClick();
    void BtnQueryClick();

private:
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
    int chosenField_ = -1;
    QString resultSql_;

    QListWidget* ListFields = nullptr;
    QLineEdit* EditField = nullptr;
    QWidget* PanelText = nullptr;
    QLineEdit* EditValue1 = nullptr;
    QLineEdit* EditValue2 = nullptr;
    QLabel* LblTextSeparator = nullptr;
    QWidget* PanelDate = nullptr;
    QDateEdit* DateValue1 = nullptr;
    QDateEdit* DateValue2 = nullptr;
    QLabel* LblDateSeparator = nullptr;
    QWidget* PanelYesNo = nullptr;
    QRadioButton* RbYes = nullptr;
    QRadioButton* RbNo = nullptr;
    QHash<QAbstractButton*, QueryOperator> operators_;
    QCheckBox* ChkNot = nullptr;
    QGroupBox* GrpConnector = nullptr;
    QRadioButton* RbAnd = nullptr;
    QRadioButton* RbOr = nullptr;
    QPushButton* BtnAddCondition = nullptr;
    QPlainTextEdit* MemoSql = nullptr;
    QPlainTextEdit* MemoChinese = nullptr;
    QPushButton* BtnRequery = nullptr;
    QPushButton* BtnQuery = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace velmora
