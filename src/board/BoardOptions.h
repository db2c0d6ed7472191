#pragma once

#include "board/WebLimits.h"
#include "core/data/ConnectionTarget.h"

#include <QHostAddress>
#include <QStringList>

#include <optional>

namespace velmora::board {

// What the command line asked for.
struct BoardOptions {
    ConnectionTarget database;
    bool screen = true;           // false: the web page alone
    bool window = false;          // a window instead of the full screen
    std::optional<quint16> httpPort; // 0: any free port
    QHostAddress bind = QHostAddress::LocalHost;
    int pageSeconds = 6;
    int connectionsPerAddress = MaxConnectionsPerAddress; // more behind one NAT, or a load test
    int connections = MaxConnections; // all readers together
    std::optional<int> siteMeet; // the meet whose results site is served under /site/
};

// Parses the arguments (program name first); throws velmora::Error with
// the usage on a mistake.
BoardOptions parseBoardOptions(const QStringList& arguments);

} // namespace velmora::board
