#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora {
struct WindowContext;
}

// The manual adjustment panel of the draw window: the heats by lanes of the
// current event, entrants of one unit sharing a heat in red and sharing a
// lane number in blue, and the two-click move: a cell click picks the
// source (the floating label covers it), a click on the label makes the
// move pending ("移到..."), a click on another cell swaps the two seats.
class TRunOrderAdjustPanel : public QFrame {
    Q_OBJECT
public:
    enum class Pick { Nothing, SourcePicked, MovePending };

    explicit TRunOrderAdjustPanel(velmora::WindowContext& context, QWidget* parent = nullptr);

    // Shows the event (-1 for none) afresh; any pick is dropped.
    void setEvent(int eventId);
    void refresh();
    Pick pick() const { return pick_; }

public slots:
    void StringGridAdjustSelectCell(int column, int row);
    void PanelTextClick();

private:
    void clearCells();
    void coverSource();

    velmora::WindowContext& context_;
    int eventId_ = -1;
    Pick pick_ = Pick::Nothing;
    int sourceColumn_ = 0;
    int sourceRow_ = 0;

    QTableWidget* heatsTable_;
    QPushButton* floatingButton_;
    QLabel* manCountLabel_;
};
