// Reading a fetched row's values by name: each type a driver hands back
// read as text, whole number, number and yes/no.
#include "core/Error.h"
#include "core/data/Row.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

using namespace velmora;

namespace {

// Builds a one-field Row named Value whose field type is the value's own metatype, so each row
// reads the value as a driver would type it; the field description is shared through a const
// shared_ptr.
Row oneValue(const QVariant& value)
{
    QSqlRecord shape;
    shape.append(QSqlField(QStringLiteral("Value"), value.metaType()));
    return Row(std::make_shared<const ResultFields>(shape), {value});
}

} // namespace

class TestRow : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a held value and what it must read as text, int, double and bool. For
    // example, 2.5 reads as 3 and -0.4 as 0; " f " and "FALSE" read false while "x" reads true;
    // null and empty values read as empty text, 0 and false.
    void readsEachHeldType_data()
    {
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("whole");
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("yes");
        QTest::newRow("int") << QVariant(7) << "7" << 7 << 7.0 << true;
        QTest::newRow("int zero") << QVariant(0) << "0" << 0 << 0.0 << false;
        QTest::newRow("long long") << QVariant(qlonglong(42)) << "42" << 42 << 42.0 << true;
        QTest::newRow("double, rounded up") << QVariant(2.5) << "2.5" << 3 << 2.5 << true;
        QTest::newRow("double below one half") << QVariant(-0.4) << "-0.4" << 0 << -0.4 << true;
        QTest::newRow("numeric text") << QVariant(QStringLiteral("12")) << "12" << 12 << 12.0 << true;
        QTest::newRow("text f") << QVariant(QStringLiteral(" f ")) << " f " << 0 << 0.0 << false;
        QTest::newRow("text false") << QVariant(QStringLiteral("FALSE")) << "FALSE" << 0 << 0.0 << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("x")) << "x" << 0 << 0.0 << true;
        QTest::newRow("empty text") << QVariant(QString()) << "" << 0 << 0.0 << false;
        QTest::newRow("null") << QVariant() << "" << 0 << 0.0 << false;
        QTest::newRow("null of a type") << QVariant(QMetaType::fromType<int>()) << "" << 0 << 0.0 << false;
        QTest::newRow("bool") << QVariant(true) << "true" << 1 << 1.0 << true;
    }

    void readsEachHeldType()
    {
        QFETCH(QVariant, held);
        QFETCH(QString, text);
        QFETCH(int, whole);
        QFETCH(double, number);
        QFETCH(bool, yes);
        const Row r = oneValue(held);
        // The name is written as Value, value and VALUE across the four reads, so the lookup must
        // ignore case.
        QCOMPARE(r.text(QStringLiteral("Value")), text);
        QCOMPARE(r.toInt(QStringLiteral("value")), whole);
        QCOMPARE(r.toDouble(QStringLiteral("VALUE")), number);
        QCOMPARE(r.toBool(QStringLiteral("Value")), yes);
        // A name that no field has throws instead of giving a default.
        QVERIFY_THROWS_EXCEPTION(Error, r.toInt(QStringLiteral("Other")));
    }
};

QTEST_GUILESS_MAIN(TestRow)
#include "tst_row.moc"
