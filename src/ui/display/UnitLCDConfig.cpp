/*
 * A non-modal top-level window that lists the published titles, shows the lines of the selected
 * title, and makes the chosen title the one on display. forRun keeps one instance per run by
 * searching the top-level widgets, and deletes it when the main window is destroyed. open re-reads
 * the titles and raises the window. Changing the selected row refills the line grid. OK calls
 * confirmDisplay for the selected id and then re-reads the current title. Title ids ride in each
 * list item's Qt::UserRole data, with 0 meaning none.
 */
#include "ui/display/UnitLCDConfig.h"

#include "core/display/DisplayTitles.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// The header order matches the DisplayLine fields showLines writes: runway, place, name, unit,
// mark, remark.
const QStringList kLineHeaders{QStringLiteral("组/ 道"), QStringLiteral("名次"), QStringLiteral("姓名"),
                               QStringLiteral("单位"),   QStringLiteral("成绩"), QStringLiteral("备注")};

} // namespace

// Created without a parent as a window of its own; forRun ties its lifetime to the main window
// instead.
TFrmLCDConfig::TFrmLCDConfig(WindowContext& context) : QWidget(nullptr, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("FrmLCDConfig"));
    setWindowTitle(QStringLiteral("发布确认"));
    setWindowModality(Qt::NonModal);
    currentLabel_ = named(new QLabel(this), "LblCurrent");
    QFont strong = currentLabel_->font();
    strong.setBold(true);
    currentLabel_->setFont(strong);
    currentLabel_->setWordWrap(true);
    titleList_ = named(new QListWidget(this), "ListBox1");
    // The column count comes from kLineHeaders, so each header gets exactly one column.
    linesGrid_ = named(new QTableWidget(0, kLineHeaders.size(), this), "DBGridEh1");
    linesGrid_->setHorizontalHeaderLabels(kLineHeaders);
    linesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    linesGrid_->horizontalHeader()->setStretchLastSection(true);
    linesGrid_->verticalHeader()->hide();
    okButton_ = named(new QPushButton(QStringLiteral("确认"), this), "BtnOK");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");

    auto* listSide = new QWidget(this);
    auto* listColumn = new QVBoxLayout(listSide);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(named(new QLabel(QStringLiteral("请选择要显示的项目："), this), "Label2"));
    listColumn->addWidget(titleList_);
    auto* split = new QSplitter(this);
    split->addWidget(listSide);
    split->addWidget(linesGrid_);
    split->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(named(new QLabel(QStringLiteral("当前在大屏幕上显示的项目是："), this), "Label1"));
    layout->addWidget(currentLabel_);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    // A slot may take fewer arguments than the signal, so the row number is dropped. Every
    // selection change, including those made by readTitles, refills the grid.
    connect(titleList_, &QListWidget::currentRowChanged, this, &TFrmLCDConfig::showLines);
    connect(okButton_, &QPushButton::clicked, this, &TFrmLCDConfig::BtnOKClick);
    connect(cancelButton_, &QPushButton::clicked, this, &TFrmLCDConfig::BtnCancelClick);
}

TFrmLCDConfig& TFrmLCDConfig::forRun(WindowContext& context, QWidget* mainWindow)
{
    // A top-level window without a parent: the only way a window-modal
    // dialog of the results window does not block it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* existing = qobject_cast<TFrmLCDConfig*>(w))
            return *existing;
    // Reached only when no existing confirmation window was found among the top-level widgets, so
    // repeated calls share one window.
    auto* window = new TFrmLCDConfig(context);
    // With no parent, nothing else would delete it. The lambda's context is window, so the
    // connection goes away if the window is deleted first.
    QObject::connect(mainWindow, &QObject::destroyed, window, [window] { delete window; });
    return *window;
}

TFrmLCDConfig& TFrmLCDConfig::open(WindowContext& context, QWidget* owner)
{
    QWidget* top = owner;
    // Climbs to owner's outermost window, so the confirmation window's lifetime follows that
    // window and not a short-lived dialog such as the publishing one. owner must not be null.
    while (top->parentWidget())
        top = top->parentWidget();
    TFrmLCDConfig& window = forRun(context, top);
    // Re-read on every open, so titles published since the last open appear.
    window.readTitles();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

int TFrmLCDConfig::selectedTitleId() const
{
    const QListWidgetItem* item = titleList_->currentItem();
    // 0 when no item is current; every caller treats 0 as nothing chosen.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFrmLCDConfig::readTitles()
{
    std::vector<PublishedTitle> titles;
    // If the read fails, titles stays empty and the list is left cleared.
    runShowingErrors(context_.prompter, [&] { titles = publishedTitles(context_.db); });
    titleList_->clear();
    for (const PublishedTitle& t : titles) {
        auto* item = new QListWidgetItem(t.title, titleList_);
        item->setData(Qt::UserRole, t.id);
        item->setToolTip(QStringLiteral("%1  %2").arg(t.createTime, t.operatorName));
    }
    // Selects the first title when there is one, and no row otherwise. The explicit showLines
    // below keeps the grid right even when the row does not change and no signal fires.
    titleList_->setCurrentRow(titles.empty() ? -1 : 0);
    showCurrent();
    showLines();
}

void TFrmLCDConfig::showCurrent()
{
    std::optional<PublishedTitle> current;
    runShowingErrors(context_.prompter, [&] { current = displayedTitle(context_.db); });
    // Empty when no title is on display or the read failed.
    currentLabel_->setText(current ? current->title : QString());
}

void TFrmLCDConfig::showLines()
{
    // Cleared first, so having nothing chosen or a failed read leaves an empty grid.
    linesGrid_->setRowCount(0);
    const int id = selectedTitleId();
    if (id == 0)
        return;
    QList<DisplayLine> lines;
    if (!runShowingErrors(context_.prompter, [&] { lines = titleLines(context_.db, id); }))
        return;
    // The row count is set once; each cell is then filled in place.
    linesGrid_->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const DisplayLine& l = lines[row];
        const QStringList cells{l.runway, l.place, l.name, l.unit, l.mark, l.remark};
        for (int c = 0; c < cells.size(); ++c)
            linesGrid_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    // Widths are fitted after all cells are filled.
    linesGrid_->resizeColumnsToContents();
}

void TFrmLCDConfig::BtnOKClick()
{
    const int id = selectedTitleId();
    // With nothing chosen, OK does nothing.
    if (id == 0)
        return;
    // The label is refreshed only after a successful confirm, and it is read back from the
    // database rather than copied from the list.
    if (runShowingErrors(context_.prompter, [&] { confirmDisplay(context_.db, id); }))
        showCurrent();
}

void TFrmLCDConfig::BtnCancelClick()
{
    // Closing only hides the window; it is created without delete-on-close, so forRun finds the
    // same instance again.
    close();
}
