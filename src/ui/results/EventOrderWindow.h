#pragma once

#include "ui/shared/WorkbookOpening.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class EventOrderGrid;
class Sheet;
struct WindowContext;

// A window that writes a workbook of the meet's scoring events in the order
// the operator drags the grid's titles into: the grid, the note that the
// workbook may be published, the progress bar, "确定" and "取消". The
// window's object name is its layout section.
class EventOrderWindow : public QDialog {
    Q_OBJECT
public:
    EventOrderWindow(WindowContext& context, const QString& name, const QString& title,
                     QWidget* parent);

public slots:
    void BtnOKClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

    // Above the grid.
    void addOptions(QWidget* options);
    virtual Sheet workbook(const WorkbookProgress& progress) = 0;

    WindowContext& context_;
    EventOrderGrid* eventsGrid_;

private:
    QWidget* buildButtons();

    bool opened_ = false;
    QVBoxLayout* layout_;
    QLabel* webLabel_;
    QProgressBar* progress_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace velmora
