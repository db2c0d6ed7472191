// velmora-cli: the core commands of the program from a shell.
#include "cli/CommandLine.h"
#include "cli/Commands.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace velmora::cli;

namespace {

const QString kPrintingProgram = QStringLiteral("velmora-print");

// Printing lays out pages through Qt Gui, which brings some fifty shared
// libraries with it; the print commands live in velmora-print beside this
// program, so that every other command starts without loading them. The
// command line, input, output and exit status pass through unchanged.
int handToPrinting(const QStringList& tokens, QTextStream& err)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = QStandardPaths::findExecutable(kPrintingProgram, {dir});
    if (program.isEmpty()) {
        err << QStringLiteral("找不到打印程序 %1（应在 %2）。\n").arg(kPrintingProgram, dir);
        return 1;
    }
    QProcess printing;
    printing.setProcessChannelMode(QProcess::ForwardedChannels);
    printing.setInputChannelMode(QProcess::ForwardedInputChannel);
    printing.start(program, tokens);
    if (!printing.waitForFinished(-1) || printing.exitStatus() != QProcess::NormalExit) {
        err << QStringLiteral("打印程序 %1 未能完成：%2\n").arg(program, printing.errorString());
        return 1;
    }
    return printing.exitCode();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList tokens;
    for (int i = 1; i < argc; ++i)
        tokens << QString::fromLocal8Bit(argv[i]);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    QTextStream err(stderr);
    if (commandWords(tokens).words.value(0) == QLatin1String("print"))
        return handToPrinting(tokens, err);
    QTextStream out(stdout);
    return runCommandLine(tokens, commands(), out, err,
                          QStringLiteral("print <文档> … --pdf FILE（打印为 PDF；velmora-cli print 列出各项打印命令）"));
}
