#pragma once

#include <QWidget>

class QTableView;

namespace velmora {

// The footer row under a grid: its first two shown columns hold the texts,
// aligned with the titles above.
class DataGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit DataGridFooter(QTableView* grid);

    QStringList cells() const;
    // The width the shown column holding footer cell i needs for its text.
    int cellWidth(int i) const;
    int rowHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* grid_;
};

} // namespace velmora
