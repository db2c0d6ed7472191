#pragma once

#include <QString>

namespace velmora {

// The connection file "Velmora.mq": "DSN=", "UserName=", "PassWord=" lines.
// The password line is always written empty: passwords never go into it.
struct ConnectionFile {
    QString dsn;      // trimmed
    QString userName; // as written
    QString password; // as written (only a hand-edited file can hold one)

    static QString defaultPath();
    // Looks the three names up; other lines are ignored, a missing name gives
    // an empty value. A missing or unreadable file is an Error.
    static ConnectionFile read(const QString& path);
    static void write(const QString& path, const QString& dsn, const QString& userName);
};

} // namespace velmora
