/*
 * Serves the board's side of the WebSocket wire format without keeping any state: handshake checks
 * an HTTP request and builds the 101 answer, frame wraps an outgoing payload in one final frame,
 * and readClientFrame parses one masked control frame from the front of the bytes received so far.
 * The caller passes its whole receive buffer, drops read.length bytes after a Frame, waits for
 * more after Incomplete, and closes with closeCode after Refused.
 */
#include "board/WebSocketProtocol.h"

#include <QCryptographicHash>

namespace velmora::board::websocket {

namespace {

HttpResponse upgradeRequired()
{
    return {426, {}, {}, {{"Upgrade", "websocket"}, {"Sec-WebSocket-Version", "13"}}};
}

// The key must decode as strict base64 to exactly 16 bytes, as a 24-character key ending in "=="
// does; anything looser makes the handshake a 400.
bool isKey(const QByteArray& key)
{
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && decoded.decoded.size() == 16;
}

FrameRead refused(quint16 closeCode)
{
    FrameRead r;
    r.outcome = FrameRead::Outcome::Refused;
    r.closeCode = closeCode;
    return r;
}

constexpr quint16 ProtocolError = 1002;
constexpr quint16 UnacceptableData = 1003;

} // namespace

HttpResponse handshake(const HttpRequest& request)
{
    // A request without the upgrade token is no handshake at all, so it gets 426 before any other
    // field is checked.
    if (!request.listHas("upgrade", "websocket"))
        return upgradeRequired();
    if (request.method != "GET" || !request.http11 || !request.listHas("connection", "upgrade")
        || !isKey(request.header("sec-websocket-key")))
        return {400};
    if (request.header("sec-websocket-version") != "13")
        return upgradeRequired();
    // The accept value is the base64 of the SHA-1 of the key exactly as sent, followed by the
    // fixed GUID that RFC 6455 appends.
    const QByteArray accept = QCryptographicHash::hash(request.header("sec-websocket-key")
                                                           + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                       QCryptographicHash::Sha1)
                                  .toBase64();
    return {101, {}, {}, {{"Upgrade", "websocket"}, {"Connection", "Upgrade"}, {"Sec-WebSocket-Accept", accept}}};
}

QByteArray frame(Opcode opcode, QByteArrayView payload)
{
    QByteArray out;
    out.reserve(payload.size() + 10);
    out += char(0x80 | opcode);
    const auto length = quint64(payload.size());
    // Lengths up to 125 fit the second byte; 300 becomes 126 then 0x01 0x2C, and 70000 becomes 127
    // then eight big-endian bytes.
    if (length < 126) {
        out += char(length);
    } else {
        const int bytes = length <= 0xFFFF ? 2 : 8;
        out += char(bytes == 2 ? 126 : 127);
        for (int i = bytes - 1; i >= 0; --i)
            out += char((length >> (8 * i)) & 0xFF);
    }
    out += payload;
    return out;
}

FrameRead readClientFrame(QByteArrayView data)
{
    // Fewer than two bytes is the default result, Incomplete.
    if (data.size() < 2)
        return {};
    const auto first = quint8(data[0]);
    const auto second = quint8(data[1]);
    const auto opcode = Opcode(first & 0x0F);
    const qsizetype length = second & 0x7F;
    // No extension was agreed, so the reserved bits stay clear.
    if (!(second & 0x80) || (first & 0x70))
        return refused(ProtocolError);
    if (opcode == Continuation || opcode == Text || opcode == Binary)
        return refused(UnacceptableData);
    // Control frames are final and short; 126 and 127 announce longer ones.
    if ((opcode != Close && opcode != Ping && opcode != Pong) || !(first & 0x80) || length > 125)
        return refused(ProtocolError);
    // Control frames carry no extended length, so two header bytes, four mask bytes and the
    // payload are the whole frame: a 5-byte ping needs 11 bytes.
    if (data.size() < 2 + 4 + length)
        return {};
    FrameRead read;
    read.outcome = FrameRead::Outcome::Frame;
    read.opcode = opcode;
    read.length = 2 + 4 + length;
    const QByteArrayView mask = data.sliced(2, 4);
    read.payload = data.sliced(6, length).toByteArray();
    // Each payload byte is XORed with mask byte i % 4.
    for (qsizetype i = 0; i < length; ++i)
        read.payload[i] = char(read.payload[i] ^ mask[i % 4]);
    return read;
}

} // namespace velmora::board::websocket
