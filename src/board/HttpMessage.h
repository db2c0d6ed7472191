#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <utility>

namespace velmora::board {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// A request as the board reads it: the head alone, for the board takes no
// request bodies.
struct HttpRequest {
    QByteArray method;
    QByteArray path; // the target without its query
    bool http11 = true;
    HttpHeaders headers; // names in lower case, in the order received

    // The field's value, a repeated field's values joined by ", ".
    QByteArray header(QByteArrayView name) const;
    bool has(QByteArrayView name) const;
    // Whether the field's comma-separated list holds token, in any case.
    bool listHas(QByteArrayView name, QByteArrayView token) const;
    bool keepsAlive() const;
};

// What reading a request head from the start of the received bytes gave.
struct HeadRead {
    enum class Outcome { Incomplete, Request, Refused };
    Outcome outcome = Outcome::Incomplete;
    HttpRequest request; // Request: the request
    qsizetype length = 0; // Request: the bytes its head took
    int status = 0; // Refused: the status to answer before closing
};

// Reads the head at the start of data. A head longer than maxLength, a
// malformed one, and a request carrying a body (or framed both by
// Content-Length and Transfer-Encoding, the start of request smuggling)
// are refused: the board cannot need them and does not buffer them.
HeadRead readRequestHead(QByteArrayView data, qsizetype maxLength);

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    HttpHeaders headers;
};

// The response on the wire. A HEAD's answer carries the headers a GET's
// would, Content-Length included, and no body.
QByteArray serialize(const HttpResponse& response, bool withBody, bool closing);

} // namespace velmora::board
