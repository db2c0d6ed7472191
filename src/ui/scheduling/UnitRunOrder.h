#pragma once

#include <QDialog>
#include <QList>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class TRunOrderAdjustPanel;

namespace velmora {
class EventFilterBox;
class RecordSet;
class SelectionGrid;
struct DrawSettings;
struct OrderBookOptions;
struct EventDraw;
struct WindowContext;
} // namespace velmora

// Heats and lanes ("秩序册"): the meet's events with a tick column, the four
// draw methods with the random draw's options, the redraw of the current
// event, the manual adjustment panel and the help window. Each draw is one
// transaction. The order book is written session by session as a workbook.
class TFrmRunOrder : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRunOrder(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void CmbOrderTypeChange(int index);
    void btnOrderExampleClick();
    void BtnRunOrderClick();
    void BtnAdjustClick();
    void SpeedButton1Click();
    void BtnExcelClick();
    void BtnExitClick();
    void Query1AfterScroll();
    void DBGridEh1TitleClick(const QString& field);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildEventList();
    QWidget* buildDrawControls();
    QWidget* buildExport();
    QWidget* buildNotes();
    void openList();
    int currentEventId() const;
    QList<int> listedEvents() const;
    velmora::DrawSettings chosenSettings() const;
    velmora::OrderBookOptions chosenExportOptions() const;
    // Draws the events in one transaction; false when refused (the message
    // has been shown).
    bool draw(const std::vector<velmora::EventDraw>& events);
    void reopenKeepingTicks();
    // Writes a lane count typed into the list, or drops it with a message.
    // The lane count typed into the list, checked and saved; raises velmora::Error.
    void saveLaneCount();
    void postLaneCount();
    void postOpenEditor();

    velmora::WindowContext& context_;
    velmora::RecordSet* Query1;
    bool opened_ = false;

    velmora::EventFilterBox* filterBox_;
    velmora::SelectionGrid* eventsGrid_;
    QComboBox* orderTypeCombo_;
    QPushButton* orderExampleButton_;
    QWidget* randomPanel_;
    QRadioButton* firstRadio_;
    QRadioButton* lastRadio_;
    QComboBox* badWayCombo_;
    QPushButton* runOrderButton_;
    QPushButton* adjustButton_;
    QToolButton* redrawButton_;
    QGroupBox* exportBox_;
    QCheckBox* borderCheck_;
    QCheckBox* blankCheck_;
    QCheckBox* noGroupCheck_;
    QCheckBox* eventTimeCheck_;
    QPushButton* excelButton_;
    QPushButton* startListButton_;
    QProgressBar* eventsProgress_;   // over the events of the order book
    QProgressBar* entrantsProgress_; // over the entrants of the heat being placed
    QPushButton* exitButton_;
    TRunOrderAdjustPanel* adjustPanel_;
};
