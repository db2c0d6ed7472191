#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velmora {
struct WindowContext;
}

// "名次报表打印": the posting sheet of an event, either its first places or
// one heat lane by lane, printed through the preview.
class TFrmFillRecordPrintMid : public QDialog {
    Q_OBJECT
public:
    // The caller names the event, its record unit, its title and the places
    // it awards (Config).
    TFrmFillRecordPrintMid(velmora::WindowContext& context, int gameItemsId, const QString& recordUnit,
                           const QString& eventTitle, int places, QWidget* parent = nullptr);

public slots:
    void BtnRecordPrintClick();
    void BtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    velmora::WindowContext& context_;
    int eventId_;
    QString recordUnit_;
    QString eventTitle_;
    bool opened_ = false;

    QRadioButton* placesRadio_;
    QSpinBox* placesEdit_;
    QRadioButton* heatRadio_;
    QComboBox* heatCombo_;
    QPushButton* printButton_;
    QPushButton* exitButton_;
};
