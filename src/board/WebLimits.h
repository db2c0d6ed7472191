#pragma once

#include <QtGlobal>

namespace velmora::board {

// What the board's web server grants one client. Readers only fetch small
// pages and listen, so anything past these is a mistake or an attack, and
// refusing it keeps the board's memory small whatever is sent to it.
inline constexpr int MaxConnectionsPerAddress = 16; // a few browsers behind one address
inline constexpr int MaxConnections = 256;
inline constexpr qsizetype MaxRequestHead = 16 * 1024; // request line and headers; no body is taken
inline constexpr int IdleTimeoutMs = 20000; // for the next request's head, or to close
inline constexpr qsizetype MaxUnsentToReader = 256 * 1024; // pushes a reader leaves unread

} // namespace velmora::board
