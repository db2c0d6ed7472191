#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace velmora::board {

// A reader's WebSocket once its handshake is answered. The board pushes
// text to it; from the reader it takes pings (answered), pongs and the
// close, and closes the connection on anything else. It holds at most one
// control frame of the reader's and MaxUnsentToReader bytes for it, and
// deletes itself once closed.
class WebSocketSession : public QObject {
    Q_OBJECT
public:
    // Takes the socket over.
    explicit WebSocketSession(QTcpSocket* socket, QObject* parent = nullptr);

    // Drops a reader that leaves too much of what it was sent unread: its
    // page connects again.
    void sendText(const QByteArray& utf8);
    // The same for a text frame already made (websocket::frame), so that
    // one change sent to many readers is framed once.
    void sendFrame(const QByteArray& frame);

private:
    void readFrames();
    void close(QByteArrayView closePayload);

    QTcpSocket* socket_;
    bool closing_ = false;
};

} // namespace velmora::board
