// velmora-print: the print commands of velmora-cli, which hands them here.
// Printing measures and draws text, which takes a QGuiApplication; it needs
// no display, so it runs on the offscreen platform.
#include "cli/CommandLine.h"
#include "cli/print/PrintCommands.h"

#include <QGuiApplication>

#include <cstdio>

using namespace velmora::cli;

namespace {

const std::vector<Command>& printingCommands()
{
    static const std::vector<Command> all = [] {
        std::vector<Command> list = printCommands();
        for (Command& c : certificateCommands())
            list.push_back(std::move(c));
        return list;
    }();
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    // Read before the application starts: QGuiApplication takes options it
    // knows itself (such as --session) out of the command line.
    QStringList tokens;
    for (int i = 1; i < argc; ++i)
        tokens << QString::fromLocal8Bit(argv[i]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(tokens, printingCommands(), out, err);
}
