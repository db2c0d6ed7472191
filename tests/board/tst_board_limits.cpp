// The board's web server against clients sending what no reader needs:
// floods, oversized or body-carrying requests, bad handshakes, data and
// unmasked frames, more connections than their share. The board refuses
// them without buffering, stays small, and its readers keep their updates.
#include "BoardFixture.h"
#include "BoardProcess.h"
#include "RawClient.h"
#include "board/WebLimits.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora;
using test::RawClient;

namespace {

// A figure of /proc/PID/status in kB ("VmRSS", "VmHWM"), -1 when unknown.
qint64 memoryKb(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

QByteArray get(const QByteArray& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: board\r\n\r\n";
}

} // namespace

class TestBoardLimits : public QObject {
    Q_OBJECT
private slots:
    // Eight clients each send several MB of a frame announcing 256 MB: the
    // board closes them unread, its memory does not grow with what they
    // send, and a reader connected all along gets the next confirmation.
    void floodingClientsLeaveTheBoardSmall()
    {
        test::PublishedLongJump f;
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        if (memoryKb(board.pid(), "VmHWM") < 0)
            QSKIP("the board's memory is read from /proc");
        QWebSocket reader;
        QList<QJsonObject> received;
        connect(&reader, &QWebSocket::textMessageReceived, this,
                [&](const QString& text) { received << QJsonDocument::fromJson(text.toUtf8()).object(); });
        reader.open(QUrl(board.url(QStringLiteral("ws")).replace(QStringLiteral("http://"), QStringLiteral("ws://"))));
        QTRY_COMPARE(received.size(), 1);

        const qint64 peakBefore = memoryKb(board.pid(), "VmHWM");
        constexpr qsizetype eachSends = 8 << 20;
        std::vector<std::unique_ptr<RawClient>> flooders;
        for (int i = 0; i < 8; ++i) {
            flooders.push_back(std::make_unique<RawClient>(QUrl(board.url())));
            QVERIFY(flooders.back()->openWebSocket());
            // A zero masking key: the payload goes as it is.
            flooders.back()->send(RawClient::frameHead(0x82, quint64(256) << 20, QByteArray(4, '\0'))
                                  + QByteArray(eachSends, 'x'));
        }
        const qint64 grownKb = memoryKb(board.pid(), "VmHWM") - peakBefore;
        QVERIFY2(grownKb < 16 * 1024, qPrintable(QStringLiteral("the board grew by %1 kB").arg(grownKb)));
        for (const auto& flooder : flooders)
            QVERIFY(flooder->closedByBoard());

        test::confirmFromAnotherProcess(2);
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received[1].value(QStringLiteral("id")).toInt(), 2);
    }

