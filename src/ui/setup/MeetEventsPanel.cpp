/*
 * Builds the meet events side panel: a read-only events grid over a GameItems RecordSet, narrowed
 * by three combo boxes registered with SelectionFilters. open() refills the combos' choices and
 * reloads the list for one meet, while reading_ keeps eventChanged quiet during reloads and
 * relocation so listeners hear once at the end. currentEventId reads the current row's key, and
 * eventsSplitter places the panel beside another widget.
 */
#include "ui/setup/MeetEventsPanel.h"

#include "core/records/LocalFilter.h"
#include "core/records/RecordSet.h"
#include "core/setup/EntriesList.h"
#include "core/setup/MeetEventChoices.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SelectionFilters.h"
#include "ui/shared/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString kGameItemsID = QStringLiteral("GameItemsID");

// One filter: object-name suffix, label text and the column it filters on.
struct FilterField {
    const char* name;
    const char* label;
    const char* column;
};

// Indexes 0, 1 and 2 map to the kind, age-group and sex combos in both the constructor and open(),
// so the order must stay.
constexpr FilterField kFilters[] = {{"Kind", "类别：", "Kind"},
                                    {"AgeGroup", "组别：", "AgeGroup"},
                                    {"Sex", "性别：", "Sex"}};

} // namespace

MeetEventsPanel::MeetEventsPanel(Db& db, const QList<GridColumn>& columns, QWidget* parent)
    // The table is named for its column kinds (yes/no columns read "是"/"否").
    : QGroupBox(QStringLiteral("运动会项目"), parent), db_(db),
      events_(new RecordSet(db, {QStringLiteral("GameItems"), kGameItemsID, {}}, this)),
      filters_(new SelectionFilters(events_, {}, this))
{
    setObjectName(QStringLiteral("GroupBox1"));
    filterBox_ = named(new QGroupBox(QStringLiteral("简单过滤查找"), this), "GroupBox2");
    auto* grid = new QGridLayout(filterBox_);
    QComboBox* boxes[3];
    for (int i = 0; i < 3; ++i) {
        const FilterField& f = kFilters[i];
        boxes[i] = new QComboBox(filterBox_);
        boxes[i]->setObjectName(QStringLiteral("Cmb") + QLatin1String(f.name));
        auto* label = new QLabel(QString::fromUtf8(f.label), filterBox_);
        label->setObjectName(QStringLiteral("Lbl") + QLatin1String(f.name));
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
        // Starts with no meet values until open() loads them.
        fillChoices(boxes[i], {});
        filters_->add(boxes[i], QLatin1String(f.column));
    }
    grid->setColumnStretch(1, 1);
    kindCombo_ = boxes[0];
    ageGroupCombo_ = boxes[1];
    sexCombo_ = boxes[2];

    eventsGrid_ = named(new DataGrid(this), "DBGridEh2");
    eventsGrid_->setRecordSet(events_, columns);
    auto* side = new QVBoxLayout(this);
    side->addWidget(filterBox_);
    side->addWidget(eventsGrid_, 1);
    setMinimumWidth(340);
    // Row changes made by the panel's own reading are swallowed; other moves are announced.
    connect(events_, &RecordSet::currentChanged, this, [this] {
        if (!reading_)
            emit eventChanged();
    });
}

void MeetEventsPanel::open(int meetId, int eventId)
{
    // reading_ is dropped on both exit paths, since the catch resets it before rethrowing.
    reading_ = true;
    try {
        QComboBox* const boxes[3] = {kindCombo_, ageGroupCombo_, sexCombo_};
        for (int i = 0; i < 3; ++i) {
            QComboBox* box = boxes[i];
            const QString kept = box->currentText();
            // Refilling the combo emits none of its change signals.
            const QSignalBlocker quiet(box);
            fillChoices(box, meetEventChoices(db_, meetId, QLatin1String(kFilters[i].column)));
            // Keeps the previous choice when the new list still has it, otherwise the first entry:
            // findText's -1 becomes 0.
            box->setCurrentIndex(std::max(0, box->findText(kept)));
        }
        const ListQuery q = entryEventsQuery(meetId);
        events_->setBaseSql(q.sql, q.params);
        // The meet's GameID condition is the base; apply() then adds the combo choices on top.
        filters_->setBaseFilter({{.field = QStringLiteral("GameID"), .value = meetId}});
        events_->open();
        filters_->apply();
        // A negative eventId means no preferred event; otherwise it becomes current if the
        // filtered list holds it.
        if (eventId >= 0)
            events_->locate(kGameItemsID, eventId);
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
    // Announced once after reading_ is cleared, even when the current event is the same as before.
    emit eventChanged();
}

void MeetEventsPanel::close()
{
    events_->close();
}

bool MeetEventsPanel::returnTo(int eventId)
{
    reading_ = true;
    // The relocation is not announced; the result says whether the filtered list holds the event.
    const bool found = events_->locate(kGameItemsID, eventId);
    reading_ = false;
    return found;
}

std::optional<int> MeetEventsPanel::currentEventId() const
{
    // A negative row means no current row, as when the filter hides every event.
    const int row = events_->currentRow();
    if (row < 0)
        return std::nullopt;
    return events_->value(row, kGameItemsID).toInt();
}

QSplitter* eventsSplitter(MeetEventsPanel* events, QWidget* main, QWidget* parent)
{
    auto* splitter = named(new QSplitter(Qt::Horizontal, parent), "SplitterEvents");
    splitter->addWidget(events);
    splitter->addWidget(main);
    // Only the main widget grows when the splitter is resized, and neither side can be collapsed
    // to nothing.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

} // namespace velmora
