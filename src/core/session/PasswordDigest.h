#pragma once

#include <QString>

namespace velmora {

// The stored form of a password: characters 9 to 24 of the lower-case hex
// MD5 digest of its UTF-8 bytes.
QString passwordDigest(const QString& password);

} // namespace velmora
