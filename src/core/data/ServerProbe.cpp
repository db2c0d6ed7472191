#include "core/data/ServerProbe.h"

#include "core/Error.h"
#include "core/data/LibPq.h"

#include <chrono>

namespace velmora {

namespace {

// Between two asks, and how long one ask may wait for the server.
constexpr std::chrono::seconds kInterval{3};
constexpr char kAnswerWait[] = "2";

ServerProbe::State ask(const ConnectionTarget& target)
{
    const QByteArray host = target.host.toUtf8();
    const QByteArray port = QByteArray::number(target.port);
    const QByteArray database = target.database.toUtf8();
    const QByteArray user = target.user.toUtf8();
    const char* const keys[] = {"host", "port", "dbname", "user", "connect_timeout", nullptr};
    const char* const values[] = {host.constData(), port.constData(), database.constData(),
                                  user.isEmpty() ? nullptr : user.constData(), kAnswerWait, nullptr};
    try {
        // A login the server would refuse still counts as an answer; a
        // server starting or shutting down (PQPING_REJECT) does not.
        return libPq().pingParams(keys, values, 0) == PQPING_OK ? ServerProbe::State::Answering
                                                                  : ServerProbe::State::NotAnswering;
    } catch (const Error&) {
        return ServerProbe::State::Unknown; // no client library: nothing to tell
    }
}

} // namespace

ServerProbe::ServerProbe(const ConnectionTarget& target) : target_(target), thread_([this] { run(); })
{
}

ServerProbe::~ServerProbe()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ServerProbe::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        state_.store(ask(target_));
        lock.lock();
        wake_.wait_for(lock, kInterval, [this] { return stopping_; });
    }
}

} // namespace velmora
