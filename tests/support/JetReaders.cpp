/*
 * Finds and runs two Access readers from outside the project: mdbtools' mdb-tables and mdb-export,
 * looked up on PATH, and the node script dump.mjs in the readers folder fixed at build time.
 * hasMdbReader is just whyNoMdbReader returning empty, so the check and the stated reason cannot
 * disagree.
 */
#include "support/JetReaders.h"

#include "support/ToolRun.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace velmora::test {

namespace {
const QString ReadersDir = QStringLiteral(VELMORA_JET_READERS_DIR);
}

bool hasMdbTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mdb-tables")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty();
}

QStringList mdbExport(const QString& path, const QString& table)
{
    const QString out = runTool(QStringLiteral("mdb-export"),
                                {"-H", "-Q", "-d", "\t", "-0", "NULL", "-T", "%Y-%m-%d %H:%M:%S", path, table});
    // Empty lines are dropped, so an empty table gives an empty list rather than one blank row.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString whyNoMdbReader()
{
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return QStringLiteral("node is not installed");
    if (!QDir(ReadersDir + QStringLiteral("/node_modules/mdb-reader")).exists())
        return QStringLiteral("mdb-reader is not installed in tests/jet-readers (scripts/install-deps.sh)");
    return {};
}

bool hasMdbReader()
{
    return whyNoMdbReader().isEmpty();
}

QJsonObject mdbReaderDump(const QString& path, const QString& password)
{
    QProcess node;
    QStringList args{ReadersDir + QStringLiteral("/dump.mjs"), path};
    // The password is passed as a third argument only when it is not empty.
    if (!password.isEmpty())
        args << password;
    node.start(QStringLiteral("node"), args);
    // A timeout after 60 s or a non-zero exit aborts the whole test process through qFatal, with
    // the reader's stderr in the message; nothing is returned.
    if (!node.waitForFinished(60000) || node.exitCode() != 0)
        qFatal("mdb-reader refused %s: %s", qPrintable(path), node.readAllStandardError().constData());
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

} // namespace velmora::test
