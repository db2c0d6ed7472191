#pragma once

#include <QTimer>
#include <QWidget>

namespace velmora::board {

class BoardFeed;

// The board itself: the displayed title and its lines in large type on a
// dark ground, turning to the next page of a long list every few seconds,
// with a notice along the bottom while the database is away.
class BoardScreen : public QWidget {
    Q_OBJECT
public:
    BoardScreen(BoardFeed& feed, int pageSeconds, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void contentChanged();
    void nextPage();
    int rowHeight() const;
    int rowsPerPage() const;
    int pageCount() const;

    BoardFeed& feed_;
    QTimer pageTimer_;
    int page_ = 0;
};

} // namespace velmora::board
