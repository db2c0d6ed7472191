#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

// How bytes read as UTF-8: where the first sequence that is not UTF-8
// starts (an overlong form, a surrogate, a stray or cut-off byte, a code
// past U+10FFFF; -1 when there is none), how many bytes start no UTF-8
// sequence, and how many characters of two or more bytes are well-formed.
struct Utf8Scan {
    qsizetype firstInvalid = -1;
    qsizetype invalid = 0;
    qsizetype multiByte = 0;
};
Utf8Scan scanUtf8(const QByteArray& bytes);

// The bytes read as GBK (what a spreadsheet on Chinese Windows saves as
// text), or nothing when any sequence is not GBK.
std::optional<QString> wholeGbk(const QByteArray& bytes);

} // namespace velmora
