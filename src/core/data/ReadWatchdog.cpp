/*
 * One background thread sleeps until a Watch arms it with a socket and a deadline, then shuts that
 * socket down if the deadline passes first. Each Watch takes a new serial under the shared mutex,
 * and the thread, the Watch's destructor and fired() compare serials, so an older Watch neither
 * disarms nor reads the outcome of a newer one.
 */
#include "core/data/ReadWatchdog.h"

#include <sys/socket.h>

namespace velmora {

ReadWatchdog::ReadWatchdog(std::chrono::milliseconds bound) : bound_(bound), thread_([this] { run(); }) {}

ReadWatchdog::~ReadWatchdog()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ReadWatchdog::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        const std::uint64_t watched = serial_;
        // True when woken early: stopping, this Watch ended, or a newer Watch took over; false
        // only when the deadline passed with the same serial still armed.
        if (wake_.wait_until(lock, deadline_, [&] { return stopping_ || !armed_ || serial_ != watched; }))
            continue;
        // The read may still return by itself; the next call on the
        // connection then finds it lost and makes a new one.
        ::shutdown(socket_, SHUT_RDWR);
        fired_ = true;
        armed_ = false;
    }
}

ReadWatchdog::Watch::Watch(ReadWatchdog& dog, int socket) : dog_(dog)
{
    {
        const std::lock_guard lock(dog_.mutex_);
        serial_ = ++dog_.serial_;
        dog_.socket_ = socket;
        dog_.deadline_ = std::chrono::steady_clock::now() + dog_.bound_;
        dog_.fired_ = false;
        // A negative socket leaves the thread idle, so such a Watch never fires.
        dog_.armed_ = socket >= 0;
    }
    dog_.wake_.notify_all();
}

ReadWatchdog::Watch::~Watch()
{
    {
        const std::lock_guard lock(dog_.mutex_);
        if (dog_.serial_ == serial_)
            dog_.armed_ = false;
    }
    dog_.wake_.notify_all();
}

bool ReadWatchdog::Watch::fired() const
{
    const std::lock_guard lock(dog_.mutex_);
    return dog_.serial_ == serial_ && dog_.fired_;
}

} // namespace velmora
