// Files that hold meet data are made readable and writable by their owner
// alone, whatever the umask (here 000, which would leave them open to all).
#include "core/data/ConnectionFile.h"
#include "core/data/DataSources.h"
#include "core/data/Db.h"
#include "core/database/Migrations.h"
#include "core/exchange/ExchangeExport.h"
#include "core/report/ReportRenderer.h"
#include "core/report/TableReport.h"
#include "core/spreadsheet/Sheet.h"
#include "core/spreadsheet/WorkbookFolder.h"
#include "core/spreadsheet/XlsxFile.h"
#include "support/MeetBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace velmora;

namespace {

// Each value names one kind of file the test makes; the data rows carry it as an int and the test
// casts it back to pick the case, so the order here sets each row's file name.
enum class Made { Database, ExchangeFile, ConnectionFile, DataSourceList, Workbook, NewWorkbook, Pdf };

// Returns only the permission bits of the file, for example 0644 for rw-r--r--; when stat fails it
// returns -1, so a file that was never made fails the 0600 check instead of passing it.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A sheet with a single non-ASCII cell at row 1, column 1 is enough content for both workbook
// cases to write a real file.
Sheet oneCellSheet()
{
    Sheet sheet;
    sheet.setCell(1, 1, QStringLiteral("区运动会"));
    return sheet;
}

} // namespace

class TestFileModes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every path in the test is built inside this directory, so it must exist before anything
        // else runs.
        QVERIFY(dir_.isValid());
        // The variable is set once, before any test function runs, and the folder it names is
        // created on the next line.
        qputenv("VELMORA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
        QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("home"))));
        ::umask(0);
    }

    // One row per kind of file, stored as an int because the column type is int.
    void meetDataFilesAreTheOwnersAlone_data()
    {
        QTest::addColumn<int>("made");
        QTest::newRow("database made on opening") << int(Made::Database);
        QTest::newRow("exchange file") << int(Made::ExchangeFile);
        QTest::newRow("connection file") << int(Made::ConnectionFile);
        QTest::newRow("data-source list") << int(Made::DataSourceList);
        QTest::newRow("workbook") << int(Made::Workbook);
        QTest::newRow("workbook in the workbooks folder") << int(Made::NewWorkbook);
        QTest::newRow("PDF") << int(Made::Pdf);
    }
    void meetDataFilesAreTheOwnersAlone()
    {
        QFETCH(int, made);
        // The enum's number makes each row's path distinct, for example made-0 for the database
        // and made-6 for the PDF.
        const QString path = dir_.filePath(QStringLiteral("made-%1").arg(made));
        // By default the one path is checked; cases that choose their own location replace this
        // list with the path they report.
        QStringList files{path};
        switch (Made(made)) {
        case Made::Database: {
            // Opening with CreateIfMissing creates the SQLite file at path; the Db is destroyed at
            // the end of this block, so the main file is checked only after it is closed.
            Db db(ConnectionTarget{Backend::Sqlite, path}, Db::OpenMode::CreateIfMissing);
            initializeDatabase(db, InitialDictionary::Empty);
            // The write-ahead log beside it, while open, takes the database's mode.
            QCOMPARE(modeOf(path + QStringLiteral("-wal")), 0600);
            break;
        }
        case Made::ExchangeFile: {
            // An exchange file needs a meet to export, so a separate source database is seeded
            // with meet 1 and only the exported file at path is checked.
            const QString source = dir_.filePath(QStringLiteral("source.db"));
            Db db(ConnectionTarget{Backend::Sqlite, source}, Db::OpenMode::CreateIfMissing);
            initializeDatabase(db, InitialDictionary::Empty);
            test::MeetBuilder(db).meet({.id = 1, .name = QStringLiteral("区运动会")});
            writeExchangeFile(db, 1, path, ExchangeKind::Results);
            break;
        }
        case Made::ConnectionFile:
            ConnectionFile::write(path, QStringLiteral("Velmora"), QStringLiteral("admin"));
            break;
        case Made::DataSourceList:
            // The data-source list goes where DataSources decides, so the file checked is the one
            // listPath() reports.
            DataSources::save(QStringLiteral("Velmora"), DataSource{});
            files = {DataSources::listPath()};
            break;
        case Made::Workbook:
            writeXlsx(oneCellSheet(), path);
            break;
        case Made::NewWorkbook:
            // saveNewWorkbook returns the path it chose inside the workbooks folder, and that path
            // becomes the only file checked.
            files = {saveNewWorkbook(oneCellSheet(), QStringLiteral("成绩册"))};
            break;
        case Made::Pdf: {
            report::TableDocument document;
            document.columns = {{QStringLiteral("姓名"), 30}};
            document.rows = {{QStringLiteral("张三")}};
            // The table goes through tableReport and layOut before writePdf puts the laid-out
            // pages at path.
            report::writePdf(report::layOut(report::tableReport(document)), path, QStringLiteral("名单"));
            break;
        }
        }
        // Every listed file must be exactly 0600; a missing file gives -1 and fails.
        for (const QString& file : files)
            QCOMPARE(modeOf(file), 0600);
    }

private:
    // Holds every file the test makes; QTemporaryDir removes it with its contents when the test
    // object is destroyed.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestFileModes)
#include "tst_file_modes.moc"
