#pragma once

#include "core/Error.h"

#include <QString>

#include <functional>

namespace velmora::test {

// The operator message the command was refused with; empty when it ran.
inline QString refusalOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

} // namespace velmora::test
