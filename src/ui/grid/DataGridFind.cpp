/*
 * Builds a find dialog over a grid, with a text box, a default "find next" button and a close
 * button. Each press of find next hands the typed text to DataGrid::findNext and uses its result
 * to decide whether the label reports a miss.
 */
#include "ui/grid/DataGridFind.h"

#include "ui/grid/DataGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

DataGridFind::DataGridFind(DataGrid* grid)
    : QDialog(grid), grid_(grid), text_(new QLineEdit(this)), result_(new QLabel(this))
{
    setObjectName(QStringLiteral("FrmGridFind"));
    setWindowTitle(QStringLiteral("查找"));
    text_->setObjectName(QStringLiteral("EditFind"));
    auto* next = new QPushButton(QStringLiteral("查找下一个"), this);
    next->setObjectName(QStringLiteral("BtnFindNext"));
    // As the default button, it is pressed by Enter in the text box, so typing and pressing Enter
    // searches.
    next->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BtnClose"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("查找内容："), this), 0, 0);
    layout->addWidget(text_, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(result_, 1, 0, 1, 2);
    layout->addWidget(close, 1, 2);

    connect(next, &QPushButton::clicked, this, &DataGridFind::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void DataGridFind::findNext()
{
    const QString text = text_->text();
    // An empty search text never reaches the grid. The label is then cleared, as it is after a
    // hit, so the message appears only for a non-empty text the grid did not find.
    const bool found = !text.isEmpty() && grid_->findNext(text);
    result_->setText(found || text.isEmpty() ? QString() : QStringLiteral("没有找到：%1").arg(text));
}

} // namespace velmora
