#pragma once

#include "ui/grid/RecordSetModel.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QSplitter;

namespace velmora {

class DataGrid;
class Db;
class RecordSet;
class SelectionFilters;

// "运动会项目": the current meet's events by display order, narrowed by the
// simple filter "简单过滤查找" (category, age group and sex, each a prefix
// match chosen from the meet's own values). The list is read-only.
class MeetEventsPanel : public QGroupBox {
    Q_OBJECT
public:
    MeetEventsPanel(Db& db, const QList<GridColumn>& columns, QWidget* parent = nullptr);

    RecordSet& events() const { return *events_; }
    DataGrid* grid() const { return eventsGrid_; }
    // Fills the drop-downs with the meet's values, keeping a chosen value
    // that is still among them, and reads the events; eventId becomes
    // current when it is listed. Raises velmora::Error.
    void open(int meetId, int eventId = -1);
    void close();
    // Makes a listed event current again without announcing it, for a
    // window that could not show the event chosen; false when the list
    // (under its filter) does not hold it.
    bool returnTo(int eventId);
    // The current event's key; none while the filter hides every event.
    std::optional<int> currentEventId() const;

signals:
    // Another event became current; once at the end of open(), not while
    // it reads the list.
    void eventChanged();

private:
    Db& db_;
    RecordSet* events_;
    SelectionFilters* filters_;
    bool reading_ = false;

    QGroupBox* filterBox_; // "简单过滤查找"
    QComboBox* kindCombo_;
    QComboBox* ageGroupCombo_;
    QComboBox* sexCombo_;
    DataGrid* eventsGrid_;
};

// The events panel beside the window's main part, the line between them
// draggable so a long event name can be shown whole (SplitterEvents).
QSplitter* eventsSplitter(MeetEventsPanel* events, QWidget* main, QWidget* parent);

} // namespace velmora
