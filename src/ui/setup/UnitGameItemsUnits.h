#pragma once

#include <QWidget>

class QAbstractButton;
class QToolButton;

namespace velmora {
class DataGrid;
class RecordSet;
struct WindowContext;
} // namespace velmora

// The tab "参赛单位" of the meet events window: the units taking part in the
// current meet with their totals. Its buttons follow the rights of the
// first tab's buttons of the same role.
class TGameItemsUnitsTab : public QWidget {
    Q_OBJECT
public:
    // The first tab's buttons whose rights tags this tab follows.
    struct RightsFrom {
        QAbstractButton* newButton;
        QAbstractButton* deleteButton;
        QAbstractButton* printButton;
        QAbstractButton* exportButton;
    };

    TGameItemsUnitsTab(velmora::WindowContext& context, RightsFrom rights, QWidget* parent = nullptr);

    velmora::RecordSet& recordSet() { return *set_; }
    // Reads the list (restoring the grid layout the first time).
    void open();
    // Saves the grid layout.
    void close();

signals:
    void exitRequested();

public slots:
    void BtnNewSchoolClick();
    void BtnDeleteSchoolClick();
    void BtnPrintSchoolClick();
    void BtnExportSchoolClick();
    void BtnRefreshSchoolClick();
    void SetTheButton();

private:
    QToolButton* addButton(const QString& caption, const char* name);
    void refresh();

    velmora::WindowContext& context_;
    RightsFrom rights_;
    velmora::RecordSet* set_;
    bool opened_ = false;

    QToolButton* newSchoolButton_;
    QToolButton* deleteSchoolButton_;
    QToolButton* printSchoolButton_;
    QToolButton* filterSchoolButton_;
    QToolButton* exportSchoolButton_;
    QToolButton* exitSchoolButton_;
    QToolButton* refreshSchoolButton_;
    velmora::DataGrid* unitsGrid_;
};
