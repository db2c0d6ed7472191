#include "board/BoardWeb.h"

#include "board/BoardFeed.h"
#include "core/Error.h"

#include <QFile>
#include <QJsonDocument>
#include <QWebSocket>

namespace velmora::board {

namespace {

QHttpServerResponse resource(const QString& name, const QByteArray& mimeType)
{
    QFile file(QStringLiteral(":/board/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    return QHttpServerResponse(mimeType, file.readAll());
}

QByteArray jsonOf(const BoardContent& content)
{
    return QJsonDocument(content.toJson()).toJson(QJsonDocument::Compact);
}

} // namespace

BoardWeb::BoardWeb(BoardFeed& feed, QObject* parent) : QObject(parent), feed_(feed), json_(jsonOf(feed.content()))
{
    const auto get = QHttpServerRequest::Method::Get;
    server_.route(QStringLiteral("/"), get, [] {
        return resource(QStringLiteral("index.html"), QByteArrayLiteral("text/html; charset=utf-8"));
    });
    server_.route(QStringLiteral("/board.css"), get, [] {
        return resource(QStringLiteral("board.css"), QByteArrayLiteral("text/css; charset=utf-8"));
    });
    server_.route(QStringLiteral("/board.js"), get, [] {
        return resource(QStringLiteral("board.js"), QByteArrayLiteral("text/javascript; charset=utf-8"));
    });
    server_.route(QStringLiteral("/api/display"), get, [this] {
        return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"), json_);
    });
    server_.route(QStringLiteral("/titles"), get, [this] { return titlesPage(); });
    // The server hands an upgrade over to the WebSocket side only once a
    // route has taken the request; a plain request here is told to upgrade.
    server_.route(QStringLiteral("/ws"), get, [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (request.value(QByteArrayLiteral("Upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) != 0)
            responder.write(QHttpServerResponder::StatusCode::UpgradeRequired);
    });
    server_.afterRequest([](QHttpServerResponse&& response) {
        // Always fresh, never framed, scripts from here only.
        response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
        response.addHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
        response.addHeader(QByteArrayLiteral("Content-Security-Policy"),
                           QByteArrayLiteral("default-src 'self'; connect-src 'self' ws: wss:; frame-ancestors 'none'"));
        return std::move(response);
    });
    connect(&server_, &QAbstractHttpServer::newWebSocketConnection, this, &BoardWeb::acceptSockets);
    connect(&feed_, &BoardFeed::contentChanged, this, &BoardWeb::contentChanged);
}

quint16 BoardWeb::listen(const QHostAddress& address, quint16 port)
{
    const quint16 bound = server_.listen(address, port);
    if (bound == 0)
        throw Error(QStringLiteral("无法在 %1 端口 %2 上提供网页，端口可能已被占用。")
                        .arg(address.toString())
                        .arg(port));
    return bound;
}

void BoardWeb::contentChanged()
{
    json_ = jsonOf(feed_.content());
    const QString message = QString::fromUtf8(json_);
    for (QWebSocket* socket : std::as_const(sockets_))
        socket->sendTextMessage(message);
}

void BoardWeb::acceptSockets()
{
    while (server_.hasPendingWebSocketConnections()) {
        QWebSocket* socket = server_.nextPendingWebSocketConnection().release();
        socket->setParent(this);
        sockets_.append(socket);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            sockets_.removeOne(socket);
            socket->deleteLater();
        });
        socket->sendTextMessage(QString::fromUtf8(json_));
    }
}

QHttpServerResponse BoardWeb::titlesPage()
{
    std::vector<PublishedTitle> titles;
    try {
        titles = feed_.titles();
    } catch (const Error& e) {
        return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"),
                                   QStringLiteral("暂时无法读取数据库：%1").arg(e.message()).toUtf8(),
                                   QHttpServerResponse::StatusCode::ServiceUnavailable);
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
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8());
}

} // namespace velmora::board
