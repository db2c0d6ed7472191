// Reading the timing system's result files: the forms and precisions of a
// time, the rounding of fully automatic timing, statuses, the file's
// encoding and line ends, and files that cannot be read.
#include "core/Error.h"
#include "core/marks/Mask.h"
#include "core/timing/LynxText.h"
#include "core/timing/RaceTime.h"
#include "core/timing/ResultFile.h"

#include <QStringEncoder>
#include <QtTest>

using namespace velmora;

namespace {

// Encodes the text as GBK, the way a timing computer on Chinese Windows writes its files, so the
// reader's encoding detection gets real GBK bytes to work on.
QByteArray gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

} // namespace

// Exercises only the file reader and time parsing, with no database; each row feeds a string or
// byte array directly into the reader.
class TestResultFile : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a time as written with an event's mask. Stored is the mask's stored text,
    // which is padded to the mask's width, hence " 9.87". Exact is the time in ten-thousandths of
    // a second, kept only when the written time has more digits than the mask shows.
    void timeIntoMark_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qlonglong>("exact"); // -1: none kept

        const QString seconds = QStringLiteral("!90.00;1;_");
        const QString minutes = QStringLiteral("!90:00.00;1;_");
        const QString hours = QStringLiteral("!90:00:00.00;1;_");
        QTest::newRow("hundredths as they are") << "9.87" << seconds << " 9.87" << -1LL;
        // 10.111 is 101110 ten-thousandths. The mask holds hundredths, so the dropped thousandth
        // rounds up to 10.12, and 101110 is kept so ties can later be parted.
        QTest::newRow("thousandths round up") << "10.111" << seconds << "10.12" << 101110LL;
        // The dropped digit is zero, so nothing rounds up. 101100 is still kept because a third
        // decimal was written.
        QTest::newRow("zero thousandths stay") << "10.110" << seconds << "10.11" << 101100LL;
        QTest::newRow("ten-thousandths round up") << "10.1101" << seconds << "10.12" << 101101LL;
        // 10.991 rounds up past 10.99 and carries into the whole seconds: 11.00.
        QTest::newRow("round up over the second") << "10.991" << seconds << "11.00" << 109910LL;
        QTest::newRow("whole seconds") << "12" << seconds << "12.00" << -1LL;
        QTest::newRow("tenths filled") << "12.3" << seconds << "12.30" << -1LL;
        QTest::newRow("minutes") << "1:02.45" << minutes << " 1:02.45" << -1LL;
        // A time with no minutes part still fits a minutes mask and is shown as 0 minutes.
        QTest::newRow("seconds into a minutes event") << "59.03" << minutes << " 0:59.03" << -1LL;
        // 1:59.999 is 119.999 s, that is 1199990 ten-thousandths. Rounding up carries through the
        // seconds into the minute, giving 2:00.00.
        QTest::newRow("rounding carries into the minute") << "1:59.999" << minutes << " 2:00.00" << 1199990LL;
        QTest::newRow("hours") << "1:02:03.4" << hours << " 1:02:03.40" << -1LL;
        // A mask with tenths, as for hand timing, rounds 10.11 up to 10.2 and keeps 101100 because
        // a digit was dropped.
        QTest::newRow("hand-timed tenths round up")
            << "10.11" << QStringLiteral("!90.0;1;_") << "10.2" << 101100LL;
    }
    void timeIntoMark()
    {
        QFETCH(QString, time);
        QFETCH(QString, mask);
        QFETCH(QString, stored);
        QFETCH(qlonglong, exact);
        const std::optional<RaceTime> t = parseRaceTime(time);
        // parseRaceTime yields no value for an unreadable time; stopping here keeps *t from being
        // used empty.
        QVERIFY(t);
        const Mask m = Mask::parse(mask);
        const TimedMark mark = timedMark(*t, m);
        QCOMPARE(m.storeTyped(mark.typed), stored);
        // value_or(-1) maps "no exact time kept" onto the -1 the data column uses.
        QCOMPARE(mark.exactTime.value_or(-1), exact);
    }

    void unreadableTimes_data()
    {
        QTest::addColumn<QString>("time");
        // Each string is refused for a different reason: empty, non-numeric, a one-digit seconds
        // part after minutes, 60 seconds, five decimals, four colon-separated parts, a trailing
        // dot, a sign, and two dots.
        for (const char* t : {"", "abc", "1:2.45", "1:60.00", "10.12345", "1:02:03:04.5", "10.", "-1.2", "1.2.3"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void unreadableTimes()
    {
        QFETCH(QString, time);
        QVERIFY(!parseRaceTime(time));
    }

    void placeCodes_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("status"); // -1: unknown code
        QTest::newRow("number") << "3" << int(FinishStatus::Finished);
        QTest::newRow("blank") << "" << int(FinishStatus::NoMark);
        // Codes are matched regardless of case: "nt" is read like "NT". A blank place also means
        // no mark.
        QTest::newRow("NT") << "nt" << int(FinishStatus::NoMark);
        QTest::newRow("DNS") << "DNS" << int(FinishStatus::DidNotStart);
        QTest::newRow("DNF") << "DNF" << int(FinishStatus::DidNotFinish);
        QTest::newRow("DQ") << "DQ" << int(FinishStatus::Disqualified);
        QTest::newRow("DSQ") << "DSQ" << int(FinishStatus::Disqualified);
        // A false-start code counts as disqualified.
        QTest::newRow("false start code") << "FS-Q" << int(FinishStatus::Disqualified);
        QTest::newRow("unknown") << "XYZ" << -1;
    }
    void placeCodes()
    {
        QFETCH(QString, place);
        QFETCH(int, status);
        const std::optional<FinishStatus> s = finishStatusOf(place);
        // Folding "no status" into -1 lets a known status and an unknown code be checked with one
        // comparison.
        QCOMPARE(s ? int(*s) : -1, status);
    }

    void quotedFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // Spaces around unquoted fields are trimmed.
        QTest::newRow("plain") << " 1 , 101 ,3" << QStringList{"1", "101", "3"};
        QTest::newRow("comma in quotes") << "1,\"实验中学, 高中部\",x"
                                         << QStringList{"1", "实验中学, 高中部", "x"};
        QTest::newRow("doubled quote") << "\"a\"\"b\",c" << QStringList{"a\"b", "c"};
        // Three commas give four fields, so n commas always yield n+1 fields, even when all are
        // empty.
        QTest::newRow("empty fields") << ",,," << QStringList{"", "", "", ""};
    }
    void quotedFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(lynxFields(line), fields);
        // Writing the fields back with lynxLine and reading them again must give the same list.
        // This means lynxLine has to quote embedded commas and double embedded quotes.
        QCOMPARE(lynxFields(lynxLine(fields)), fields);
    }

    // A heat as a timing computer writes it: comments, CRLF, a quoted
    // affiliation, the wind, statuses and times of several precisions.
    void readsAHeat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        const QString text = QStringLiteral(
            "; 100米 决赛\r\n"
            "7,1,2,男子100米,+2.1,m/s,,,,,13:05:12.31\r\n"
            "1,101,4,张三,,\"一中, 高中部\",10.111,,,0.145\r\n"
            "\r\n"
            "2,102,5,李四,,二中,10.12\r\n"
            "DNS,103,6,王五,,三中,\r\n"
            "DQ,104,3,赵六,,三中\r\n");
        QTest::newRow("UTF-8") << text.toUtf8() << "UTF-8";
        // The byte-order mark is dropped and the file is still reported as UTF-8.
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << "UTF-8";
        QTest::newRow("GBK") << gbk(text) << "GBK";
    }
    void readsAHeat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        const ResultFile f = parseResultFile(bytes);
        QCOMPARE(f.encoding, encoding);
        QCOMPARE(f.header.event, 7);
        QCOMPARE(f.header.round, 1);
        QCOMPARE(f.header.heat, 2);
        QCOMPARE(f.header.name, QStringLiteral("男子100米"));
        QCOMPARE(f.header.wind.value_or(0), 2.1);
        QCOMPARE(f.lines.size(), 4);
        const FinishLine& first = f.lines[0];
        QCOMPARE(first.line, 3);
        QCOMPARE(first.id, QStringLiteral("101"));
        QCOMPARE(first.lane, QStringLiteral("4"));
        QCOMPARE(first.name(), QStringLiteral("张三"));
        QCOMPARE(first.affiliation, QStringLiteral("一中, 高中部"));
        // 10.111 is held as 101110 ten-thousandths. Decimals records that three were written.
        QCOMPARE(first.time->tenThousandths, 101110);
        QCOMPARE(first.time->decimals, 3);
        QCOMPARE(f.lines[1].line, 5);
        QCOMPARE(f.lines[2].status, FinishStatus::DidNotStart);
        QVERIFY(!f.lines[2].time);
        // The DQ line stops after the affiliation, with no time field at all, and is still read
        // without a problem.
        QCOMPARE(f.lines[3].status, FinishStatus::Disqualified);
        for (const FinishLine& l : f.lines)
            QVERIFY2(l.problem.isEmpty(), qPrintable(l.problem));
    }

    // A line that cannot be read is kept with its reason; the others stand.
    void linesWithAProblem()
    {
        // Bad lines stay in the list with a problem text instead of making the whole file fail.
        // The header has no wind field, so no wind is read.
        const ResultFile f = parseResultFile(QByteArrayLiteral("1,1,1,100m\n"
                                                               "XX,101,1,A,,U,10.00\n"
                                                               "1,102,2,B,,U,10.0.0\n"
                                                               "2,103,3,C,,U,\n"
                                                               "3,104,4,D,,U,10.50\n"));
        QCOMPARE(f.lines.size(), 4);
        QVERIFY(f.lines[0].problem.contains(QStringLiteral("XX")));
        QVERIFY(f.lines[1].problem.contains(QStringLiteral("10.0.0")));
        // A numbered place with an empty time is a problem, unlike a status such as DNS with no
        // time.
        QVERIFY(!f.lines[2].problem.isEmpty());
        QVERIFY(f.lines[3].problem.isEmpty());
        QVERIFY(!f.header.wind);
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "空";
        // Data that stops without a final line end may still be growing, so it is refused as
        // incomplete.
        QTest::newRow("last line cut") << QByteArray("1,1,1,100m\n1,101,4,A,,U,10.1") << "不完整";
        QTest::newRow("line cut at a field") << QByteArray("1,1,1,100m\n1,101,4\n") << "第2行";
        QTest::newRow("not a result file") << QByteArray("number,mark,flag\n101,10.00,\n") << "不是计时成绩文件";
        QTest::newRow("comments only") << QByteArray("; nothing\n") << "没有数据行";
        // The byte fits neither UTF-8 nor GBK, and the error names the line it occurs on.
        QTest::newRow("neither UTF-8 nor GBK") << QByteArray("1,1,1,100m\n1,101,4,\x81 A,,U,10.1\n") << "第2行";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // try/catch is used instead of an exception macro so the message text can also be checked.
        try {
            parseResultFile(bytes);
            QFAIL("the file was read");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestResultFile)
#include "tst_result_file.moc"
