// velmora-board: shows the title confirmed for display, full screen, and
// serves the same as a live page to browsers on the local network.
#include "board/BoardFeed.h"
#include "board/BoardOptions.h"
#include "board/BoardScreen.h"
#include "board/BoardWeb.h"
#include "board/SiteFeed.h"
#include "core/Error.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

using namespace velmora;
using namespace velmora::board;

namespace {

// The page alone needs no display: a server without a screen serves it too.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--no-screen") == 0) {
            // Qt's own event loop rather than GLib's: GLib keeps the sockets
            // it watches in a list, so with a thousand readers each write
            // they wait for costs a walk through all of them.
            if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
                qputenv("QT_NO_GLIB", "1");
            return std::make_unique<QCoreApplication>(argc, argv);
        }
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    app->setApplicationName(QStringLiteral("velmora-board"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    BoardOptions options;
    try {
        options = parseBoardOptions(app->arguments());
    } catch (const Error& e) {
        err << e.message() << Qt::endl;
        return 2;
    }

    BoardFeed feed(options.database);
    std::unique_ptr<SiteFeed> site;
    if (options.siteMeet)
        site = std::make_unique<SiteFeed>(options.database, *options.siteMeet);
    std::unique_ptr<BoardWeb> web;
    if (options.httpPort) {
        web = std::make_unique<BoardWeb>(feed, options.connectionsPerAddress, nullptr, site.get(),
                                         options.connections);
        try {
            const quint16 port = web->listen(options.bind, *options.httpPort);
            // Scripts and tests read the address from this line.
            const QString host = options.bind.protocol() == QAbstractSocket::IPv6Protocol
                ? QLatin1Char('[') + options.bind.toString() + QLatin1Char(']')
                : options.bind.toString();
            out << "网页地址：http://" << host << ':' << port << "/" << Qt::endl;
            if (site)
                out << "成绩网站：http://" << host << ':' << port << "/site/" << Qt::endl;
        } catch (const Error& e) {
            err << e.message() << Qt::endl;
            return 1;
        }
    }
    std::unique_ptr<BoardScreen> screen;
    if (options.screen) {
        screen = std::make_unique<BoardScreen>(feed, options.pageSeconds);
        if (options.window) {
            screen->resize(1024, 640);
            screen->show();
        } else {
            screen->showFullScreen();
        }
    }
    feed.start();
    if (site)
        site->start();
    return app->exec();
}
