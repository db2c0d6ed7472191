#pragma once

#include "core/results/ScoringEvents.h"

#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace velmora {

struct WindowContext;

// The hints and the grid of the meet's scoring events whose column titles
// the operator drags into the order the events are exported in; the grid
// shows its rows in that order. The layout is kept in the window's INI
// section.
class EventOrderGrid : public QWidget {
    Q_OBJECT
public:
    EventOrderGrid(WindowContext& context, const QString& layoutSection, QWidget* parent);

    // Restores the saved order and lists the events.
    void open();
    void saveLayout();
    // The sort fields, titles from left to right.
    EventOrder order() const;

private:
    void fill();

    WindowContext& context_;
    QString layoutSection_;
    QStandardItemModel* events_;
    QTableView* grid_;
};

} // namespace velmora
