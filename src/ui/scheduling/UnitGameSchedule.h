#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace velmora {
struct WindowContext;
} // namespace velmora

// Team lists ("代表队名单"): "生成" writes the current meet's team list into
// a read-only text area, from which the operator copies it.
class TFrmGameSchedule : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGameSchedule(velmora::WindowContext& context, QWidget* parent = nullptr);

public slots:
    void BtnGenerateClick();
    void BtnReturnClick();

private:
    QWidget* buildHeader();
    QWidget* buildButtons();

    velmora::WindowContext& context_;

    QTextEdit* listText_;
    QPushButton* generateButton_;
    QPushButton* returnButton_;
};
