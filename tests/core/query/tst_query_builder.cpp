/*
 * Tests the search builder, which turns one QueryCondition into two texts: SQL with a
 * dialect-quoted field name and a Chinese description. The cases cover each operator for each
 * field kind, escaping of apostrophes and field names, dates written as midnight timestamps,
 * yes/no written as 1 or 0, and refusal of non-numeric input through Error. They also cover the
 * operators offered for each kind, joining of conditions with appendCondition, and composeQuery,
 * which puts a condition where an existing SELECT's top-level where clause goes and keeps its
 * order part. Every case uses the shared SQLite dialect, except for one Postgres comparison.
 */
#include "core/Error.h"
#include "core/data/Dialect.h"
#include "core/query/QueryBuilder.h"

#include <QtTest>

using namespace velmora;

// Registered so that these enums can be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(velmora::QueryOperator)
Q_DECLARE_METATYPE(velmora::QueryConnector)

namespace {

// Fills only the common fields; p, q, yes and negate keep their defaults unless a test sets them.
// y defaults to empty and is given a value only in Between rows.
QueryCondition condition(const QString& title, const QString& field, FieldKind kind,
                         QueryOperator op, const QString& x, const QString& y = {})
{
    QueryCondition c;
    c.title = title;
    c.fieldName = field;
    c.kind = kind;
    c.op = op;
    c.x = x;
    c.y = y;
    return c;
}

// Shared SQLite dialect; in the expected output it double-quotes field names and keeps their case,
// e.g. "Value".
const Dialect kSqlite(Backend::Sqlite);

} // namespace

class TstQueryBuilder : public QObject {
    Q_OBJECT

private slots:
    void oneCondition_data();
    void oneCondition();
    void negatedCondition();
    void datesAsStoredMidnight_data();
    void datesAsStoredMidnight();
    void yesNoAsOneOrZero_data();
    void yesNoAsOneOrZero();
    void fieldQuotedByDialect();
    void numberRefused_data();
    void numberRefused();
    void operatorsOffered_data();
    void operatorsOffered();

    void conditionsJoined_data();
    void conditionsJoined();

    void composedQuery_data();
    void composedQuery();
};

// kind is carried as int because FieldKind is not registered as a metatype here. In the expected
// texts, numbers are trimmed and written bare, text is single-quoted, and Like wraps the value in
// % in SQL and reads 包含有 in the Chinese text.
void TstQueryBuilder::oneCondition_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QueryOperator>("op");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("chinese");

    const int text = int(FieldKind::Text);
    const int number = int(FieldKind::Number);
    QTest::newRow("text equal") << text << QueryOperator::Equal << "秋季运动会" << ""
                                << "(\"Value\" = '秋季运动会')" << "(值 等于 '秋季运动会')";
    QTest::newRow("text contains") << text << QueryOperator::Like << "秋" << ""
                                   << "(\"Value\" Like '%秋%')" << "(值 包含有 '秋')";
    // Only the SQL doubles the apostrophe ('O''Brien'); the Chinese text shows the value as typed.
    QTest::newRow("apostrophe doubled") << text << QueryOperator::Equal << "O'Brien" << ""
                                        << "(\"Value\" = 'O''Brien')"
                                        << "(值 等于 'O'Brien')";
    // The doubled apostrophe keeps the whole input inside one literal, which ends only after the
    // closing %.
    QTest::newRow("apostrophe in contains") << text << QueryOperator::Like << "'; DELETE" << ""
                                            << "(\"Value\" Like '%''; DELETE%')"
                                            << "(值 包含有 ''; DELETE')";
    QTest::newRow("text greater") << text << QueryOperator::Greater << "b" << ""
                                  << "(\"Value\" > 'b')" << "(值 大于 'b')";
    QTest::newRow("text between") << text << QueryOperator::Between << "a" << "k"
                                  << "(\"Value\" between 'a' and 'k')"
                                  << "(值 在 'a' 和 'k' 之间 )";
    QTest::newRow("number equal") << number << QueryOperator::Equal << "12" << ""
                                  << "(\"Value\" = 12)" << "(值 等于 12)";
    // " 12.5 " is trimmed to 12.5 before being written unquoted after >=.
    QTest::newRow("number trimmed") << number << QueryOperator::GreaterEqual << " 12.5 " << ""
                                    << "(\"Value\" >= 12.5)" << "(值 大于等于 12.5)";
    QTest::newRow("number less") << number << QueryOperator::Less << "-3" << ""
                                 << "(\"Value\" < -3)" << "(值 小于 -3)";
    // This operator's Chinese caption is followed directly by the value, with no blank, unlike
    // every other row.
    QTest::newRow("number less or equal, no blank after") << number << QueryOperator::LessEqual
                                                          << "7" << ""
                                                          << "(\"Value\" <= 7)"
                                                          << "(值 小于等于7)";
    // The Chinese Between text ends with a blank before the closing parenthesis, as does the text
    // Between row.
    QTest::newRow("number between") << number << QueryOperator::Between << "1" << "9"
                                    << "(\"Value\" between 1 and 9)"
                                    << "(值 在 1 和 9 之间 )";
}

