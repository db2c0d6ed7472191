#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace velmora {

// Bounds how long a read may wait on the server. A server that accepted
// the statement and then hangs keeps the connection open (its kernel still
// acknowledges, so keepalives never fire) and libpq would wait for ever;
// past the bound, this shuts the connection's socket down from a thread of
// its own, and the waiting call returns with the connection lost.
class ReadWatchdog {
public:
    explicit ReadWatchdog(std::chrono::milliseconds bound);
    ~ReadWatchdog();
    ReadWatchdog(const ReadWatchdog&) = delete;
    ReadWatchdog& operator=(const ReadWatchdog&) = delete;

    std::chrono::milliseconds bound() const { return bound_; }

    // One read being watched, from its construction to its end.
    class Watch {
    public:
        Watch(ReadWatchdog& dog, int socket);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        // Whether the bound passed and the socket was shut down.
        bool fired() const;

    private:
        ReadWatchdog& dog_;
        std::uint64_t serial_;
    };

private:
    void run();

    const std::chrono::milliseconds bound_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::uint64_t serial_ = 0; // of the read watched now, or of the last
    bool armed_ = false;
    bool fired_ = false;
    int socket_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

} // namespace velmora
