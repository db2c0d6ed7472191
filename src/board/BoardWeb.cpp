/*
 * Serves the board, and an optional results site, over HTTP and WebSocket. acceptConnections wraps
 * each socket in an HttpConnection whose responder runs respond, then route, then siteRoute. A
 * successful handshake under /site/live/ records the followed name in a string that the
 * connection's switched handler shares. openSession then creates a WebSocketSession and files it
 * in sessions_ (board readers) or in siteSessions_ under that name. contentChanged renders json_
 * once and pushes it to every board session. siteChanged pushes a changed document, or "null",
 * only to the sessions that follow it. Each session leaves its list when it is destroyed.
 */
#include "board/BoardWeb.h"

#include "board/BoardFeed.h"
#include "board/HttpConnection.h"
#include "board/SiteAssets.h"
#include "board/SiteFeed.h"
#include "board/WebSocketProtocol.h"
#include "board/WebSocketSession.h"
#include "core/Error.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>

#include <map>
#include <memory>

namespace velmora::board {

namespace {

// The site's files (siteAssets()) and their types.
HttpResponse siteAsset(const QByteArray& name)
{
    // Built once, on the first request for a site file.
    static const std::map<QString, QByteArray> assets = siteAssets();
    const QString file = QString::fromLatin1(name);
    const auto found = assets.find(file);
    if (found == assets.end())
        return {404};
    // The type comes from the extension. Anything that is neither .html nor .css is served as
    // JavaScript.
    const QByteArray type = file.endsWith(QLatin1String(".html")) ? "text/html; charset=utf-8"
        : file.endsWith(QLatin1String(".css"))                     ? "text/css; charset=utf-8"
                                                                   : "text/javascript; charset=utf-8";
    return {200, type, found->second};
}

// A document's name as a path gives it: "meet", "event-12", "unit-3" ….
bool isDocumentName(const QByteArray& name)
{
    // Lower-case letters, optionally followed by a dash and 1 to 10 digits, at most 32 bytes in
    // all. "event-12" passes; "Event" and "unit-" do not.
    static const QRegularExpression documentName(QStringLiteral("^[a-z]+(-[0-9]{1,10})?$"));
    return name.size() <= 32 && documentName.match(QString::fromLatin1(name)).hasMatch();
}

HttpResponse resource(const QString& name, const QByteArray& mimeType)
{
    // Read from the Qt resources under :/board/. A missing file answers 404.
    QFile file(QStringLiteral(":/board/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {404};
    return {200, mimeType, file.readAll()};
}

QByteArray jsonOf(const BoardContent& content)
{
    return QJsonDocument(content.toJson()).toJson(QJsonDocument::Compact);
}

} // namespace

BoardWeb::BoardWeb(BoardFeed& feed, int connectionsPerAddress, QObject* parent, SiteFeed* site, int connections)
    : QObject(parent),
      feed_(feed),
      server_(connectionsPerAddress, connections),
      json_(jsonOf(feed.content())),
      site_(site)
{
    connect(&server_, &QTcpServer::newConnection, this, &BoardWeb::acceptConnections);
    connect(&feed_, &BoardFeed::contentChanged, this, &BoardWeb::contentChanged);
    // The site is optional. Without one nothing listens for document changes, and route never
    // reaches siteRoute.
    if (site_)
        connect(site_, &SiteFeed::documentsChanged, this, &BoardWeb::siteChanged);
}

quint16 BoardWeb::listen(const QHostAddress& address, quint16 port)
{
    if (!server_.listen(address, port))
        throw Error(QStringLiteral("无法在 %1 端口 %2 上提供网页，端口可能已被占用。")
                        .arg(address.toString())
                        .arg(port));
    // Asked for port 0, this returns the port the server actually picked.
    return server_.serverPort();
}

void BoardWeb::contentChanged()
{
    // The content is serialized once per change and the same bytes go to every board session.
    json_ = jsonOf(feed_.content());
    for (WebSocketSession* session : std::as_const(sessions_))
        session->sendText(json_);
}

void BoardWeb::siteChanged(const QStringList& names)
{
    for (const QString& name : names) {
        const auto readers = siteSessions_.constFind(name);
        if (readers == siteSessions_.constEnd())
            continue;
        // The frame is built once per changed name and shared by all of its followers.
        const QByteArray frame =
            websocket::frame(websocket::Text, site_->has(name) ? site_->document(name) : QByteArrayLiteral("null"));
        // A copy of the list: a reader dropped for what it left unread leaves it.
        const QList<WebSocketSession*> sessions = *readers;
        for (WebSocketSession* session : sessions)
            session->sendFrame(frame);
    }
}

void BoardWeb::acceptConnections()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // What the connection's WebSocket handshake asked to follow.
        auto followed = std::make_shared<QString>();
        auto* connection = new HttpConnection(
            socket, [this, followed](const HttpRequest& r) { return respond(r, *followed); }, this);
        connect(connection, &HttpConnection::switched, this,
                [this, followed](QTcpSocket* s) { openSession(s, *followed); });
    }
}

void BoardWeb::openSession(QTcpSocket* socket, const QString& followed)
{
    auto* session = new WebSocketSession(socket, this);
    // An empty name means a board reader. It receives the current JSON at once.
    if (followed.isEmpty()) {
        sessions_.append(session);
        connect(session, &QObject::destroyed, this, [this, session] { sessions_.removeOne(session); });
        session->sendText(json_);
        return;
    }
    // The list for a name is created with its first follower.
    siteSessions_[followed].append(session);
    connect(session, &QObject::destroyed, this, [this, session, followed] {
        // The list is looked up again on destruction. The entry is erased once its last reader
        // goes, so siteSessions_ holds only names that have followers.
        auto readers = siteSessions_.find(followed);
        if (readers == siteSessions_.end())
            return;
        readers->removeOne(session);
        if (readers->isEmpty())
            siteSessions_.erase(readers);
    });
    // followed is non-empty only after siteRoute, which runs only with a site, so site_ is set
    // here. A missing document is sent as "null".
    session->sendText(site_->has(followed) ? site_->document(followed) : QByteArrayLiteral("null"));
}

HttpResponse BoardWeb::respond(const HttpRequest& request, QString& followed)
{
    // The headers are added to every answer, including 404, 301 and 101.
    HttpResponse response = route(request, followed);
    // Always fresh, never framed, scripts from here only.
    response.headers += {{"Cache-Control", "no-store"},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Content-Security-Policy",
                          "default-src 'self'; connect-src 'self' ws: wss:; frame-ancestors 'none'"}};
    return response;
}

