#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace velmora {
struct WindowContext;
}

// "复赛名单": the lane list of one heat of an event, printed through the
// preview. The caller names the event and its title.
class TFrmBtnPlayAgainPrint : public QDialog {
    Q_OBJECT
public:
    TFrmBtnPlayAgainPrint(velmora::WindowContext& context, int gameItemsId, const QString& eventTitle,
                          QWidget* parent = nullptr);

public slots:
    void BtnPrintClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    velmora::WindowContext& context_;
    int eventId_;
    QString eventTitle_;
    bool opened_ = false;

    QComboBox* heatCombo_;
    QPushButton* printButton_;
    QPushButton* exitButton_;
};
