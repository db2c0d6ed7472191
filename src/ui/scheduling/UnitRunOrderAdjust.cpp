/*
 * Shows one event's seating as a grid of heats (rows) by lanes (columns) and lets the operator
 * swap two seats. setEvent stores the event id and refresh reloads adjustmentView, colouring
 * entrants by their seat conflict and dropping any pick. A cell click picks a source, marked by a
 * floating button laid over that cell. Clicking the button toggles between picked and
 * move-pending, and a cell click while a move is pending calls swapSeats for the two seats and
 * refreshes. While a pick is active, the button is laid over its cell again whenever the table
 * scrolls.
 */
#include "ui/scheduling/UnitRunOrderAdjust.h"

#include "core/Error.h"
#include "core/scheduling/DrawAdjust.h"
#include "core/session/Prompter.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/WindowContext.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Heats and lanes 1 to 20 have cells; row and column 0 hold the headings.
constexpr int kSeats = 20; // heats and lanes the grid shows
constexpr int kLaneWidth = 60;
constexpr int kHeatHeight = 30;
const QString kMovePending = QStringLiteral("移到...");

QColor conflictColour(SeatConflict conflict)
{
    // Same-heat conflicts show red, same-lane conflicts blue, and anything else black.
    switch (conflict) {
    case SeatConflict::SameHeat:
        return Qt::red;
    case SeatConflict::SameLane:
        return Qt::blue;
    case SeatConflict::None:
        break;
    }
    return Qt::black;
}

// StringGridAdjustDrawCell: each cell's text centred, line breaks kept,
// never elided.
class CentredCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style paints the item background with the text removed, then the text is drawn over
        // the whole cell rect.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        // drawText with no eliding keeps line breaks and never shortens the text.
        painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

QTableWidgetItem* fixedCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // Enabled only, so heading cells cannot be selected or edited.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QPalette().button());
    return item;
}

} // namespace

TRunOrderAdjustPanel::TRunOrderAdjustPanel(WindowContext& context, QWidget* parent)
    : QFrame(parent), context_(context)
{
    setObjectName(QStringLiteral("PanelAdjust"));
    setFrameShape(QFrame::StyledPanel);

    auto* usage = new QLabel(
        QStringLiteral("使用方法：点击一下获得甲方，再点一下变成【转移...】，这时如果点击另外一个网格【乙方】，"
                       "则甲乙方对调。如果在变成【转移..】的时候点击的是甲方本身，则解除【转移】，变成获得甲方状态。"),
        this);
    usage->setObjectName(QStringLiteral("LblUsage"));
    usage->setWordWrap(true);
    manCountLabel_ = new QLabel(this);
    manCountLabel_->setObjectName(QStringLiteral("LblManCount"));

    // A fixed first row and column, as heat and lane headings.
    heatsTable_ = new QTableWidget(kSeats + 1, kSeats + 1, this);
    heatsTable_->setObjectName(QStringLiteral("StringGridAdjust"));
    heatsTable_->horizontalHeader()->hide();
    heatsTable_->verticalHeader()->hide();
    heatsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    heatsTable_->setSelectionMode(QAbstractItemView::NoSelection);
    // Two lines (entrant, unit) fit a 30-pixel row in a small face.
    QFont small = heatsTable_->font();
    small.setPixelSize(10);
    heatsTable_->setFont(small);
    // The delegate replaces the default painting so the two-line texts stay whole.
    heatsTable_->setItemDelegate(new CentredCells(heatsTable_));
    heatsTable_->horizontalHeader()->setDefaultSectionSize(kLaneWidth);
    heatsTable_->verticalHeader()->setDefaultSectionSize(kHeatHeight);
    // Row heights are fixed at 30 pixels; lane columns start at 60 pixels but stay resizable.
    heatsTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    heatsTable_->setItem(0, 0, fixedCell(QStringLiteral("组\\道")));
    for (int n = 1; n <= kSeats; ++n) {
        heatsTable_->setItem(0, n, fixedCell(QString::number(n)));
        heatsTable_->setItem(n, 0, fixedCell(QString::number(n)));
    }

    // A child of the viewport, so its geometry uses the same coordinates as visualItemRect; it
    // does not follow scrolled cells by itself.
    floatingButton_ = new QPushButton(heatsTable_->viewport());
    floatingButton_->setObjectName(QStringLiteral("PanelText"));
    floatingButton_->setFlat(true);
    floatingButton_->setAutoFillBackground(true);
    floatingButton_->setStyleSheet(QStringLiteral("QPushButton { background: #ffff99; border: 1px solid black; }"));
    floatingButton_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(usage);
    layout->addWidget(manCountLabel_);
    layout->addWidget(heatsTable_, 1);

    // cellClicked passes row then column, while the handler takes column first, so the lambda
    // swaps them.
    connect(heatsTable_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGridAdjustSelectCell(column, row); });
    connect(floatingButton_, &QPushButton::clicked, this, &TRunOrderAdjustPanel::PanelTextClick);
    // Scrolling moves the cells under the button, so while a pick is active the button is laid
    // over the source cell again.
    for (QScrollBar* bar : {heatsTable_->horizontalScrollBar(), heatsTable_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (pick_ != Pick::Nothing)
                coverSource();
        });
}

