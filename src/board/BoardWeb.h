#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QHttpServer>
#include <QList>
#include <QObject>

class QWebSocket;

namespace velmora::board {

class BoardFeed;

// The live results page for browsers: "/" (the page, from the program's
// resources), "/api/display" (what the board shows, as JSON), "/titles"
// (every published title) and a WebSocket at "/ws" that pushes the JSON
// whenever it changes. Nothing else is served; the page never reaches the
// database.
class BoardWeb : public QObject {
    Q_OBJECT
public:
    explicit BoardWeb(BoardFeed& feed, QObject* parent = nullptr);

    // The port listened on; throws velmora::Error when it cannot listen.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    void contentChanged();
    void acceptSockets();
    QHttpServerResponse titlesPage();

    BoardFeed& feed_;
    QHttpServer server_;
    QByteArray json_;
    QList<QWebSocket*> sockets_;
};

} // namespace velmora::board
