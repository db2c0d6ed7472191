/*
 * Caps open connections in total and per peer address. incomingConnection counts each accepted
 * socket in open_ and byAddress_, and the socket's destroyed signal runs release to undo both. The
 * counts therefore follow the socket's lifetime, whichever layer ends up owning it.
 */
#include "board/LimitedTcpServer.h"

#include <QTcpSocket>

namespace velmora::board {

LimitedTcpServer::LimitedTcpServer(int perAddress, int total, QObject* parent)
    : QTcpServer(parent), perAddress_(perAddress), total_(total)
{
}

void LimitedTcpServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QHostAddress address = socket->peerAddress();
    // operator[] inserts a zero count for a new address. A refused peer's entry is removed again,
    // so it leaves no trace.
    int& fromAddress = byAddress_[address];
    if (open_ >= total_ || fromAddress >= perAddress_) {
        if (fromAddress == 0)
            byAddress_.remove(address);
        // It is refused before addPendingConnection, so nextPendingConnection never returns it.
        delete socket; // closes it unanswered
        return;
    }
    ++fromAddress;
    ++open_;
    connect(socket, &QObject::destroyed, this, [this, address] { release(address); });
    addPendingConnection(socket);
}

void LimitedTcpServer::release(const QHostAddress& address)
{
    --open_;
    // An address is dropped from the map when its count reaches zero.
    if (--byAddress_[address] == 0)
        byAddress_.remove(address);
}

} // namespace velmora::board
