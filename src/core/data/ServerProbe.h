#pragma once

#include "core/data/ConnectionTarget.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora {

// Asks a database server, on a thread of its own every few seconds, whether
// it answers a new connection (libpq's ping: no login, no statement). A
// window reads the latest answer without ever waiting on the network, so a
// server that went away or hangs shows as such on an idle workstation too,
// and a lost connection is made again only once the server answers.
class ServerProbe {
public:
    enum class State { Unknown, Answering, NotAnswering };

    // Starts asking at once; the target must be a server.
    explicit ServerProbe(const ConnectionTarget& target);
    ~ServerProbe();
    ServerProbe(const ServerProbe&) = delete;
    ServerProbe& operator=(const ServerProbe&) = delete;

    State state() const { return state_.load(); }

private:
    void run();

    ConnectionTarget target_;
    std::atomic<State> state_{State::Unknown};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace velmora
