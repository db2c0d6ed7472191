#pragma once

#include "board/HttpMessage.h"
#include "board/LimitedTcpServer.h"
#include "board/WebLimits.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QTcpSocket;

namespace velmora::board {

class BoardFeed;
class SiteFeed;
class WebSocketSession;

// The live results page for browsers: "/" (the page, from the program's
// resources), "/api/display" (what the board shows, as JSON), "/titles"
// (every published title) and a WebSocket at "/ws" that pushes the JSON
// whenever it changes. Nothing else is served; the page never reaches the
// database. What one client may hold or send is bounded (WebLimits.h).
//
// With a site (a meet's results site, SiteFeed), also "/site/" and its
// pages (web/site/), "/site/data/NAME.json" (a document of the site, as
// core/site/SiteData.h describes them) and a WebSocket at
// "/site/live/NAME" that pushes that document whenever it changes ("null"
// once it is gone).
class BoardWeb : public QObject {
    Q_OBJECT
public:
    explicit BoardWeb(BoardFeed& feed, int connectionsPerAddress = MaxConnectionsPerAddress,
                      QObject* parent = nullptr, SiteFeed* site = nullptr, int connections = MaxConnections);

    // The port listened on; throws velmora::Error when it cannot listen.
    quint16 listen(const QHostAddress& address, quint16 port);

private:
    void contentChanged();
    void acceptConnections();
    // followed: the site document a WebSocket follows, empty for the board's.
    void openSession(QTcpSocket* socket, const QString& followed);
    void siteChanged(const QStringList& names);
    HttpResponse respond(const HttpRequest& request, QString& followed);
    HttpResponse route(const HttpRequest& request, QString& followed);
    HttpResponse siteRoute(const QByteArray& path, const HttpRequest& request, QString& followed);
    HttpResponse titlesPage();

    BoardFeed& feed_;
    LimitedTcpServer server_;
    QByteArray json_;
    QList<WebSocketSession*> sessions_;
    SiteFeed* site_;
    // Site readers by the document they follow.
    QHash<QString, QList<WebSocketSession*>> siteSessions_;
};

} // namespace velmora::board
