/*
 * Drives one HTTP connection. readRequests parses request heads from peeked bytes and removes only
 * the bytes of complete heads. answer writes each response. readRequests also runs on bytesWritten
 * and stops while output is pending, so a client gets one answer at a time. On a 101 the socket is
 * handed on through switched and the connection deletes itself.
 */
#include "board/HttpConnection.h"

#include "board/WebLimits.h"

#include <QTcpSocket>

namespace velmora::board {

HttpConnection::HttpConnection(QTcpSocket* socket, Responder responder, QObject* parent)
    : QObject(parent), socket_(socket), responder_(std::move(responder))
{
    socket_->setParent(this);
    // The read buffer is capped at one head, so a client that keeps sending cannot make unread
    // input grow past it.
    socket_->setReadBufferSize(MaxRequestHead);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(socket_, &QTcpSocket::bytesWritten, this, &HttpConnection::readRequests);
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    idle_.setSingleShot(true);
    idle_.setInterval(IdleTimeoutMs);
    // Idle for too long, the socket is aborted.
    connect(&idle_, &QTimer::timeout, socket_, &QTcpSocket::abort);
    idle_.start();
}

void HttpConnection::readRequests()
{
    while (!closing_ && socket_->bytesToWrite() == 0) {
        // Peek rather than read, so an incomplete head stays buffered until the rest arrives.
        const HeadRead read = readRequestHead(socket_->peek(MaxRequestHead), MaxRequestHead);
        if (read.outcome == HeadRead::Outcome::Incomplete)
            return;
        if (read.outcome == HeadRead::Outcome::Refused) {
            refuse(read.status);
            return;
        }
        socket_->skip(read.length);
        answer(read.request);
    }
}

void HttpConnection::answer(const HttpRequest& request)
{
    // Each answered request restarts the idle timer.
    idle_.start();
    const bool closing = !request.keepsAlive();
    const bool head = request.method == "HEAD";
    if (request.method != "GET" && !head) {
        socket_->write(serialize({405, {}, {}, {{"Allow", "GET, HEAD"}}}, true, closing));
    } else {
        const HttpResponse response = responder_(request);
        if (response.status == 101) {
            closing_ = true;
            idle_.stop();
            socket_->write(serialize(response, false, false));
            // Cuts this object off from the socket's signals before handing the socket over, so
            // later input no longer reaches readRequests.
            socket_->disconnect(this);
            emit switched(socket_);
            deleteLater();
            return;
        }
        socket_->write(serialize(response, !head, closing));
    }
    if (closing) {
        closing_ = true;
        socket_->disconnectFromHost();
    }
}

void HttpConnection::refuse(int status)
{
    closing_ = true;
    // The refusal has a status line, headers and an empty body. The idle timer restarts, so a
    // client that never reads is still aborted.
    socket_->write(serialize({status}, true, true));
    socket_->disconnectFromHost();
    idle_.start();
}

} // namespace velmora::board
