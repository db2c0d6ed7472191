#include "ui/scheduling/UnitRunOrderAdjust.h"

#include "ui/shared/CommandErrors.h"
#include "core/Error.h"
#include "ui/shared/WindowContext.h"
#include "core/scheduling/DrawAdjust.h"
#include "core/session/Prompter.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace velmora;

namespace {

constexpr int kSeats = 20; // heats and lanes the grid shows
constexpr int kLaneWidth = 60;
constexpr int kHeatHeight = 30;
const QString kMovePending = QStringLiteral("移到...");

QColor conflictColour(SeatConflict conflict)
{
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
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

QTableWidgetItem* fixedCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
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
    LblManCount = new QLabel(this);
    LblManCount->setObjectName(QStringLiteral("LblManCount"));

    // A fixed first row and column, as heat and lane headings.
    StringGridAdjust = new QTableWidget(kSeats + 1, kSeats + 1, this);
    StringGridAdjust->setObjectName(QStringLiteral("StringGridAdjust"));
    StringGridAdjust->horizontalHeader()->hide();
    StringGridAdjust->verticalHeader()->hide();
    StringGridAdjust->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridAdjust->setSelectionMode(QAbstractItemView::NoSelection);
    // Two lines (entrant, unit) fit a 30-pixel row in a small face.
    QFont small = StringGridAdjust->font();
    small.setPixelSize(10);
    StringGridAdjust->setFont(small);
    StringGridAdjust->setItemDelegate(new CentredCells(StringGridAdjust));
    StringGridAdjust->horizontalHeader()->setDefaultSectionSize(kLaneWidth);
    StringGridAdjust->verticalHeader()->setDefaultSectionSize(kHeatHeight);
    StringGridAdjust->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGridAdjust->setItem(0, 0, fixedCell(QStringLiteral("组\\道")));
    for (int n = 1; n <= kSeats; ++n) {
        StringGridAdjust->setItem(0, n, fixedCell(QString::number(n)));
        StringGridAdjust->setItem(n, 0, fixedCell(QString::number(n)));
    }

    PanelText = new QPushButton(StringGridAdjust->viewport());
    PanelText->setObjectName(QStringLiteral("PanelText"));
    PanelText->setFlat(true);
    PanelText->setAutoFillBackground(true);
    PanelText->setStyleSheet(QStringLiteral("QPushButton { background: #ffff99; border: 1px solid black; }"));
    PanelText->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(usage);
    layout->addWidget(LblManCount);
    layout->addWidget(StringGridAdjust, 1);

    connect(StringGridAdjust, &QTableWidget::cellClicked, this,
            [this](int row, int column) { StringGridAdjustSelectCell(column, row); });
    connect(PanelText, &QPushButton::clicked, this, &TRunOrderAdjustPanel::PanelTextClick);
    for (QScrollBar* bar : {StringGridAdjust->horizontalScrollBar(), StringGridAdjust->verticalScrollBar()})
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
    for (int row = 1; row <= kSeats; ++row)
        for (int column = 1; column <= kSeats; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled);
            StringGridAdjust->setItem(row, column, item);
        }
}

void TRunOrderAdjustPanel::refresh()
{
    pick_ = Pick::Nothing;
    PanelText->hide();
    clearCells();
    LblManCount->clear();
    if (eventId_ < 0)
        return;
    runShowingErrors(context_.prompter, [&] {
        const AdjustmentView view = adjustmentView(context_.db, eventId_);
        LblManCount->setText(QStringLiteral("报名参赛体数量：%1").arg(view.entryCount));
        for (const SeatedEntrant& s : view.seated) {
            if (s.seat.heat > kSeats || s.seat.lane > kSeats)
                continue;
            QTableWidgetItem* cell = StringGridAdjust->item(s.seat.heat, s.seat.lane);
            cell->setText(s.text);
            cell->setForeground(conflictColour(s.conflict));
        }
    });
}

void TRunOrderAdjustPanel::coverSource()
{
    PanelText->setGeometry(StringGridAdjust->visualItemRect(StringGridAdjust->item(sourceRow_, sourceColumn_)));
    PanelText->raise();
    PanelText->show();
}

void TRunOrderAdjustPanel::StringGridAdjustSelectCell(int column, int row)
{
    if (eventId_ < 0 || column < 1 || row < 1 || column > kSeats || row > kSeats)
        return;
    if (pick_ != Pick::MovePending) {
        sourceColumn_ = column;
        sourceRow_ = row;
        pick_ = Pick::SourcePicked;
        PanelText->setText(StringGridAdjust->item(row, column)->text());
        coverSource();
        return;
    }
    runShowingErrors(context_.prompter, [&] {
        swapSeats(context_.db, eventId_, {sourceRow_, sourceColumn_}, {row, column});
    });
    refresh();
}

void TRunOrderAdjustPanel::PanelTextClick()
{
    if (pick_ == Pick::Nothing)
        return;
    const bool pending = pick_ == Pick::SourcePicked;
    pick_ = pending ? Pick::MovePending : Pick::SourcePicked;
    PanelText->setText(pending ? kMovePending : StringGridAdjust->item(sourceRow_, sourceColumn_)->text());
}
