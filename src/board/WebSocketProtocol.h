#pragma once

#include "board/HttpMessage.h"

#include <QByteArray>

namespace velmora::board::websocket {

// The answer to a request for /ws (RFC 6455, 4.2): 101 with the accept
// key; 426 naming version 13 when the request is no WebSocket handshake
// or asks for another version; 400 when the handshake is malformed.
HttpResponse handshake(const HttpRequest& request);

enum Opcode : quint8 { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

// A whole frame from the server: final, unmasked.
QByteArray frame(Opcode opcode, QByteArrayView payload);

// The largest frame a reader may send: a control frame.
inline constexpr qsizetype MaxClientFrame = 2 + 4 + 125;

// What reading a reader's frame from the start of the received bytes gave.
struct FrameRead {
    enum class Outcome { Incomplete, Frame, Refused };
    Outcome outcome = Outcome::Incomplete;
    Opcode opcode = Close; // Frame: ping, pong or close
    QByteArray payload; // Frame: unmasked
    qsizetype length = 0; // Frame: the bytes it took
    quint16 closeCode = 0; // Refused: why, for the closing frame
};

// Reads a frame from a reader, who sends the board nothing but pings, pongs
// and the close: a data frame is refused from its first two bytes, whatever
// length it announces, as is an unmasked frame (RFC 6455, 5.1) and one
// that breaks the rules for control frames.
FrameRead readClientFrame(QByteArrayView data);

} // namespace velmora::board::websocket
