#pragma once

// A client of the board's web server that writes requests and WebSocket
// frames byte for byte, for what browsers never send: oversized heads,
// bodies, bad handshakes, unmasked or large frames.
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

namespace velmora::test {

class RawClient {
public:
    // from: the local address to connect from (any loopback address).
    explicit RawClient(const QUrl& board, const QHostAddress& from = QHostAddress::LocalHost)
    {
        socket_.bind(from);
        socket_.connectToHost(board.host(), quint16(board.port()));
        socket_.waitForConnected(5000);
    }

    QTcpSocket& socket() { return socket_; }

    // Writes all of bytes unless the board closes first.
    void send(const QByteArray& bytes)
    {
        socket_.write(bytes);
        while (socket_.bytesToWrite() > 0 && socket_.state() == QAbstractSocket::ConnectedState)
            socket_.waitForBytesWritten(5000);
    }

    // The next n bytes, fewer when the board closes or is silent too long.
    QByteArray read(qsizetype n, int waitMs = 5000)
    {
        const QDeadlineTimer deadline(waitMs);
        while (socket_.bytesAvailable() < n && !deadline.hasExpired() && socket_.waitForReadyRead(int(deadline.remainingTime())))
            ;
        return socket_.read(n);
    }

    // A response's status line and headers.
    QByteArray readHead(int waitMs = 5000)
    {
        const QDeadlineTimer deadline(waitMs);
        while (!socket_.peek(socket_.bytesAvailable()).contains("\r\n\r\n") && !deadline.hasExpired()
               && socket_.waitForReadyRead(int(deadline.remainingTime())))
            ;
        const qsizetype end = socket_.peek(socket_.bytesAvailable()).indexOf("\r\n\r\n");
        return end < 0 ? QByteArray() : socket_.read(end + 4);
    }

    static int status(const QByteArray& head) { return head.mid(9, 3).toInt(); }

    // Sends a request and reads its whole answer; the status, 0 for none.
    int exchange(const QByteArray& request)
    {
        send(request);
        const QByteArray head = readHead();
        static const QRegularExpression length(QStringLiteral("\r\nContent-Length: (\\d+)\r\n"),
                                               QRegularExpression::CaseInsensitiveOption);
        read(length.match(QString::fromLatin1(head)).captured(1).toLongLong());
        return status(head);
    }

    // Whether the board closes the connection within the wait.
    bool closedByBoard(int waitMs = 5000)
    {
        return socket_.state() == QAbstractSocket::UnconnectedState || socket_.waitForDisconnected(waitMs);
    }

    // Opens a WebSocket on /ws; true once the board switched protocols.
    bool openWebSocket()
    {
        send("GET /ws HTTP/1.1\r\nHost: board\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        return status(readHead()) == 101;
    }

    // A frame from the board, whole: short and unmasked.
    QByteArray readFrame()
    {
        QByteArray frame = read(2);
        if (frame.size() < 2)
            return frame;
        qsizetype length = quint8(frame[1]) & 0x7F;
        if (length == 126) {
            const QByteArray extended = read(2);
            frame += extended;
            length = extended.size() < 2 ? 0 : quint8(extended[0]) << 8 | quint8(extended[1]);
        }
        return frame + read(length);
    }

    // A client frame's head: the first byte (FIN and opcode), the payload
    // length and the masking key, none for an unmasked frame.
    static QByteArray frameHead(quint8 first, quint64 length, const QByteArray& mask)
    {
        QByteArray out(1, char(first));
        const int maskBit = mask.isEmpty() ? 0 : 0x80;
        if (length < 126) {
            out += char(maskBit | int(length));
        } else {
            out += char(maskBit | 127);
            for (int i = 7; i >= 0; --i)
                out += char((length >> (8 * i)) & 0xFF);
        }
        return out + mask;
    }

    // A whole client frame, masked with a random key unless masked is false.
    static QByteArray frame(quint8 first, const QByteArray& payload, bool masked = true)
    {
        const quint32 key = QRandomGenerator::global()->generate();
        const QByteArray mask = masked ? QByteArray(reinterpret_cast<const char*>(&key), 4) : QByteArray();
        QByteArray out = frameHead(first, quint64(payload.size()), mask);
        for (qsizetype i = 0; i < payload.size(); ++i)
            out += masked ? char(payload[i] ^ mask[i % 4]) : payload[i];
        return out;
    }

private:
    QTcpSocket socket_;
};

} // namespace velmora::test
