#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace velmora {

class DataGrid;

// The find dialog of a grid: searches the grid's text from the current cell on.
class DataGridFind : public QDialog {
    Q_OBJECT
public:
    explicit DataGridFind(DataGrid* grid);

private:
    void findNext();

    DataGrid* grid_;
    QLineEdit* text_;
    QLabel* result_;
};

} // namespace velmora
