#pragma once

// Runs the command-line program from the database tests (VELMORA_CLI_PATH
// is set for them) and keeps what it printed.
#include "support/TestDb.h"

#include <QProcess>
#include <QStringList>

namespace velmora::test {

struct CliRun {
    int code;
    QString out;
    QString err;
};

// velmora-cli with args as they are.
inline CliRun runCliRaw(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_CLI_PATH), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// velmora-cli on the test's database.
inline CliRun cli(const QStringList& args)
{
    return runCliRaw(QStringList{QStringLiteral("--db"), currentDbArgument()} + args);
}

} // namespace velmora::test
