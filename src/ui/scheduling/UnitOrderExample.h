#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// The help of the draw window: the three seeded layouts for 6 lanes and 16
// entrants (drawn by the methods themselves) and what the random draw does,
// white on black, read only.
class TFrmOrderExample : public QDialog {
    Q_OBJECT
public:
    explicit TFrmOrderExample(QWidget* parent = nullptr);


private:
    QTextEdit* exampleText_;
    QPushButton* closeButton_;
};
