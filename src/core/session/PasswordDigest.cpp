/*
 * Hashes the UTF-8 text with MD5 and keeps sixteen of its hex characters.
 */
#include "core/session/PasswordDigest.h"

#include <QCryptographicHash>

namespace velmora {

QString passwordDigest(const QString& password)
{
    const QByteArray hex =
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(hex.mid(8, 16));
}

} // namespace velmora
