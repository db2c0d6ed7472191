// The three comma-separated imports (dictionary, grade standards, team-list
// numbers) read their files alike: UTF-8, or a file wholly in GBK (what a
// spreadsheet on Chinese Windows saves) with a notice; bytes that are not
// UTF-8 are refused naming their line and column, and change nothing.
#include "support/CliRun.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// One import: its command, the file's header, a line naming `name`, and
// where the name lands.
struct Import {
    QStringList command;
    QString header;
    QString line; // %1: the name
    QString stored; // counts the rows holding the name
    QString table;
};

Import importOf(const QString& which)
{
    if (which == QLatin1String("dictionary"))
        return {{"dictionary", "import"},
                QStringLiteral("类别,组别,项目名称,性别,团体,全能,成绩单位,排序,大会纪录,所属单位,保持者,纪录时间,全能分项,备注"),
                QStringLiteral("田赛,甲组,%1,男子,否,否,米,,,,,,,"),
                QStringLiteral("SELECT COUNT(*) FROM SetItems WHERE PlayItem=?"), QStringLiteral("SetItems")};
    if (which == QLatin1String("grades"))
        return {{"grades", "import"},
                QStringLiteral("Sex,PlayItem,TimeType,IntExSporter,ExSporter,C1,C2,C3,CY"),
                QStringLiteral("男子,%1,电计,,,,07.20,,"),
                QStringLiteral("SELECT COUNT(*) FROM SporterClass WHERE PlayItem=?"), QStringLiteral("SporterClass")};
    return {{"cs", "import"}, QStringLiteral("准考证,序号"), QStringLiteral("%1,1"),
            QStringLiteral("SELECT COUNT(*) FROM CS WHERE 准考证=?"), QStringLiteral("CS")};
}

qsizetype firstHighByte(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return i;
    return -1;
}

QByteArray gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

} // namespace

class TestImportEncodingsCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void filesInEitherEncoding_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("name"); // the name's bytes in a UTF-8 file, unless encoding is GBK
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        const QString notice = QStringLiteral("文件不是UTF-8编码，已按GBK编码读取。");
        for (const QString which : {"dictionary", "grades", "cs"}) {
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(which + QLatin1Char(' ') + QLatin1String(what))) << which;
            };
            row("utf-8") << QStringLiteral("UTF-8") << QStringLiteral("跳远").toUtf8() << 0 << QString();
            row("gbk") << QStringLiteral("GBK") << QByteArray() << 0 << notice;
            row("latin-1 byte") << QStringLiteral("UTF-8") << QByteArray("caf\xE9") << 1
                                << QStringLiteral("第2行第%1列的字节 E9 2C 不是UTF-8文字");
            row("overlong slash") << QStringLiteral("UTF-8") << QByteArray("a\xE0\x80\xAF") << 1
                                  << QStringLiteral("第2行第%1列的字节 E0 80 不是UTF-8文字");
            row("surrogate") << QStringLiteral("UTF-8") << QByteArray("b\xED\xA0\x80") << 1
                             << QStringLiteral("第2行第%1列的字节 ED A0 不是UTF-8文字");
        }
    }
    void filesInEitherEncoding()
    {
        QFETCH(QString, which);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, name);
        QFETCH(int, code);
        QFETCH(QString, said);
        auto db = test::freshDb();
        const Import import = importOf(which);
        const QString typed = QStringLiteral("跳远");
        QByteArray bytes;
        if (encoding == QLatin1String("GBK"))
            bytes = gbk(import.header + QLatin1Char('\n') + import.line.arg(typed) + QLatin1Char('\n'));
        else
            bytes = import.header.toUtf8() + '\n' + import.line.toUtf8().replace("%1", name) + '\n';
        const QString path = dir_.filePath(QStringLiteral("file.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        const int before = db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + import.table).toInt();
        const test::CliRun run = test::cli(import.command + QStringList{"--file", path});
        QVERIFY2(run.code == code, qPrintable(run.err));
        if (code == 0) {
            QVERIFY2(run.out.startsWith(said.isEmpty() ? QStringLiteral("已导入 1 ") : said + QLatin1Char('\n')),
                     qPrintable(run.out));
            QCOMPARE(db->scalar(import.stored, {typed}).toInt(), 1);
        } else {
            // The bad bytes follow the name's first letters; columns count characters.
            const int column = int(import.line.indexOf(QStringLiteral("%1")) + firstHighByte(name) + 1);
            QVERIFY2(run.err.startsWith(said.arg(column)), qPrintable(run.err));
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + import.table).toInt(), before);
        }
    }

    // A header that is neither UTF-8 nor GBK names both encodings.
    void headerInNeitherEncoding()
    {
        auto db = test::freshDb();
        const QString path = dir_.filePath(QStringLiteral("big5.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("\xB7\xC7\xA6\xD2\xC3\xD2,\xA7\xC7\xB8\xB9\n1001,1\n")); // 准考证,序号 in Big5
        file.close();
        const test::CliRun run = test::cli({"cs", "import", "--file", path});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("第1行：标题行应为“准考证,序号”，按UTF-8编码和GBK编码读出的都不是")),
                 qPrintable(run.err));
    }

private:
    QTemporaryDir dir_;
};

VELMORA_DB_TEST_MAIN(TestImportEncodingsCli)
#include "tst_import_encodings_cli.moc"