void TRunOrderAdjustPanel::setEvent(int eventId)
{
    eventId_ = eventId;
    refresh();
}

void TRunOrderAdjustPanel::clearCells()
{
    // Each seat gets a fresh empty item, which wipes the last event's texts and colours; refresh
    // relies on item() returning a cell for every seat.
    for (int row = 1; row <= kSeats; ++row)
        for (int column = 1; column <= kSeats; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled);
            heatsTable_->setItem(row, column, item);
        }
}

void TRunOrderAdjustPanel::refresh()
{
    // Any pick is dropped, since the seats it pointed at may now hold other entrants.
    pick_ = Pick::Nothing;
    floatingButton_->hide();
    clearCells();
    manCountLabel_->clear();
    // With no event the grid stays empty.
    if (eventId_ < 0)
        return;
    runShowingErrors(context_.prompter, [&] {
        const AdjustmentView view = adjustmentView(context_.db, eventId_);
        manCountLabel_->setText(QStringLiteral("报名参赛体数量：%1").arg(view.entryCount));
        for (const SeatedEntrant& s : view.seated) {
            // An entrant seated past heat or lane 20 has no cell and is left out of the grid.
            if (s.seat.heat > kSeats || s.seat.lane > kSeats)
                continue;
            QTableWidgetItem* cell = heatsTable_->item(s.seat.heat, s.seat.lane);
            cell->setText(s.text);
            cell->setForeground(conflictColour(s.conflict));
        }
    });
}

void TRunOrderAdjustPanel::coverSource()
{
    // The button covers the source cell, so clicks on that cell reach PanelTextClick instead of
    // the cell handler.
    floatingButton_->setGeometry(heatsTable_->visualItemRect(heatsTable_->item(sourceRow_, sourceColumn_)));
    floatingButton_->raise();
    floatingButton_->show();
}

void TRunOrderAdjustPanel::StringGridAdjustSelectCell(int column, int row)
{
    if (eventId_ < 0 || column < 1 || row < 1 || column > kSeats || row > kSeats)
        return;
    // Unless a move is pending, a click picks the source again; e.g. picking heat 2 lane 3 and
    // then clicking heat 4 lane 1 makes heat 4 lane 1 the source.
    if (pick_ != Pick::MovePending) {
        sourceColumn_ = column;
        sourceRow_ = row;
        pick_ = Pick::SourcePicked;
        floatingButton_->setText(heatsTable_->item(row, column)->text());
        coverSource();
        return;
    }
    runShowingErrors(context_.prompter, [&] {
        // Both seats are given as heat then lane: source first, clicked cell second.
        swapSeats(context_.db, eventId_, {sourceRow_, sourceColumn_}, {row, column});
    });
    // Refreshed even after a failed swap, which also ends the pick.
    refresh();
}

void TRunOrderAdjustPanel::PanelTextClick()
{
    // Without a pick there is nothing to toggle.
    if (pick_ == Pick::Nothing)
        return;
    const bool pending = pick_ == Pick::SourcePicked;
    // Toggles: picked becomes move-pending and shows kMovePending, while pending goes back to
    // picked and shows the source cell's text.
    pick_ = pending ? Pick::MovePending : Pick::SourcePicked;
    floatingButton_->setText(pending ? kMovePending : heatsTable_->item(sourceRow_, sourceColumn_)->text());
}
