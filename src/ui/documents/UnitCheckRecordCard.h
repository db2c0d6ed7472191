#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace velmora {
class EventFilterBox;
class RecordSet;
class SelectionGrid;
struct CardTitle;
struct WindowContext;
} // namespace velmora

// The call room's window "检录卡/纸": the meet's events other than field
// events with a tick column, the card title and its font size, the check-in
// cards of the ticked events and the blank cards, each in the preview, and
// the check-in sheets of the ticked events as a workbook.
class TFrmCheckRecordCard : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCheckRecordCard(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void Query1AfterScroll();
    void DBGridEh1TitleClick(const QString& field);
    void EditFontSizeChange(int points);
    void BtnBlankCardClick();
    void N2Click();
    void N3Click();
    void BtnCardClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildEventList();
    QWidget* buildCardSettings();
    QWidget* buildButtons();
    void openList();
    velmora::CardTitle cardTitle() const;

    velmora::WindowContext& context_;
    velmora::RecordSet* Query1;
    bool opened_ = false;

    velmora::EventFilterBox* filterBox_;
    velmora::SelectionGrid* eventsGrid_;
    QLabel* countLabel_;
    QPlainTextEdit* titleEdit_;
    QSpinBox* fontSizeEdit_;
    QCheckBox* relayCheck_;
    QPushButton* cardsButton_;
    QPushButton* sheetsButton_;
    QPushButton* exitButton_;
    QProgressBar* eventsProgress_;
    QProgressBar* entrantsProgress_;
    QMenu* cardsMenu_;
    QAction* cardsAction_;
    QAction* blankCardsAction_;
};
