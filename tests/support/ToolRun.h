#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace velmora::test {

// What a command-line tool (pdftotext, pdffonts) writes to its output.
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace velmora::test
