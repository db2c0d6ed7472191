#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velmora {
struct WindowContext;
struct PublicationRequest;
}

// "数据送电子显示屏显示": publishes one event's start list or results (top
// places, one heat or all heats) to the display board, then hands over to
// the confirmation window that chooses what the board shows.
class TFrmLCD : public QDialog {
    Q_OBJECT
public:
    TFrmLCD(velmora::WindowContext& context, int gameItemsId, const QString& eventTitle, QWidget* parent = nullptr);

    // The publication the controls describe.
    velmora::PublicationRequest request() const;

public slots:
    void BitBtn1Click(); // "送显示"
    void BitBtn3Click(); // "确认显示"
    void BitBtn2Click(); // "取消"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showConfirmation();

    velmora::WindowContext& context_;
    int eventId_;
    bool opened_ = false;

    QLineEdit* titleEdit_;      // "项目名称："
    QRadioButton* heatRadio_;   // RadioButton2 "第" … "组"
    QComboBox* heatCombo_;      // CBGroup
    QRadioButton* topRadio_;    // RadioButton1 "前" … "名"
    QSpinBox* topSpin_;         // EditConfig
    QRadioButton* startRadio_;  // RadioButton4 "名单"
    QRadioButton* resultRadio_; // RadioButton3 "成绩"
    QPushButton* publishButton_;
    QPushButton* confirmButton_;
    QPushButton* cancelButton_;
};
