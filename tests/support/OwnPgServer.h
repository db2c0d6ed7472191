#pragma once

#include "core/data/ConnectionTarget.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace velmora::test {

// A PostgreSQL server of the test's own, in a temporary folder and reached
// through a socket there, so a test may restart or stop it without
// disturbing other tests. Where the server programs are absent, or the
// server cannot start, it is unavailable and says why.
class OwnPgServer {
public:
    OwnPgServer();
    ~OwnPgServer();
    OwnPgServer(const OwnPgServer&) = delete;
    OwnPgServer& operator=(const OwnPgServer&) = delete;

    bool available() const { return why_.isEmpty(); }
    QString whyUnavailable() const { return why_; }
    // Its "postgres" database as the program's own user.
    ConnectionTarget target() const;

    // The way an administrator does it: the server ends every session.
    void restart();
    void stop();
    void start();
    // Stops every process of the server where it stands (SIGSTOP) and lets
    // it go on: a server that accepts but never answers.
    void freeze();
    void thaw();

private:
    bool pgCtl(const QStringList& args);
    QList<pid_t> processes() const;

    QTemporaryDir folder_;
    QString bin_;
    QString why_;
};

} // namespace velmora::test
