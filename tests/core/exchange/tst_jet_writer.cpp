// Access files as the writer makes them, read back by the program's own
// reader and by two readers that did not come from this project (mdbtools
// and mdb-reader): the same tables, column types and rows, the password
// where one was set, whatever the size of the values or of the file.
#include "core/Error.h"
#include "core/exchange/JetFile.h"
#include "core/exchange/JetIndexes.h"
#include "core/exchange/JetPages.h"
#include "core/exchange/JetWriter.h"
#include "support/JetReaders.h"
#include "support/Refusal.h"
#include "support/ToolRun.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// Pages are 4096 bytes, so page n of a written file starts at byte n * 4096. This is how page 2
// and the index root pages are cut out, and how largeFilesStayReadable counts pages against 512.
constexpr int PageSize = 4096;

// Builds a local date-time whose time defaults to midnight, so at(1900, 1, 1) shows as "1900-01-01
// 00:00:00" through shown().
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Every column type, every length of memo (kept in the row, on one page of
// its own, chained over several), texts that compress and texts that do
// not, empty cells of every kind, dates across Jet's range.
JetTable everyType()
{
    // The rows start empty and are filled below. Each row lists its cells in this column order,
    // which other slots rely on by index: 1 is Small, 2 Ratio, 3 At and 5 Name.
    JetTable table{"Everything",
                   {{"Id", JetType::LongInteger},
                    {"Small", JetType::Integer},
                    {"Ratio", JetType::Double},
                    {"At", JetType::DateTime},
                    {"Flag", JetType::YesNo},
                    {"Name", JetType::Text, 20},
                    {"Note", JetType::Memo}},
                   {}};
    // Ten characters repeated 900 times give a 9000-character memo, beside the 3000 x's of row 2
    // and the 50000 y's of row 5.
    const QString chinese = QStringLiteral("全区中小学田径运动会");
    // Rows 2 and 3 put Small at both ends of a 16-bit integer, and row 3's Name has exactly the 20
    // characters its column allows. Row 4 leaves every cell but Id empty, and row 5's empty Name
    // is the case that asRead turns into an empty cell.
    table.rows = {
        {1, 7, 1.25, at(2026, 4, 18, 8, 30, 15), true, "张伟", "短备注"},
        {2, -32768, -0.5, at(1900, 1, 1), false, "Smith", QString(3000, QLatin1Char('x'))},
        {3, 32767, 1e9, at(9999, 12, 31, 23, 59, 59), true, QString(20, QChar(0x4e2d)), chinese.repeated(900)},
        {4, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {5, 0, 0.0, at(1850, 6, 1), false, "", QString(50000, QLatin1Char('y'))},
        {6, 1, 3.5, at(100, 1, 1), true, "Ünïcödé ok", "mixed 中文 and Latin"},
    };
    return table;
}

// The three tables come in the order Everything, Game, Nothing. The slots expect them back in that
// order and take table t's id to be the t-th new definition page. Nothing has columns but no rows.
std::vector<JetTable> sampleTables()
{
    JetTable game{"Game", {{"GameID", JetType::LongInteger}, {"GameName", JetType::Text, 255}}, {{1, "区运动会"}}};
    JetTable empty{"Nothing", {{"X", JetType::LongInteger}, {"Y", JetType::Memo}}, {}};
    return {everyType(), game, empty};
}

// Writes the tables into the exchange template's bytes; an empty password means none is set.
QByteArray written(const std::vector<JetTable>& tables, const QString& password = {})
{
    return jetDatabase(exchangeTemplate(), tables, password);
}

// If the open fails, QVERIFY marks the slot failed but returns only from save, so the caller
// carries on without a written file.
void save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The same list also selects the columns asked of the program's own reader, so cells come back in
// declaration order.
QStringList columnNames(const JetTable& table)
{
    QStringList names;
    for (const JetColumn& column : table.columns)
        names << column.name;
    return names;
}

// A cell as a reader shows it: whole numbers and texts as written, a
// decimal with up to six places, dates "yyyy-MM-dd HH:mm:ss", yes/no as 1
// or 0 (an empty one is No), an empty cell as NULL.
QString shown(const JetColumn& column, const QVariant& value)
{
    if (column.type == JetType::YesNo)
        return !value.isNull() && value.toBool() ? "1" : "0";
    if (value.isNull())
        return "NULL";
    switch (column.type) {
    case JetType::DateTime: return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case JetType::Double: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

// Each row becomes one tab-joined line, with cells taken by column position, so a row needs at
// least as many cells as the table has columns. Everything's first row reads
// "1\t7\t1.25\t2026-04-18 08:30:15\t1\t张伟\t短备注".
QStringList shownRows(const JetTable& table, const std::vector<QVariantList>& rows)
{
    QStringList shownRows;
    for (const QVariantList& row : rows) {
        QStringList cells;
        for (size_t c = 0; c < table.columns.size(); ++c)
            cells << shown(table.columns[c], row[qsizetype(c)]);
        shownRows << cells.join('\t');
    }
    return shownRows;
}

// What the reader hands back for an empty text is an empty cell.
std::vector<QVariantList> asRead(const JetTable& table)
{
    std::vector<QVariantList> rows = table.rows;
    for (QVariantList& row : rows)
        for (QVariant& value : row)
            if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
                value = QVariant();
    return rows;
}

// The strings are matched against the "type" field that the mdb-reader dump gives for each column.
// A value outside the enum yields an empty string.
QString readerType(JetType type)
{
    switch (type) {
    case JetType::Integer: return "integer";
    case JetType::LongInteger: return "long";
    case JetType::Double: return "double";
    case JetType::DateTime: return "datetime";
    case JetType::YesNo: return "boolean";
    case JetType::Text: return "text";
    case JetType::Memo: return "memo";
    case JetType::Binary: return "binary";
    }
    return {};
}

// The entries of an index leaf page: its bitmap marks where each ends.
std::vector<QByteArray> leafEntries(const QByteArray& page)
{
    std::vector<QByteArray> entries;
    int start = 0x1e0;
    for (int bit = 0; bit < (0x1e0 - 0x1b) * 8; ++bit)
        if ((quint8(page[0x1b + bit / 8]) >> (bit % 8)) & 1) {
            entries.push_back(page.mid(start, 0x1e0 + bit - start));
            start = 0x1e0 + bit;
        }
    return entries;
}

// The root pages of the catalogue's two indexes (by parent and name, by
// id), from its definition on page 2.
std::vector<int> catalogueIndexRoots(const QByteArray& file)
{
    const QByteArray def = file.mid(2 * PageSize, PageSize);
    const int count = int(jet::get16(def, 45));
    const int realIndexes = int(jet::get32(def, 51));
    int at = 63 + 12 * realIndexes + 25 * count;
    for (int i = 0; i < count; ++i)
        at += 2 + int(jet::get16(def, at));
    std::vector<int> roots;
    for (int i = 0; i < realIndexes; ++i)
        roots.push_back(int(jet::get32(def, at + 52 * i + 38)));
    return roots;
}

// JSON numbers arrive as doubles, so integers pass through the same 15-digit format. For example,
// 32767 gives "32767", as shown() prints it for an integer column, and true gives "1".
QString jsonCell(const QJsonValue& value)
{
    if (value.isNull())
        return "NULL";
    if (value.isBool())
        return value.toBool() ? "1" : "0";
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

// All slots share one temporary directory, each with its own file name. save truncates, so the
// data rows of one slot rewrite the same file in turn.
class TestJetWriter : public QObject {
    Q_OBJECT

private slots:
    // If the directory cannot be made, this failure stops QtTest from running the remaining slots.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Both sides go through shownRows, so only the shown text must agree. The expected side uses
    // asRead because this reader hands back an empty text as an empty cell.
    void ownReaderReadsEveryType()
    {
        const QString path = dir_.filePath("own.mdb");
        save(path, written(sampleTables()));
        const JetFile file(path);
        QCOMPARE(file.tables(), (QStringList{"Everything", "Game", "Nothing"}));
        for (const JetTable& table : sampleTables()) {
            QCOMPARE(file.columns(table.name), columnNames(table));
            QCOMPARE(shownRows(table, file.rows(table.name, columnNames(table))), shownRows(table, asRead(table)));
            QCOMPARE(file.wholeTable(table.name).columns.size(), table.columns.size());
        }
    }

    // Two data rows, with no password and with the exchange password; mdbReaderReadsTheSame reuses
    // both.
    void mdbToolsReadTheSame_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << QString();
        QTest::newRow("the exchange password") << QStringLiteral("B1F74D12F6AB6F8C");
    }
    void mdbToolsReadTheSame()
    {
        QFETCH(QString, password);
        // QSKIP ends the slot as skipped, not failed, when the tools are absent.
        if (!test::hasMdbTools())
            QSKIP("mdbtools' command-line programs are not installed");
        const QString path = dir_.filePath("tools.mdb");
        save(path, written(sampleTables(), password));
        // "-1" prints one table per line, and SkipEmptyParts drops the empty piece after the last
        // newline.
        QCOMPARE(test::runTool("mdb-tables", {"-1", path}).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"Everything", "Game", "Nothing"}));
        const QString schema = test::runTool("mdb-schema", {"-T", "Everything", path, "access"});
        // Each column line must appear verbatim, tabs included. On failure the whole schema is
        // printed.
        for (const char* declared : {"[Id]\t\t\tLong Integer", "[Small]\t\t\tInteger", "[Ratio]\t\t\tDouble",
                                        "[At]\t\t\tDateTime", "[Flag]\t\t\tBoolean", "[Name]\t\t\tText (20)",
                                        "[Note]\t\t\tMemo/Hyperlink"})
            QVERIFY2(schema.contains(QLatin1String(declared)), qPrintable(schema));
        // mdbtools shows dates before 1900, and far in the future, as nothing
        // useful: those rows are compared without their date.
        for (const JetTable& table : sampleTables()) {
            QStringList expected = shownRows(table, asRead(table));
            QStringList exported = test::mdbExport(path, table.name);
            QCOMPARE(exported.size(), expected.size());
            for (qsizetype r = 0; r < expected.size(); ++r) {
                QStringList want = expected[r].split('\t');
                QStringList got = exported[r].split('\t');
                // A null date gives an invalid QDate whose year is 0, so row 4 loses its date cell
                // too. Rows 3, 5 and 6 (years 9999, 1850 and 100) also lose it, leaving only rows
                // 1 and 2 compared in full. The other tables have no date column, and the year
                // 2000 used for them keeps all their cells. Rows are matched by index, so the
                // export must keep the written order.
                const int year = table.name == "Everything" ? table.rows[size_t(r)][3].toDate().year() : 2000;
                if (year < 1900 || year > 4000) {
                    want.removeAt(3);
                    got.removeAt(3);
                }
                // The exported Ratio is parsed and printed again with 15 significant digits, so
                // only its value has to match shown(). An empty Ratio is left as exported.
                if (table.name == "Everything" && !table.rows[size_t(r)][2].isNull())
                    got[2] = QString::number(got[2].toDouble(), 'g', 15);
                QCOMPARE(got, want);
            }
        }
    }

    void mdbReaderReadsTheSame_data() { mdbToolsReadTheSame_data(); }
    void mdbReaderReadsTheSame()
    {
        QFETCH(QString, password);
        if (!test::hasMdbReader())
            QSKIP(qPrintable(test::whyNoMdbReader()));
        const QString path = dir_.filePath("reader.mdb");
        save(path, written(sampleTables(), password));
        const QJsonObject dump = test::mdbReaderDump(path, password);
        // The dump must report the same password the file was written with; with no password both
        // sides are empty.
        QCOMPARE(dump["password"].toString(), password);
        const QJsonObject tables = dump["tables"].toObject();
        // QJsonObject keeps its keys sorted, so this checks the set of table names, which are
        // already in alphabetical order.
        QCOMPARE(tables.keys(), (QStringList{"Everything", "Game", "Nothing"}));
        for (const JetTable& table : sampleTables()) {
            const QJsonObject read = tables[table.name].toObject();
            const QJsonArray columns = read["columns"].toArray();
            QCOMPARE(columns.size(), qsizetype(table.columns.size()));
            for (size_t c = 0; c < table.columns.size(); ++c) {
                QCOMPARE(columns[qsizetype(c)].toObject()["name"].toString(), table.columns[c].name);
                QCOMPARE(columns[qsizetype(c)].toObject()["type"].toString(), readerType(table.columns[c].type));
            }
            QStringList rows;
            // Each row arrives as an array of cells in column order and is turned into the same
            // tab-joined text as shownRows.
            for (const QJsonValue& row : read["rows"].toArray()) {
                QStringList cells;
                for (const QJsonValue& cell : row.toArray())
                    cells << jsonCell(cell);
                rows << cells.join('\t');
            }
            // mdb-reader keeps an empty text as written, the other readers as empty.
            QCOMPARE(rows, shownRows(table, table.rows));
        }
    }

    // Enough tables to fill the template's catalogue page, and a file past
    // the 512 pages that the template's map of free pages covers.
    void largeFilesStayReadable_data()
    {
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("rows");
        QTest::newRow("a catalogue beyond its page") << 60 << 1;
        QTest::newRow("a file beyond the free-page map") << 1 << 40000;
    }
    void largeFilesStayReadable()
    {
        QFETCH(int, tables);
        QFETCH(int, rows);
        std::vector<JetTable> content;
        // The tables are named Table0 upwards, and each row's Name is a long text so that pages
        // fill quickly.
        for (int t = 0; t < tables; ++t) {
            JetTable table{QStringLiteral("Table%1").arg(t),
                           {{"Id", JetType::LongInteger}, {"Name", JetType::Text, 100}},
                           {}};
            for (int r = 0; r < rows; ++r)
                table.rows.push_back({r, QStringLiteral("第%1行的名字，长一点，占满页面").arg(r)});
            content.push_back(table);
        }
        const QString path = dir_.filePath("large.mdb");
        const QByteArray bytes = written(content);
        save(path, bytes);
        // The page count is the byte size divided by 4096. It must pass 512 exactly in the
        // 40000-row case, so the 60 one-row tables must stay within 512 pages.
        const bool beyondMap = bytes.size() / PageSize > 512;
        QCOMPARE(beyondMap, rows > 1);
        if (beyondMap) {
            // Page 1's first row: the free-page map, now on a page of its own.
            const int row = (quint8(bytes[PageSize + 14]) | (quint8(bytes[PageSize + 15]) << 8)) & 0x1fff;
            QCOMPARE(int(bytes[PageSize + row]), 1);
        }
        const JetFile file(path);
        QCOMPARE(int(file.tables().size()), tables);
        // Every table must hold all its rows, not only the last one.
        for (const QString& name : file.tables())
            QCOMPARE(int(file.rows(name, {"Id", "Name"}).size()), rows);
        if (test::hasMdbTools()) {
            QCOMPARE(int(test::runTool("mdb-tables", {"-1", path}).split('\n', Qt::SkipEmptyParts).size()), tables);
            // content.back() is Table59 in the catalogue case and Table0 in the large-file case.
            QCOMPARE(test::runTool("mdb-count", {path, content.back().name}).trimmed().toInt(), rows);
        }
        if (test::hasMdbReader()) {
            const QJsonObject read = test::mdbReaderDump(path)["tables"].toObject();
            QCOMPARE(int(read.size()), tables);
            QCOMPARE(int(read[content.back().name].toObject()["rows"].toArray().size()), rows);
        }
    }

    // Access finds a table through the catalogue's indexes: each written
    // table is filed there by its id and by its name, in key order.
    void catalogueIndexesFileEveryTable()
    {
        const QByteArray empty = exchangeTemplate();
        const QByteArray bytes = written(sampleTables());
        // The roots are read from the written file and then looked up at the same pages of the
        // bare template. This relies on writing leaving both roots where the template has them.
        const std::vector<int> roots = catalogueIndexRoots(bytes);
        QCOMPARE(roots.size(), size_t(2));
        for (int root : roots) {
            // Each root must gain exactly one entry per written table, keep every old entry byte
            // for byte, and stay in ascending byte order.
            const std::vector<QByteArray> before = leafEntries(empty.mid(qsizetype(root) * PageSize, PageSize));
            const std::vector<QByteArray> after = leafEntries(bytes.mid(qsizetype(root) * PageSize, PageSize));
            QCOMPARE(after.size(), before.size() + sampleTables().size());
            QVERIFY(std::is_sorted(after.begin(), after.end()));
            for (const QByteArray& entry : before)
                QVERIFY(std::find(after.begin(), after.end(), entry) != after.end());
        }
        // roots[1] is the index by id and roots[0] the index by name, in the order
        // catalogueIndexRoots reads them.
        const std::vector<QByteArray> byId = leafEntries(bytes.mid(qsizetype(roots[1]) * PageSize, PageSize));
        const std::vector<QByteArray> byName = leafEntries(bytes.mid(qsizetype(roots[0]) * PageSize, PageSize));
        // New definitions follow the template's last page. With a template of N pages, table t is
        // expected to carry id N + t.
        const int firstDefinition = int(empty.size() / PageSize);
        const std::vector<JetTable> tables = sampleTables();
        for (size_t t = 0; t < tables.size(); ++t) {
            const QByteArray id = jet::longKey(firstDefinition + int(t));
            QVERIFY(std::any_of(byId.begin(), byId.end(), [&](const QByteArray& e) { return e.startsWith(id); }));
            // textKey returns an optional, and the three ASCII names here all have a key, as the
            // dereference needs. startsWith allows for bytes stored after the key.
            const QByteArray name = jet::longKey(0x0f000001) + *jet::textKey(tables[t].name);
            QVERIFY(std::any_of(byName.begin(), byName.end(), [&](const QByteArray& e) { return e.startsWith(name); }));
        }
        // The General order files names without regard to case.
        QCOMPARE(jet::textKey("GameItems"), jet::textKey("gameitems"));
        // A name that is a prefix of another sorts first. A name in Chinese characters gets no key
        // at all, only an empty optional.
        QVERIFY(*jet::textKey("Game") < *jet::textKey("GameItems"));
        QVERIFY(!jet::textKey("运动会"));
    }

    // The column is a position in Everything's rows. Every case changes rows[1], the row the
    // messages call 第 2 行, and the message must match character for character.
    void valueThatDoesNotFitIsNamed_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("text too long") << 5 << QVariant(QString(21, 'a'))
                                       << "无法写入数据表 Everything 第 2 行的字段 Name：超过 20 个字符";
        QTest::newRow("integer out of range") << 1 << QVariant(40000)
                                              << "无法写入数据表 Everything 第 2 行的字段 Small：“40000”不是范围内的整数";
        QTest::newRow("not a date") << 3 << QVariant("someday")
                                    << "无法写入数据表 Everything 第 2 行的字段 At：“someday”不是日期时间";
        QTest::newRow("date past Jet's range")
            << 3 << QVariant(QDateTime(QDate(10000, 1, 1), QTime()))
            << "无法写入数据表 Everything 第 2 行的字段 At：10000-01-01 不在 Access 的日期范围（100 年至 9999 年）内";
    }
    void valueThatDoesNotFitIsNamed()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        JetTable table = everyType();
        table.rows[1][column] = value;
        // refusalOf runs the write and returns the refusal's text; the written bytes are never
        // used.
        QCOMPARE(test::refusalOf([&] { written({table}); }), message);
    }

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir dir_;
};

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestJetWriter)
#include "tst_jet_writer.moc"
