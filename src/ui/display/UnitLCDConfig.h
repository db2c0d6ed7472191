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
// does not block the rest of the program. One lives for the whole run, a
// window of its own: closing the results window does not take it away, and
// the publishing dialog, modal to the windows it opens from, leaves it usable.
class TFrmLCDConfig : public QWidget {
    Q_OBJECT
public:
    explicit TFrmLCDConfig(velmora::WindowContext& context);

    // The run's confirmation window, created hidden at the first call and
    // deleted with mainWindow.
    static TFrmLCDConfig& forRun(velmora::WindowContext& context, QWidget* mainWindow);

    // The run's confirmation window (created beside owner's top window when
    // start-up did not), its titles read afresh, shown and raised.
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
