#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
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
// cards of the ticked events and the blank cards, each in the preview. The
// check-in sheets are a workbook: that button stays disabled until the
// workbook writer exists.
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
    QMenu* cardsMenu_;
    QAction* cardsAction_;
    QAction* blankCardsAction_;
};
