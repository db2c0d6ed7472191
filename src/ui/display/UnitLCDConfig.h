#pragma once

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace velmora {
struct WindowContext;
struct PublishedTitle;
}

// "发布确认": lists every published title, newest first, with the lines of
// the chosen one, and makes the chosen title the one the board shows. It
// does not block the rest of the program.
class TFrmLCDConfig : public QWidget {
    Q_OBJECT
public:
    TFrmLCDConfig(velmora::WindowContext& context, QWidget* parent = nullptr);

    // The one confirmation window beside owner's window, its titles read
    // afresh, shown and raised.
    static TFrmLCDConfig& open(velmora::WindowContext& context, QWidget* owner);

    // The title now chosen in the list; 0 when none.
    int selectedTitleId() const;

public slots:
    void BtnOKClick();     // "确认"
    void BtnCancelClick(); // "取消"

private:
    void readTitles();
    void showCurrent();
    void showLines();

    velmora::WindowContext& context_;
    QLabel* currentLabel_;
    QListWidget* titleList_;
    QTableWidget* linesGrid_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