    // After a valid handshake the board answers a ping and takes nothing
    // else: a data frame of any size and a frame breaking the rules close
    // the WebSocket with a reason.
    void takesNothingFromReaders_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closes");
        const QByteArray unacceptable("\x88\x02\x03\xeb", 4); // close, 1003
        const QByteArray protocolError("\x88\x02\x03\xea", 4); // close, 1002
        QTest::newRow("ping") << RawClient::frame(0x89, "still there?") << QByteArray("\x8a\x0cstill there?") << false;
        QTest::newRow("close") << RawClient::frame(0x88, QByteArray("\x03\xe8", 2))
                               << QByteArray("\x88\x02\x03\xe8", 4) << true;
        QTest::newRow("small text message") << RawClient::frame(0x81, "hello") << unacceptable << true;
        QTest::newRow("start of a fragmented message") << RawClient::frame(0x01, "hel") << unacceptable << true;
        QTest::newRow("binary frame announcing 256 MB")
            << RawClient::frameHead(0x82, quint64(256) << 20, QByteArray(4, '\0')) + QByteArray(100, 'x')
            << unacceptable << true;
        QTest::newRow("unmasked ping") << RawClient::frame(0x89, "x", false) << protocolError << true;
        QTest::newRow("ping over 125 bytes") << RawClient::frame(0x89, QByteArray(126, 'p')) << protocolError << true;
        QTest::newRow("fragmented ping") << RawClient::frame(0x09, "x") << protocolError << true;
        QTest::newRow("reserved bit") << RawClient::frame(0xc9, "x") << protocolError << true;
    }

    void takesNothingFromReaders()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, answer);
        QFETCH(bool, closes);
        const auto db = test::freshDb();
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        RawClient client{QUrl(board.url())};
        QVERIFY(client.openWebSocket());
        QCOMPARE(client.readFrame().at(0), '\x81'); // what the board shows

        client.send(frame);
        QCOMPARE(client.readFrame(), answer);
        if (closes) {
            QVERIFY(client.closedByBoard());
        } else {
            client.send(frame);
            QCOMPARE(client.readFrame(), answer);
        }
    }

    // The board takes request heads up to its limit and no bodies; what it
    // refuses is answered and the connection closed, unread.
    void boundsRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closes");
        const QByteArray start("GET /api/display HTTP/1.1\r\nHost: board\r\n");
        QTest::newRow("plain GET") << start + "\r\n" << 200 << false;
        QTest::newRow("empty body announced") << start + "Content-Length: 0\r\n\r\n" << 200 << false;
        QTest::newRow("POST") << QByteArray("POST /api/display HTTP/1.1\r\nHost: board\r\nContent-Length: 0\r\n\r\n")
                              << 405 << false;
        QTest::newRow("head past the limit")
            << start + "X-Filler: " + QByteArray(board::MaxRequestHead, 'f') + "\r\n\r\n" << 431 << true;
        QTest::newRow("head without end") << start + QByteArray("X-Filler: f\r\n").repeated(board::MaxRequestHead / 12)
                                          << 431 << true;
        QTest::newRow("body of 256 MB announced")
            << start + "Content-Length: 268435456\r\n\r\n" + QByteArray(64 * 1024, 'b') << 413 << true;
        QTest::newRow("chunked body") << start + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n" << 413
                                      << true;
        QTest::newRow("Content-Length and Transfer-Encoding")
            << start + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" << 400 << true;
        QTest::newRow("two Content-Lengths") << start + "Content-Length: 0\r\nContent-Length: 5\r\n\r\n" << 400 << true;
        QTest::newRow("no Host") << QByteArray("GET /api/display HTTP/1.1\r\n\r\n") << 400 << true;
        QTest::newRow("space before a colon") << start + "X-Filler : f\r\n\r\n" << 400 << true;
        QTest::newRow("folded header") << start + "X-Filler: f\r\n g\r\n\r\n" << 400 << true;
        QTest::newRow("HTTP/2.0") << QByteArray("GET /api/display HTTP/2.0\r\nHost: board\r\n\r\n") << 505 << true;
    }

    void boundsRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(bool, closes);
        const auto db = test::freshDb();
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        RawClient client{QUrl(board.url())};
        QCOMPARE(client.exchange(request), status);
        if (closes)
            QVERIFY(client.closedByBoard());
        else
            QCOMPARE(client.exchange(get("/api/display")), 200);
    }

    // HEAD has GET's status and headers, Content-Length included, and no
    // body: the next answer on the connection follows the head at once.
    void answersHeadLikeGet_data()
    {
        QTest::addColumn<QByteArray>("path");
        for (const char* path : {"/", "/board.js", "/api/display", "/titles", "/ws", "/nothing"})
            QTest::newRow(path) << QByteArray(path);
    }

    void answersHeadLikeGet()
    {
        QFETCH(QByteArray, path);
        test::PublishedLongJump f;
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        RawClient getting{QUrl(board.url())};
        getting.send(get(path));
        const QByteArray getHead = getting.readHead();
        RawClient heading{QUrl(board.url())};
        heading.send("HEAD " + path + " HTTP/1.1\r\nHost: board\r\n\r\n");
        QCOMPARE(heading.readHead(), getHead);
        heading.send(get("/api/display"));
        QCOMPARE(RawClient::status(heading.readHead()), 200);
    }

    // A WebSocket handshake needs a key of 16 bytes and version 13 (RFC
    // 6455, 4.2); the board says which version it speaks.
    void refusesBadHandshakes_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answerHas");
        const QByteArray upgrade("Upgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n");
        const QByteArray key("Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
        const QByteArray version("Sec-WebSocket-Version: 13\r\n");
        // The accept key of RFC 6455's own example.
        QTest::newRow("valid") << upgrade + key + version << 101
                               << QByteArray("\r\nSec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n");
        QTest::newRow("no key") << upgrade + version << 400 << QByteArray();
        QTest::newRow("key of 8 bytes") << upgrade + "Sec-WebSocket-Key: AAAAAAAAAAA=\r\n" + version << 400
                                        << QByteArray();
        QTest::newRow("no Connection: Upgrade") << "Upgrade: websocket\r\n" + key + version << 400 << QByteArray();
        QTest::newRow("version 8") << upgrade + key + "Sec-WebSocket-Version: 8\r\n" << 426
                                   << QByteArray("\r\nSec-WebSocket-Version: 13\r\n");
        QTest::newRow("no version") << upgrade + key << 426 << QByteArray("\r\nSec-WebSocket-Version: 13\r\n");
        QTest::newRow("no upgrade") << QByteArray() << 426 << QByteArray("\r\nUpgrade: websocket\r\n");
    }

    void refusesBadHandshakes()
    {
        QFETCH(QByteArray, fields);
        QFETCH(int, status);
        QFETCH(QByteArray, answerHas);
        const auto db = test::freshDb();
        test::BoardProcess board;
        QVERIFY2(board.started(), qPrintable(board.errors()));
        RawClient client{QUrl(board.url())};
        client.send("GET /ws HTTP/1.1\r\nHost: board\r\n" + fields + "\r\n");
        const QByteArray head = client.readHead();
        QCOMPARE(RawClient::status(head), status);
        QVERIFY2(head.contains(answerHas), head.constData());
    }

    // Each address holds its share of connections and the board its total;
    // one more is closed unanswered, and a place given up is taken again.
    void capsConnectionsPerAddressAndInTotal_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("perAddress");
        QTest::newRow("as it starts") << QStringList{QStringLiteral("--no-screen")} << board::MaxConnectionsPerAddress;
        QTest::newRow("--per-address 40") << QStringList{QStringLiteral("--no-screen"), QStringLiteral("--per-address"),
                                                         QStringLiteral("40")}
                                          << 40;
    }

    void capsConnectionsPerAddressAndInTotal()
    {
        QFETCH(QStringList, options);
        QFETCH(int, perAddress);
        const auto db = test::freshDb();
        test::BoardProcess board(options);
        QVERIFY2(board.started(), qPrintable(board.errors()));
        const auto connectFrom = [&](int address) {
            return std::make_unique<RawClient>(QUrl(board.url()), QHostAddress(QStringLiteral("127.0.0.%1").arg(address)));
        };
        const auto served = [](RawClient& client) { return client.exchange(get("/api/display")) == 200; };
        std::vector<std::unique_ptr<RawClient>> held;
        while (held.size() < size_t(perAddress))
            held.push_back(connectFrom(1));
        QVERIFY(connectFrom(1)->closedByBoard());
        held.push_back(connectFrom(2));
        if (held.back()->socket().state() != QAbstractSocket::ConnectedState)
            QSKIP("connecting from 127.0.0.2 and on needs Linux's loopback");
        QVERIFY(served(*held.back()));

        while (held.size() < size_t(board::MaxConnections))
            held.push_back(connectFrom(2 + int(held.size()) / perAddress));
        QVERIFY(connectFrom(250)->closedByBoard());
        QVERIFY(served(*held.back()));
        QVERIFY(served(*held.front()));

        // The board notices the close in its own time. A connection it took
        // is kept, so that asking again does not take another place.
        held.front().reset();
        const auto takenAgain = [&] {
            if (!held.front() || !served(*held.front()))
                held.front() = connectFrom(1);
            return served(*held.front());
        };
        QTRY_VERIFY(takenAgain());
    }
};

VELMORA_DB_TEST_MAIN(TestBoardLimits)
#include "tst_board_limits.moc"