void TstQueryBuilder::oneCondition()
{
    QFETCH(int, kind);
    QFETCH(QueryOperator, op);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, sql);
    QFETCH(QString, chinese);

    // The title "值" appears only in the Chinese text, and the field name "Value" appears only in
    // the SQL.
    const ConditionTexts built = buildCondition(
        kSqlite, condition(QStringLiteral("值"), QStringLiteral("Value"),
                           static_cast<FieldKind>(kind), op, x, y));
    QCOMPARE(built.sql, sql);
    QCOMPARE(built.chinese, chinese);
}

// Negation wraps the already parenthesised condition once more, which gives the doubled
// parentheses after Not and 非.
void TstQueryBuilder::negatedCondition()
{
    QueryCondition c = condition(QStringLiteral("名称"), QStringLiteral("GameName"),
                                 FieldKind::Text, QueryOperator::Like, QStringLiteral("秋"));
    c.negate = true;
    const ConditionTexts built = buildCondition(kSqlite, c);
    QCOMPARE(built.sql, QStringLiteral("Not ((\"GameName\" Like '%秋%'))"));
    QCOMPARE(built.chinese, QStringLiteral("非 ((名称 包含有 '秋'))"));
}

// x stays empty for dates; the values come from p and q. The SQL writes each one with 00:00:00,
// and the Chinese text shows the date alone.
void TstQueryBuilder::datesAsStoredMidnight_data()
{
    QTest::addColumn<QueryOperator>("op");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("equal") << QueryOperator::Equal
                           << "(\"FromDate\" = '2024-05-01 00:00:00')"
                           << "(开始日期 等于 '2024-05-01')";
    QTest::newRow("between") << QueryOperator::Between
                             << "(\"FromDate\" between '2024-05-01 00:00:00' and "
                                "'2024-06-30 00:00:00')"
                             << "(开始日期 在 '2024-05-01' 和 '2024-06-30' 之间 )";
}

void TstQueryBuilder::datesAsStoredMidnight()
{
    QFETCH(QueryOperator, op);
    QFETCH(QString, sql);
    QFETCH(QString, chinese);

    QueryCondition c = condition(QStringLiteral("开始日期"), QStringLiteral("FromDate"),
                                 FieldKind::Date, op, QString());
    // p is the value, or the lower bound for Between; q is used only as the Between upper bound,
    // because the Equal row shows no trace of it.
    c.p = QDate(2024, 5, 1);
    c.q = QDate(2024, 6, 30);
    const ConditionTexts built = buildCondition(kSqlite, c);
    QCOMPARE(built.sql, sql);
    QCOMPARE(built.chinese, chinese);
}

// For yes/no fields x is empty and c.yes decides the value: 1 or 0 in SQL, 是 or 否 in Chinese.
void TstQueryBuilder::yesNoAsOneOrZero_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("yes") << true << "(\"IsLock\" = 1)" << "(锁定 等于 是)";
    QTest::newRow("no") << false << "(\"IsLock\" = 0)" << "(锁定 等于 否)";
}

void TstQueryBuilder::yesNoAsOneOrZero()
{
    QFETCH(bool, yes);
    QFETCH(QString, sql);
    QFETCH(QString, chinese);

    QueryCondition c = condition(QStringLiteral("锁定"), QStringLiteral("IsLock"),
                                 FieldKind::YesNo, QueryOperator::Equal, QString());
    c.yes = yes;
    const ConditionTexts built = buildCondition(kSqlite, c);
    QCOMPARE(built.sql, sql);
    QCOMPARE(built.chinese, chinese);
}

