/*
 * Parses HTTP/1.x request heads and writes responses. readRequestHead skips leading blank lines,
 * finds the end of the head, checks the request line, then each field line, then the Host count
 * and the body framing. It returns Incomplete, a Request with the bytes it used, or Refused with a
 * status. HttpRequest's lookups search the lower-case field list built there. serialize writes the
 * status line with reason()'s phrase, the fields and, optionally, the body.
 */
#include "board/HttpMessage.h"

#include <algorithm>

namespace velmora::board {

namespace {

// Letters, digits and the listed punctuation. An empty string is not a token.
bool isToken(QByteArrayView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
    });
}

// Field values: visible text, spaces and tabs; no control characters.
bool isFieldText(QByteArrayView s)
{
    return std::none_of(s.begin(), s.end(), [](char c) { return (uchar(c) < 0x20 && c != '\t') || c == 0x7f; });
}

bool isTarget(QByteArrayView s)
{
    // Only origin-form targets starting with '/' pass, with no spaces or control bytes; "*" and
    // absolute URLs are refused.
    return s.startsWith('/') && std::none_of(s.begin(), s.end(), [](char c) { return uchar(c) <= 0x20 || c == 0x7f; });
}

HeadRead refused(int status)
{
    HeadRead r;
    r.outcome = HeadRead::Outcome::Refused;
    r.status = status;
    return r;
}

// Content-Length may come repeated or as a list, but only with one value
// (RFC 9112, 6.3); -1 for anything else.
int contentLengthKind(const QByteArray& field)
{
    // Returns 0 for a zero length, 1 for a positive one and -1 otherwise. "5, 5" gives 1, "000"
    // gives 0, and "5, 6", "0,00" or "" give -1.
    const QList<QByteArray> values = field.split(',');
    const QByteArray first = values.first().trimmed();
    for (const QByteArray& v : values)
        if (v.trimmed() != first || first.isEmpty()
            || !std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
    return first.count('0') == first.size() ? 0 : 1;
}

// The request's framing: whether it has a body, which the board never takes.
int framingRefusal(const HttpRequest& request)
{
    const bool transferEncoding = request.has("transfer-encoding");
    if (request.has("content-length")) {
        // Both framings at once answers 400.
        if (transferEncoding)
            return 400;
        const int length = contentLengthKind(request.header("content-length"));
        if (length != 0)
            return length < 0 ? 400 : 413;
    }
    // Transfer-Encoding alone means a body, so 413.
    return transferEncoding ? 413 : 0;
}

const char* reason(int status)
{
    switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 426: return "Upgrade Required";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    // An unlisted status gets an empty reason, and its status line ends right after the space.
    default: return "";
    }
}

} // namespace

QByteArray HttpRequest::header(QByteArrayView name) const
{
    QByteArray value;
    bool found = false;
    // Two fields "a" and "b" give "a, b". An absent field gives an empty value.
    for (const auto& [n, v] : headers)
        if (n == name) {
            if (found)
                value += ", ";
            value += v;
            found = true;
        }
    return value;
}

bool HttpRequest::has(QByteArrayView name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
}

bool HttpRequest::listHas(QByteArrayView name, QByteArrayView token) const
{
    const QList<QByteArray> items = header(name).split(',');
    return std::any_of(items.begin(), items.end(), [&](const QByteArray& item) {
        // Items are trimmed and compared without case, so "Keep-Alive, Close" holds "close".
        return QByteArrayView(item).trimmed().compare(token, Qt::CaseInsensitive) == 0;
    });
}

bool HttpRequest::keepsAlive() const
{
    // An HTTP/1.0 request is never kept alive, whatever its Connection field says.
    return http11 && !listHas("connection", "close");
}

HeadRead readRequestHead(QByteArrayView data, qsizetype maxLength)
{
    // Empty lines before a request are to be ignored (RFC 9112, 2.2).
    qsizetype start = 0;
    // "\r\n\r\nGET …" starts at 4.
    while (data.sliced(start).startsWith("\r\n"))
        start += 2;
    const qsizetype end = data.indexOf("\r\n\r\n", start);
    // Before the end is found, data reaching maxLength is refused. After it is found, the head
    // with its blank line (end+4) must fit. With a limit of 8192, an end at 8190 gives 8194, so
    // 431.
    if (end < 0 ? data.size() >= maxLength : end + 4 > maxLength)
        return refused(431);
    // A default HeadRead is Incomplete.
    if (end < 0)
        return {};

    const QByteArrayView head = data.sliced(start, end - start);
    qsizetype lineEnd = head.indexOf("\r\n");
    const QByteArrayView requestLine = lineEnd < 0 ? head : head.first(lineEnd);
    const qsizetype space = requestLine.indexOf(' ');
    const qsizetype lastSpace = requestLine.lastIndexOf(' ');
    // The request line needs two distinct spaces, not at its start. "GET /" and " GET / HTTP/1.1"
    // give 400.
    if (space <= 0 || lastSpace == space)
        return refused(400);
    HeadRead read;
    HttpRequest& request = read.request;
    // Any extra spaces land in the target, which isTarget then refuses.
    const QByteArrayView target = requestLine.sliced(space + 1, lastSpace - space - 1);
    const QByteArrayView version = requestLine.sliced(lastSpace + 1);
    if (!isToken(requestLine.first(space)) || !isTarget(target))
        return refused(400);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refused(version.startsWith("HTTP/") ? 505 : 400);
    request.method = requestLine.first(space).toByteArray();
    // The query is dropped: "/api/display?x=1" becomes "/api/display".
    request.path = target.first(target.contains('?') ? target.indexOf('?') : target.size()).toByteArray();
    request.http11 = version == "HTTP/1.1";

    while (lineEnd >= 0) {
        const qsizetype next = head.indexOf("\r\n", lineEnd + 2);
        // Each field line runs to the next CRLF, and the last one runs to the end of the head.
        const QByteArrayView line = head.sliced(lineEnd + 2, (next < 0 ? head.size() : next) - lineEnd - 2);
        lineEnd = next;
        // No space before the colon, and no folded lines (RFC 9112, 5).
        const qsizetype colon = line.indexOf(':');
        // Without a colon, colon is -1 and the whole line is sliced. The colon <= 0 test below
        // then refuses it. A folded line starts with a space, which fails the token test.
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (colon <= 0 || !isToken(line.first(colon)) || !isFieldText(value))
            return refused(400);
        // Names are lowered so that lookups can compare them exactly.
        request.headers.append({line.first(colon).toByteArray().toLower(), value.toByteArray()});
    }
    const auto hosts = std::count_if(request.headers.begin(), request.headers.end(),
                                     [](const auto& h) { return h.first == "host"; });
    // HTTP/1.1 needs exactly one Host field. HTTP/1.0 is not checked.
    if (request.http11 && hosts != 1)
        return refused(400);
    if (const int status = framingRefusal(request))
        return refused(status);
    read.outcome = HeadRead::Outcome::Request;
    // Counted from the start of data, so it also covers the skipped blank lines that skip() must
    // remove.
    read.length = end + 4;
    return read;
}

QByteArray serialize(const HttpResponse& response, bool withBody, bool closing)
{
    // Always answers as HTTP/1.1, even to a 1.0 request.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // A switch of protocols has no content, nor a length.
    const bool switching = response.status == 101;
    // The length is written even when the body is left out, so a HEAD answer matches a GET's.
    if (!switching)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    if (closing)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (withBody && !switching)
        out += response.body;
    return out;
}

} // namespace velmora::board