HttpResponse BoardWeb::route(const HttpRequest& request, QString& followed)
{
    const QByteArray& path = request.path;
    // Cleared first, so a handshake at /ws leaves it empty and opens a board session.
    followed.clear();
    if (site_ && (path == "/site" || path.startsWith("/site/")))
        return siteRoute(path.sliced(5), request, followed);
    if (path == "/")
        return resource(QStringLiteral("index.html"), "text/html; charset=utf-8");
    if (path == "/board.css")
        return resource(QStringLiteral("board.css"), "text/css; charset=utf-8");
    if (path == "/board.js")
        return resource(QStringLiteral("board.js"), "text/javascript; charset=utf-8");
    if (path == "/api/display")
        return {200, "application/json; charset=utf-8", json_};
    if (path == "/titles")
        return titlesPage();
    if (path == "/ws")
        return websocket::handshake(request);
    return {404};
}

HttpResponse BoardWeb::siteRoute(const QByteArray& path, const HttpRequest& request, QString& followed)
{
    // "/site" without its slash is redirected to "/site/".
    if (path.isEmpty())
        return {301, {}, {}, {{"Location", "/site/"}}};
    if (path == "/")
        return siteAsset("index.html");
    if (path.startsWith("/data/") && path.endsWith(".json")) {
        // Drops "/data/" (6 bytes) and ".json" (5 bytes): "/data/event-12.json" (19 bytes) yields
        // the 8 bytes "event-12". "/data/.json" yields an empty name, which fails the check.
        const QByteArray name = path.sliced(6, path.size() - 11);
        if (!isDocumentName(name) || !site_->has(QString::fromLatin1(name)))
            return {404};
        return {200, "application/json; charset=utf-8", site_->document(QString::fromLatin1(name))};
    }
    if (path.startsWith("/live/")) {
        const QByteArray name = path.sliced(6);
        if (!isDocumentName(name))
            return {404};
        HttpResponse response = websocket::handshake(request);
        // The name is recorded only when the handshake succeeds. A name that is valid but not yet
        // in the site can still be followed, and its first message is "null".
        if (response.status == 101)
            followed = QString::fromLatin1(name);
        return response;
    }
    // Drops the leading slash: "/app.js" looks up "app.js". An unknown or nested name answers 404.
    return siteAsset(path.sliced(1));
}

HttpResponse BoardWeb::titlesPage()
{
    std::vector<PublishedTitle> titles;
    // feed_.titles() may throw velmora::Error. The page then answers 503 with the error's message.
    try {
        titles = feed_.titles();
    } catch (const Error& e) {
        return {503, "text/plain; charset=utf-8", QStringLiteral("暂时无法读取数据库：%1").arg(e.message()).toUtf8()};
    }
    QString rows;
    for (const PublishedTitle& t : titles)
        rows += QStringLiteral("<tr%1><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>\n")
                    .arg(t.displayable ? QStringLiteral(" class=\"shown\"") : QString())
                    .arg(t.id)
                    .arg(t.title.toHtmlEscaped(), t.createTime.toHtmlEscaped(), t.operatorName.toHtmlEscaped(),
                         t.displayable ? QStringLiteral("正在显示") : QString());
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>已发布的项目</title><link rel=\"stylesheet\" href=\"/board.css\"></head>\n"
                       "<body><header><h1>已发布的项目</h1><nav><a href=\"/\">返回实时成绩</a></nav></header>\n"
                       "<main><table id=\"titles\"><thead><tr><th>编号</th><th>项目</th><th>发布时间</th>"
                       "<th>发布人</th><th>状态</th></tr></thead><tbody>\n%1</tbody></table>%2</main></body></html>\n")
            .arg(rows, titles.empty() ? QStringLiteral("<p class=\"empty\">还没有发布任何项目。</p>") : QString());
    return {200, "text/html; charset=utf-8", page.toUtf8()};
}

} // namespace velmora::board
