#include "board/WebSocketSession.h"

#include "board/WebLimits.h"
#include "board/WebSocketProtocol.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace velmora::board {

WebSocketSession::WebSocketSession(QTcpSocket* socket, QObject* parent) : QObject(parent), socket_(socket)
{
    socket_->setParent(this);
    socket_->setReadBufferSize(websocket::MaxClientFrame);
    connect(socket_, &QTcpSocket::readyRead, this, &WebSocketSession::readFrames);
    connect(socket_, &QTcpSocket::bytesWritten, this, &WebSocketSession::readFrames);
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // What came right behind the handshake.
    readFrames();
}

void WebSocketSession::sendText(const QByteArray& utf8)
{
    sendFrame(websocket::frame(websocket::Text, utf8));
}

void WebSocketSession::sendFrame(const QByteArray& frame)
{
    if (closing_)
        return;
    if (socket_->bytesToWrite() > MaxUnsentToReader) {
        closing_ = true;
        socket_->abort();
        return;
    }
    socket_->write(frame);
}

void WebSocketSession::readFrames()
{
    // A ping waits while anything is unsent, so that pongs do not pile up
    // for a reader that never reads them.
    while (!closing_ && socket_->bytesToWrite() == 0) {
        const websocket::FrameRead read = websocket::readClientFrame(socket_->peek(socket_->bytesAvailable()));
        if (read.outcome == websocket::FrameRead::Outcome::Incomplete)
            return;
        if (read.outcome == websocket::FrameRead::Outcome::Refused) {
            QByteArray code(2, '\0');
            qToBigEndian(read.closeCode, code.data());
            close(code);
            return;
        }
        socket_->skip(read.length);
        if (read.opcode == websocket::Ping)
            socket_->write(websocket::frame(websocket::Pong, read.payload));
        else if (read.opcode == websocket::Close)
            close(read.payload.size() >= 2 ? read.payload.first(2) : QByteArray()); // its code back
    }
}

void WebSocketSession::close(QByteArrayView closePayload)
{
    closing_ = true;
    socket_->write(websocket::frame(websocket::Close, closePayload));
    socket_->disconnectFromHost();
    // A reader that takes nothing more does not hold the socket.
    QTimer::singleShot(IdleTimeoutMs, socket_, &QTcpSocket::abort);
}

} // namespace velmora::board
