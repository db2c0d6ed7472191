/*
 * Lets the operator choose which grid columns are shown. The constructor lists every header column
 * in visual order with a tick taken from its hidden state, and stores its logical column in the
 * item; BtnOKClick writes the ticks back through setColumnHidden and accepts. openColumnFilter
 * runs the dialog modally and keeps at most one open.
 */
#include "ui/grid/UnitFieldsFilter.h"

#include "ui/grid/GridServices.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

TFrmFieldsFilter::TFrmFieldsFilter(QTableView* grid, QWidget* parent)
    : QDialog(parent), grid_(grid)
{
    setObjectName(QStringLiteral("FrmFieldsFilter"));
    setWindowTitle(QStringLiteral("数据显示列（字段）过滤"));

    columnsList_ = new QListWidget;
    columnsList_->setObjectName(QStringLiteral("ListColumns"));
    const QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemModel* model = grid->model();
    for (int visual = 0; model && visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        auto* item = new QListWidgetItem(
            model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), columnsList_);
        // The logical column is kept because the list is in visual order, so list rows and model
        // columns can differ.
        item->setData(Qt::UserRole, column);
        // Without ItemIsSelectable, items can only be ticked, not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(grid->isColumnHidden(column) ? Qt::Unchecked : Qt::Checked);
    }

    okButton_ = new QPushButton(QStringLiteral("确定"));
    okButton_->setObjectName(QStringLiteral("BtnOK"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &TFrmFieldsFilter::BtnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(columnsList_);
    layout->addWidget(new QLabel(QStringLiteral("请在要显示的列名前面打上勾")));
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
}

void TFrmFieldsFilter::BtnOKClick()
{
    // grid_ is a QPointer, so if the grid is gone the loop does nothing and the dialog still
    // closes.
    for (int row = 0; grid_ && row < columnsList_->count(); ++row) {
        const QListWidgetItem* item = columnsList_->item(row);
        grid_->setColumnHidden(item->data(Qt::UserRole).toInt(),
                               item->checkState() != Qt::Checked);
    }
    accept();
}

void openColumnFilter(QWidget* parent, QTableView* grid)
{
    // One filter window at a time, whichever grid asked for it.
    static QPointer<TFrmFieldsFilter> open;
    // A second request while a window is open only brings that window forward.
    if (open) {
        open->activateWindow();
        return;
    }
    TFrmFieldsFilter window(grid, parent);
    // The pointer follows a stack object; QPointer clears itself when the window is destroyed on
    // return, so the next call opens a new one.
    open = &window;
    window.exec();
}

} // namespace velmora