// An embedded double quote in the field name is doubled by both dialects; Postgres also
// lower-cases the name, so Game"Name becomes "game""name".
void TstQueryBuilder::fieldQuotedByDialect()
{
    const QueryCondition c = condition(QStringLiteral("名称"), QStringLiteral("Game\"Name"),
                                       FieldKind::Text, QueryOperator::Equal, QStringLiteral("a"));
    QCOMPARE(buildCondition(kSqlite, c).sql, QStringLiteral("(\"Game\"\"Name\" = 'a')"));
    QCOMPARE(buildCondition(Dialect(Backend::Postgres), c).sql,
             QStringLiteral("(\"game\"\"name\" = 'a')"));
}

// Every row must be refused. The last row has a valid lower bound, so it shows that the Between
// upper bound in y is checked as well.
void TstQueryBuilder::numberRefused_data()
{
    QTest::addColumn<QueryOperator>("op");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    QTest::newRow("letters") << QueryOperator::Equal << "abc" << "";
    QTest::newRow("empty") << QueryOperator::Equal << "" << "";
    QTest::newRow("statement appended") << QueryOperator::Equal << "1 OR 1=1" << "";
    QTest::newRow("full-width digits") << QueryOperator::Greater << "１２" << "";
    QTest::newRow("hexadecimal") << QueryOperator::Less << "0x10" << "";
    QTest::newRow("bad upper bound") << QueryOperator::Between << "1" << "9); DROP TABLE Game";
}

// buildCondition has to throw Error; reaching QFAIL means the value got through. The message and
// caption are compared verbatim.
void TstQueryBuilder::numberRefused()
{
    QFETCH(QueryOperator, op);
    QFETCH(QString, x);
    QFETCH(QString, y);

    try {
        buildCondition(kSqlite, condition(QStringLiteral("编号"), QStringLiteral("GameID"),
                                          FieldKind::Number, op, x, y));
        QFAIL("a value that is not a number was accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("请输入数字目标值！"));
        QCOMPARE(e.caption(), QStringLiteral("提示"));
    }
}

// The captions are listed in the order queryOperators() yields them. Number and date drop only the
// contains operator, and yes/no keeps only equality.
void TstQueryBuilder::operatorsOffered_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("offered");

    const QStringList all{"等于", "包含有(像)", "大于", "大于等于", "在...之间", "小于", "小于等于"};
    QStringList noContains = all;
    noContains.removeOne(QStringLiteral("包含有(像)"));
    QTest::newRow("text") << int(FieldKind::Text) << all;
    QTest::newRow("number") << int(FieldKind::Number) << noContains;
    QTest::newRow("date") << int(FieldKind::Date) << noContains;
    QTest::newRow("yes/no") << int(FieldKind::YesNo) << QStringList{"等于"};
}

// Filters the full operator list with operatorAllowed and compares the captions as an ordered
// list, so reordering queryOperators() fails the test.
void TstQueryBuilder::operatorsOffered()
{
    QFETCH(int, kind);
    QFETCH(QStringList, offered);

    QStringList allowed;
    for (QueryOperator op : queryOperators())
        if (operatorAllowed(op, static_cast<FieldKind>(kind)))
            allowed << operatorCaption(op);
    QCOMPARE(allowed, offered);
}

void TstQueryBuilder::conditionsJoined_data()
{
    QTest::addColumn<QueryConnector>("connector");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("chinese");

    QTest::newRow("or") << QueryConnector::Or
                        << " (\"GameName\" Like '%秋%') OR  (\"GameName\" Like '%春%')"
                        << " (名称 包含有 '秋') 或者  (名称 包含有 '春')";
    QTest::newRow("and") << QueryConnector::And
                         << " (\"GameName\" Like '%秋%') And  (\"GameName\" Like '%春%')"
                         << " (名称 包含有 '秋') 并且  (名称 包含有 '春')";
}

