#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velmora {
struct WindowContext;
}

// "复决赛设置": creates, fills and draws the next round of the source event
// shown in the results window. On OK the opener moves to GameItemsID(). A
// try that failed after a review pause leaves the window open; OK tries
// again and 取消 closes it, both first removing the event that try left.
class TFrmPlayAgain : public QDialog {
    Q_OBJECT
public:
    TFrmPlayAgain(velmora::WindowContext& context, int sourceEventId, QWidget* parent = nullptr);

    // The new event; -1 until one was created.
    int GameItemsID() const { return gameItemsId_; }

public slots:
    void BtnOKClick();
    void reject() override;

private:
    void buildLayout();
    void showDefaults();
    // The review windows the step pauses in.
    void openComponents(int eventId);
    void openPoints(int eventId);
    // Removes the event a failed try left; false when that was refused.
    bool discardLeftover();

    velmora::WindowContext& context_;
    int sourceEventId_;
    int gameItemsId_ = -1;

    QSpinBox* playAgainCountSpin_;
    QLineEdit* ageGroupEdit_;
    QLineEdit* sexEdit_;
    QLineEdit* playItemEdit_;
    QDateEdit* runDateEdit_;
    QLineEdit* runTimeEdit_;
    QLineEdit* runWayEdit_;
    QLineEdit* configEdit_;
    QLineEdit* orderIndexEdit_;
    QCheckBox* isPayItemCheck_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
