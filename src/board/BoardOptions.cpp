/*
 * Turns the board program's command line into BoardOptions, throwing an Error that carries the
 * help text or a message for any option that is missing, malformed or out of range. --db is the
 * one required option; the web options are checked against each other, so a site meet or a board
 * without a screen needs an HTTP port.
 */
#include "board/BoardOptions.h"

#include "core/Error.h"

#include <QCommandLineParser>

namespace velmora::board {

BoardOptions parseBoardOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("电子显示屏：显示当前确认显示的项目，并提供实时成绩网页。"));
    // --help is registered here but answered below by throwing the help text, so the caller shows
    // it the way it shows any error.
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("数据库：SQLite 文件或 postgresql://…"),
                                QStringLiteral("数据库"));
    const QCommandLineOption window(QStringLiteral("window"), QStringLiteral("在窗口中显示（默认全屏）"));
    const QCommandLineOption noScreen(QStringLiteral("no-screen"), QStringLiteral("不显示屏幕，只提供网页"));
    const QCommandLineOption http(QStringLiteral("http"), QStringLiteral("在此端口提供实时成绩网页（0：任一空闲端口）"),
                                  QStringLiteral("端口"));
    const QCommandLineOption bind(QStringLiteral("bind"), QStringLiteral("网页监听的地址（默认 127.0.0.1）"),
                                  QStringLiteral("地址"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption page(QStringLiteral("page-seconds"), QStringLiteral("长名单每页停留的秒数（默认 6）"),
                                  QStringLiteral("秒"), QStringLiteral("6"));
    const QCommandLineOption perAddress(QStringLiteral("per-address"),
                                        QStringLiteral("每个客户地址最多同时保持的网页连接数（默认 %1）")
                                            .arg(MaxConnectionsPerAddress),
                                        QStringLiteral("个"), QString::number(MaxConnectionsPerAddress));
    const QCommandLineOption connections(QStringLiteral("max-connections"),
                                         QStringLiteral("网页连接总数的上限（默认 %1）").arg(MaxConnections),
                                         QStringLiteral("个"), QString::number(MaxConnections));
    const QCommandLineOption meet(QStringLiteral("meet"),
                                  QStringLiteral("在 /site/ 提供此运动会的成绩网站（需要 --http）"),
                                  QStringLiteral("运动会编号"));
    parser.addOptions({db, window, noScreen, http, bind, page, perAddress, connections, meet});
    // A failed parse, such as an unknown option or a missing value, throws the parser's error
    // followed by the help.
    if (!parser.parse(arguments))
        throw Error(parser.errorText() + QLatin1Char('\n') + parser.helpText());
    if (parser.isSet(QStringLiteral("help")))
        throw Error(parser.helpText());
    if (!parser.isSet(db))
        throw Error(QStringLiteral("缺少选项 --db\n") + parser.helpText());

    BoardOptions options;
    options.database = ConnectionTarget::parse(parser.value(db));
    options.window = parser.isSet(window);
    options.screen = !parser.isSet(noScreen);
    if (parser.isSet(http)) {
        bool ok = false;
        // Reading as an unsigned number makes negatives fail; 0 is accepted and means any free
        // port, while 65536 and up are refused.
        const uint port = parser.value(http).toUInt(&ok);
        if (!ok || port > 65535)
            throw Error(QStringLiteral("--http 的端口必须是0到65535之间的整数：%1").arg(parser.value(http)));
        options.httpPort = quint16(port);
    }
    if (!options.bind.setAddress(parser.value(bind)))
        throw Error(QStringLiteral("--bind 的地址无效：%1").arg(parser.value(bind)));
    // ok is reused for each number below; every toInt call sets it again before it is tested.
    bool ok = false;
    // Page seconds, the per-address limit and the total limit must each be at least 1; their
    // defaults pass the same check.
    options.pageSeconds = parser.value(page).toInt(&ok);
    if (!ok || options.pageSeconds < 1)
        throw Error(QStringLiteral("--page-seconds 必须是正整数：%1").arg(parser.value(page)));
    options.connectionsPerAddress = parser.value(perAddress).toInt(&ok);
    if (!ok || options.connectionsPerAddress < 1)
        throw Error(QStringLiteral("--per-address 必须是正整数：%1").arg(parser.value(perAddress)));
    options.connections = parser.value(connections).toInt(&ok);
    if (!ok || options.connections < 1)
        throw Error(QStringLiteral("--max-connections 必须是正整数：%1").arg(parser.value(connections)));
    if (parser.isSet(meet)) {
        options.siteMeet = parser.value(meet).toInt(&ok);
        if (!ok || *options.siteMeet < 1)
            throw Error(QStringLiteral("--meet 必须是运动会的编号：%1").arg(parser.value(meet)));
        if (!options.httpPort)
            throw Error(QStringLiteral("成绩网站需要用 --http 指定网页端口。"));
    }
    // Without a screen the web page is the board's only output, so a port is required.
    if (!options.screen && !options.httpPort)
        throw Error(QStringLiteral("不显示屏幕时必须用 --http 指定网页端口。"));
    return options;
}

} // namespace velmora::board