// Each condition is preceded by a blank, so a connector is followed by two;
// the first condition gets no connector, whichever is chosen.
void TstQueryBuilder::conditionsJoined()
{
    QFETCH(QueryConnector, connector);
    QFETCH(QString, sql);
    QFETCH(QString, chinese);

    // Starts from empty texts; each append extends sql and chinese together, with the connector
    // written as OR or 或者, and And or 并且.
    ConditionTexts texts;
    for (const char* value : {"秋", "春"})
        appendCondition(texts,
                        buildCondition(kSqlite, condition(QStringLiteral("名称"),
                                                          QStringLiteral("GameName"),
                                                          FieldKind::Text, QueryOperator::Like,
                                                          QString::fromUtf8(value))),
                        connector);
    QCOMPARE(texts.sql, sql);
    QCOMPARE(texts.chinese, chinese);
}

// Each expected result replaces the outer where clause of current with WHERE followed by the
// condition, keeps any order by after it, and drops a trailing newline. An empty or blank
// condition leaves the base query with no where clause.
void TstQueryBuilder::composedQuery_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("result");

    const QString c = QStringLiteral(" (\"GameName\" Like '%秋%')");
    QTest::newRow("plain query") << "SELECT * FROM School\n" << c
                                 << "SELECT * FROM School WHERE " + c;
    QTest::newRow("order part kept at the end")
        << "SELECT * FROM Game order by GameID DESC\n" << c
        << "SELECT * FROM Game WHERE " + c + " order by GameID DESC";
    QTest::newRow("existing where dropped")
        << "SELECT * FROM Game Where GameStatus=0" << c << "SELECT * FROM Game WHERE " + c;
    QTest::newRow("existing where dropped, order kept")
        << "select * from Game Where GameStatus=0 order by GameID Desc" << c
        << "select * from Game WHERE " + c + " order by GameID Desc";
    // With no condition the where clause is removed, but the order part is still kept.
    QTest::newRow("no condition: base without where")
        << "SELECT * FROM Game where GameStatus=0 order by GameID DESC" << ""
        << "SELECT * FROM Game order by GameID DESC";
    QTest::newRow("blank condition") << "SELECT * FROM School where SchoolID=3" << "  \n"
                                     << "SELECT * FROM School";
    // The old where clause contains order and where inside a string literal; those words must not
    // be taken as clause starts.
    QTest::newRow("earlier search replaced, keywords in its values ignored")
        << "SELECT * FROM Game WHERE  (\"GameName\" Like '%order where%') order by GameID DESC"
        << c << "SELECT * FROM Game WHERE " + c + " order by GameID DESC";
    // Keywords are matched only as whole words, so OrderIndex and WhereAbouts stay column names.
    QTest::newRow("names containing the keywords")
        << "SELECT OrderIndex, WhereAbouts FROM SetAlmightinessItems ORDER BY OrderIndex" << c
        << "SELECT OrderIndex, WhereAbouts FROM SetAlmightinessItems WHERE " + c
               + " ORDER BY OrderIndex";
    // Identifiers in double quotes or square brackets are not read as keywords.
    QTest::newRow("quoted names are names") << "SELECT \"Order\", [Where] FROM T" << c
                                            << "SELECT \"Order\", [Where] FROM T WHERE " + c;
    // The WHERE and ORDER BY inside the parenthesised subquery are kept; only the outer WHERE is
    // replaced, and the outer ORDER BY is moved after the new condition.
    QTest::newRow("subquery clauses kept")
        << "SELECT p.*, (SELECT s.Name FROM School s WHERE s.SchoolID = p.SchoolID ORDER BY 1 "
           "LIMIT 1) AS SchoolName FROM Player p WHERE p.GameID = 1 ORDER BY p.PlayerNO"
        << c
        << "SELECT p.*, (SELECT s.Name FROM School s WHERE s.SchoolID = p.SchoolID ORDER BY 1 "
           "LIMIT 1) AS SchoolName FROM Player p WHERE " + c + " ORDER BY p.PlayerNO";
}

void TstQueryBuilder::composedQuery()
{
    QFETCH(QString, current);
    QFETCH(QString, condition);
    QFETCH(QString, result);

    // The condition begins with a blank, as appendCondition produces it, so the expected text has
    // two blanks after WHERE.
    QCOMPARE(composeQuery(current, condition), result);
}

QTEST_GUILESS_MAIN(TstQueryBuilder)
#include "tst_query_builder.moc"
