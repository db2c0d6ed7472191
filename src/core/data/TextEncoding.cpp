/*
 * Checks bytes as UTF-8 or as GBK. scanUtf8 walks the bytes with sequenceLength, counting
 * multi-byte sequences and invalid bytes and noting the first invalid offset. wholeGbk decodes
 * everything with Qt's GBK decoder and yields text only when no byte was rejected.
 */
#include "core/data/TextEncoding.h"

#include <QStringDecoder>

namespace velmora {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence at `at` when it is well-formed UTF-8, else 0.
// The second byte's range rules out overlong forms, surrogates and codes
// past U+10FFFF.
qsizetype sequenceLength(const QByteArray& bytes, qsizetype at)
{
    // Reads past the end give 0, which is no continuation byte, so a sequence cut off by the end
    // counts as invalid.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    unsigned char low = 0x80, high = 0xBF;
    qsizetype length = 0;
    // E0 80 80 is an overlong form and fails, since E0 needs a second byte from A0; ED A0 80 would
    // be a surrogate and fails above 9F; C0, C1 and F5 upward never lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    const unsigned char second = byte(at + 1);
    if (second < low || second > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(byte(at + i)))
            return 0;
    return length;
}

} // namespace

Utf8Scan scanUtf8(const QByteArray& bytes)
{
    Utf8Scan scan;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        // An invalid byte is counted and skipped alone, so scanning resumes at the very next byte.
        if (length == 0) {
            if (scan.firstInvalid < 0)
                scan.firstInvalid = at;
            ++scan.invalid;
            ++at;
            continue;
        }
        if (length > 1)
            ++scan.multiByte;
        at += length;
    }
    return scan;
}

std::optional<QString> wholeGbk(const QByteArray& bytes)
{
    // The decoder is invalid where Qt has no GBK support, which gives nullopt just as a decode
    // error does.
    QStringDecoder gbk("GBK");
    if (!gbk.isValid())
        return std::nullopt;
    QString text = gbk.decode(bytes);
    if (gbk.hasError())
        return std::nullopt;
    return text;
}

} // namespace velmora
