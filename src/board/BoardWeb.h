#pragma once

#include "board/HttpMessage.h"
#include "board/LimitedTcpServer.h"
#include "board/WebLimits.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QTcpSocket;

namespace velmora::board {

class BoardFeed;
class WebSocketSession;

// The live results page for browsers: "/" (the page, from the program's
// resources), "/api/display" (what the board shows, as JSON), "/titles"
// (every published title) and a WebSocket at "/ws" that pushes the JSON
// whenever it changes. Nothing else is served; the page never reaches the
// database. What one client may hold or send is bounded (WebLimits.h).
class BoardWeb : public QObject {
    Q_OBJECT
public:
    explicit BoardWeb(BoardFeed& feed, int connectionsPerAddress = MaxConnectionsPerAddress,
                      QObject* parent = nullptr);

    // The port listened on; throws velmora::Error when it cannot listen.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    void contentChanged();
    void acceptConnections();
    void openSession(QTcpSocket* socket);
    HttpResponse respond(const HttpRequest& request);
    HttpResponse route(const HttpRequest& request);
    HttpResponse titlesPage();

    BoardFeed& feed_;
    LimitedTcpServer server_;
    QByteArray json_;
    QList<WebSocketSession*> sessions_;
};

} // namespace velmora::board
