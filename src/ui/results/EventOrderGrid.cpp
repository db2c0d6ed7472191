/*
 * Shows the meet's scoring events in a read-only grid whose column headers the operator can drag.
 * The visual order of the headers is read back as the export's sort order, and it also orders the
 * query that fills the rows. Columns are made once from defaultEventOrder and their logical
 * indexes never change, so each logical index maps straight back into that list. open restores the
 * saved header order before the first fill, and saveLayout stores it under the same section.
 */
#include "ui/results/EventOrderGrid.h"

#include "core/session/SessionContext.h"
#include "ui/grid/GridRoles.h"
#include "ui/grid/GridServices.h"
#include "ui/shared/CommandErrors.h"
#include "ui/shared/Named.h"
#include "ui/shared/WindowContext.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Text for one cell. RunDate falls out of the switch to the date formatted to the minute, in the
// yyyy-MM-dd HH:mm form.
QString shownValue(const ScoringEvent& event, EventSortField field)
{
    switch (field) {
    case EventSortField::Kind:
        return event.kind;
    case EventSortField::AgeGroup:
        return event.ageGroup;
    case EventSortField::Sex:
        return event.sex;
    case EventSortField::OrderIndex:
        return QString::number(event.orderIndex);
    case EventSortField::RunDate:
        break;
    }
    return event.runDate.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

EventOrderGrid::EventOrderGrid(WindowContext& context, const QString& layoutSection, QWidget* parent)
    : QWidget(parent), context_(context), layoutSection_(layoutSection),
      events_(new QStandardItemModel(this))
{
    auto* dragHint = named(
        new QLabel(QStringLiteral("如需调整，请对着下列标题按住鼠标左键，进行托拽操作"), this), "Label1");
    auto* orderHint = named(
        new QLabel(QStringLiteral("导出项目的排序依据是：按下列网格标题从左至右。"), this), "Label2");
    grid_ = named(new QTableView(this), "DBGridEh1");
    const EventOrder fields = defaultEventOrder();
    events_->setColumnCount(int(fields.size()));
    for (int c = 0; c < fields.size(); ++c) {
        events_->setHeaderData(c, Qt::Horizontal, fieldTitle(fields[c]));
        // Each column carries its field name under FieldNameRole beside the visible title.
        events_->setHeaderData(c, Qt::Horizontal, fieldName(fields[c]), FieldNameRole);
    }
    grid_->setModel(events_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setSectionsMovable(true);
    // Every drag refills the rows, because the query's order depends on the header order.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this, &EventOrderGrid::fill);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dragHint);
    layout->addWidget(orderHint);
    layout->addWidget(grid_, 1);
}

void EventOrderGrid::open()
{
    restoreGridLayout(grid_, layoutSection_);
    fill();
}

void EventOrderGrid::saveLayout()
{
    saveGridLayout(grid_, layoutSection_);
}

EventOrder EventOrderGrid::order() const
{
    const EventOrder fields = defaultEventOrder();
    const QHeaderView* header = grid_->horizontalHeader();
    EventOrder order;
    // logicalIndex maps a visual position back to the column's creation index. For example, if the
    // column created third is dragged to the front, visual 0 yields fields[2].
    for (int visual = 0; visual < header->count(); ++visual)
        order << fields[header->logicalIndex(visual)];
    return order;
}

// The rows follow the titles, so the operator sees the order the workbook
// takes; each row is named by its event.
void EventOrderGrid::fill()
{
    // Rows are cleared before the query, so a failed query leaves an empty grid rather than rows
    // in an outdated order.
    events_->removeRows(0, events_->rowCount());
    runShowingErrors(context_.prompter, [this] {
        const EventOrder fields = defaultEventOrder();
        for (const ScoringEvent& event :
             scoringEvents(context_.db, context_.session.CurrentGameID, order())) {
            QList<QStandardItem*> row;
            // Cells always follow defaultEventOrder, to match the logical columns. The header's
            // visual order only changes how they are shown.
            for (EventSortField field : fields)
                row << new QStandardItem(shownValue(event, field));
            events_->appendRow(row);
            events_->setHeaderData(events_->rowCount() - 1, Qt::Vertical, event.label());
        }
    });
}

} // namespace velmora
