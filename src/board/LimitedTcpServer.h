#pragma once

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

namespace velmora::board {

// A TCP server that closes a connection at once when its address already
// holds perAddress of them, or the server holds total. A connection counts
// until its socket is destroyed, whoever owns it by then.
class LimitedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    LimitedTcpServer(int perAddress, int total, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void release(const QHostAddress& address);

    const int perAddress_;
    const int total_;
    int open_ = 0;
    QHash<QHostAddress, int> byAddress_;
};

} // namespace velmora::board
