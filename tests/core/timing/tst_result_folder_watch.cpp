// Watching the result folder: a file written in pieces is read once, when
// complete; a rewrite with changes is read again, one with the same bytes
// or a copy under another name is not; a file that stops without its last
// line end is handed over at last, for the reader to refuse.
#include "core/timing/ResultFolderWatch.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    QVERIFY(file.open(mode));
    file.write(bytes);
}

const QByteArray kHead = "7,1,1,100m,+0.3,m/s\n1,101,4,A,,U,10.12\n";
const QByteArray kTail = "2,102,5,B,,U,10.20\n";

} // namespace

class TestResultFolderWatch : public QObject {
    Q_OBJECT
private slots:
    void fileWrittenInPiecesIsReadOnceComplete()
    {
        QTemporaryDir dir;
        ResultFolderWatch watch;
        QSignalSpy ready(&watch, &ResultFolderWatch::fileReady);
        watch.watch(dir.path());
        const QString path = dir.filePath(QStringLiteral("heat1.lif"));

        // A line cut in the middle: not read while it may still grow.
        write(path, kHead + "2,102,5,B");
        QTest::qWait(ResultFolderWatch::kSettleMs * 3);
        QCOMPARE(ready.size(), 0);

        QElapsedTimer sinceLastWrite;
        write(path, ",,U,10.20\n", QIODevice::Append);
        sinceLastWrite.start();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 2000);
        QVERIFY(sinceLastWrite.elapsed() < 2000);
        QCOMPARE(ready.front().at(0).toString(), path);
        QCOMPARE(ready.front().at(1).toByteArray(), kHead + kTail);

        // The same bytes again, or under another name: nothing new to read.
        write(path, kHead + kTail);
        write(dir.filePath(QStringLiteral("copy.LIF")), kHead + kTail);
        QTest::qWait(ResultFolderWatch::kSettleMs * 4);
        QCOMPARE(ready.size(), 1);

        // A re-read race rewrites the file with a change: read again.
        write(path, kHead + "2,102,5,B,,U,10.19\n");
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 2000);
        QVERIFY(ready.back().at(1).toByteArray().endsWith("10.19\n"));
    }

    void filesAlreadyThereAreRead()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("a.lif")), kHead);
        write(dir.filePath(QStringLiteral("notes.txt")), kHead + kTail);
        ResultFolderWatch watch;
        QSignalSpy ready(&watch, &ResultFolderWatch::fileReady);
        watch.watch(dir.path());
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 2000);
        QVERIFY(ready.front().at(0).toString().endsWith(QStringLiteral("a.lif")));
    }

    void fileCutOffIsHandedOverAtLast()
    {
        QTemporaryDir dir;
        ResultFolderWatch watch;
        QSignalSpy ready(&watch, &ResultFolderWatch::fileReady);
        watch.watch(dir.path());
        write(dir.filePath(QStringLiteral("cut.lif")), kHead + "2,102");
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, ResultFolderWatch::kCutOffMs + 2000);
        QCOMPARE(ready.front().at(1).toByteArray(), kHead + "2,102");
    }

    void missingFolderIsRefused()
    {
        ResultFolderWatch watch;
        QVERIFY_THROWS_EXCEPTION(std::exception, watch.watch(QStringLiteral("/no/such/folder")));
    }
};

QTEST_GUILESS_MAIN(TestResultFolderWatch)
#include "tst_result_folder_watch.moc"
