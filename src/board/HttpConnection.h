#pragma once

#include "board/HttpMessage.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace velmora::board {

// One client's connection while it speaks HTTP/1.1. It reads one request
// head at a time, at most MaxRequestHead bytes of it, answers GET and HEAD
// through the responder, and reads the next request only once the answer
// has gone out, so neither what the client sends nor what it leaves unread
// piles up. It closes on a refused request and after IdleTimeoutMs without
// one, and deletes itself once closed.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    // Takes the socket over.
    HttpConnection(QTcpSocket* socket, Responder responder, QObject* parent = nullptr);

signals:
    // The responder switched protocols (101): the socket is the receiver's
    // to take, with whatever the client sent after the request.
    void switched(QTcpSocket* socket);

private:
    void readRequests();
    void answer(const HttpRequest& request);
    void refuse(int status);

    QTcpSocket* socket_;
    Responder responder_;
    QTimer idle_;
    bool closing_ = false;
};

} // namespace velmora::board
