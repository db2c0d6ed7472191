/*
 * Checks the mark rules as table-driven QtTest cases. First come the unit tables, which give each
 * unit a position, a direction, an input mask, an empty mark and a placeholder record. Next is
 * Mask, which turns typed digits or typed marks into fixed-width stored text and back. Then come
 * comparison, record-breaking and place ranking over stored texts, the conversion of a mark to a
 * number, and the shorter forms a mark takes in lists, postings, certificates and workbooks. Most
 * slots read their cases from a matching _data slot through QFETCH and QTEST, and each refusal is
 * checked as a thrown Error.
 */
#include "core/Error.h"
#include "core/marks/Direction.h"
#include "core/marks/MarkCompare.h"
#include "core/marks/MarkDisplay.h"
#include "core/marks/MarkValue.h"
#include "core/marks/Mask.h"
#include "core/marks/Ranking.h"
#include "core/marks/RecordUnits.h"

#include <QtTest>

using namespace velmora;

namespace {

// Shorthands for the two directions, used throughout the data tables.
constexpr Direction Larger = Direction::LargerIsBetter;
constexpr Direction Smaller = Direction::SmallerIsBetter;

// rankPlaces gives an optional place for each mark, in input order. placeText turns each into text
// so that whole lists compare at once, and the expected lists write a mark without a place as an
// empty string.
QStringList placesOf(const QStringList& marks, Direction direction)
{
    QStringList texts;
    for (const std::optional<int>& place : rankPlaces(marks, direction))
        texts << placeText(place);
    return texts;
}

} // namespace

// The slots are declared here and defined below. QtTest runs each X_data before X and then X once
// per row; QTEST compares a value with the current row's column of that name.
class TstMarks : public QObject {
    Q_OBJECT

private slots:
    void unitRows_data();
    void unitRows();
    void unitPositionsMatchTheirRows_data();
    void unitPositionsMatchTheirRows();
    void unitsMissingFromAVariant();
    void rankingSuffix();

    void maskLayout_data();
    void maskLayout();
    void typedDigitsStored_data();
    void typedDigitsStored();
    void typedDigitsRefused_data();
    void typedDigitsRefused();
    void officialTypingStored_data();
    void officialTypingStored();
    void officialTypingRefused_data();
    void officialTypingRefused();
    void storedTextNotFittingMaskRefused_data();
    void storedTextNotFittingMaskRefused();
    void malformedMaskRefused_data();
    void malformedMaskRefused();

    void textOrder_data();
    void textOrder();
    void betterByDirection_data();
    void betterByDirection();
    void emptyMarks_data();
    void emptyMarks();
    void recordBroken_data();
    void recordBroken();
    void placeholderRecordNeverBeaten_data();
    void placeholderRecordNeverBeaten();

    void places_data();
    void places();

    void numericValue_data();
    void numericValue();
    void notANumberRefused_data();
    void notANumberRefused();
    void standardValue_data();
    void standardValue();

    void compactForm_data();
    void compactForm();
    void certificateStripping_data();
    void certificateStripping();
    void postedForm_data();
    void postedForm();
    void wordedForm_data();
    void wordedForm();
    void workbookText();
};

void TstMarks::unitRows_data()
{
    QTest::addColumn<UnitTable>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("emptyMark");
    QTest::addColumn<QString>("placeholder");

    // Within a table, the empty mark and the placeholder follow the direction. Larger-is-better
    // units start from all zeros ("00.00") and smaller-is-better ones from all nines ("99.99"),
    // and the placeholder record sits at the opposite extreme. MeetEvents and Components set no
    // placeholder.
    const auto D = UnitTable::Dictionary;
    QTest::newRow("dictionary metres")
        << D << "米" << 0 << Larger
        << "!90.00;1;_" << "00.00" << "99.99";
    QTest::newRow("dictionary score")
        << D << "(分数)" << 1 << Larger
        << "!9999.00;1;_" << "0000.00" << "9999.99";
    QTest::newRow("dictionary seconds")
        << D << "秒.毫秒" << 2 << Smaller
        << "!90.00;1;_" << "99.99" << "00.00";
    QTest::newRow("dictionary minutes")
        << D << "分:秒.毫秒" << 3 << Smaller
        << "!90:00.00;1;_" << "99:99.99" << "00:00.00";
    QTest::newRow("dictionary hours")
        << D << "小时:分:秒.毫秒" << 4 << Smaller
        << "!90:00:00.00;1;_" << "99:99:99.99" << "00:00:00.00";

    // The same unit can differ between tables. Score here has "!990.00;1;_" against "!9999.00;1;_"
    // in Dictionary and ImportCorrections, and seconds sit at position 1 in Components but at 2
    // elsewhere.
    const auto M = UnitTable::MeetEvents;
    QTest::newRow("meet events score is narrower")
        << M << "(分数)" << 1 << Larger
        << "!990.00;1;_" << "000.00" << "";
    QTest::newRow("meet events metres") << M << "米" << 0 << Larger << "!90.00;1;_" << "00.00" << "";
    QTest::newRow("meet events hours")
        << M << "小时:分:秒.毫秒" << 4 << Smaller
        << "!90:00:00.00;1;_" << "99:99:99.99" << "";

    const auto C = UnitTable::Components;
    QTest::newRow("components metres") << C << "米" << 0 << Larger << "!90.00;1;_" << "00.00" << "";
    QTest::newRow("components seconds")
        << C << "秒.毫秒" << 1 << Smaller
        << "!90.00;1;_" << "99.99" << "";
    QTest::newRow("components minutes")
        << C << "分:秒.毫秒" << 2 << Smaller
        << "!90:00.00;1;_" << "99:99.99" << "";

    const auto I = UnitTable::ImportCorrections;
    QTest::newRow("import score")
        << I << "(分数)" << 1 << Larger
        << "!9999.00;1;_" << "0000.00" << "9999.99";
    QTest::newRow("import seconds")
        << I << "秒.毫秒" << 2 << Smaller
        << "!90.00;1;_" << "99.99" << "00.00";
    // Minutes break the pattern above: the empty mark is "00:00.00", the same as the placeholder
    // and the best mark a smaller-is-better unit can hold.
    QTest::newRow("import minutes template is the best mark")
        << I << "分:秒.毫秒" << 3 << Smaller
        << "!90:00.00;1;_" << "00:00.00" << "00:00.00";
}

void TstMarks::unitRows()
{
    QFETCH(UnitTable, table);
    QFETCH(QString, name);
    const std::optional<RecordUnit> row = unitByName(table, name);
    // When the name is unknown, QVERIFY returns from the slot before the dereferences below.
    QVERIFY(row);
    QTEST(row->position, "position");
    QTEST(row->direction, "direction");
    QTEST(row->mask, "mask");
    QTEST(row->emptyMark, "emptyMark");
    QTEST(row->placeholderRecord, "placeholder");
}

void TstMarks::unitPositionsMatchTheirRows_data()
{
    QTest::addColumn<UnitTable>("table");
    QTest::addColumn<int>("count");
    QTest::newRow("dictionary") << UnitTable::Dictionary << 5;
    QTest::newRow("meet events") << UnitTable::MeetEvents << 5;
    QTest::newRow("components") << UnitTable::Components << 3;
    QTest::newRow("import corrections") << UnitTable::ImportCorrections << 4;
}

void TstMarks::unitPositionsMatchTheirRows()
{
    QFETCH(UnitTable, table);
    QFETCH(int, count);
    // Expected counts are 5, 5, 3 and 4. Positions must run from 0 to count - 1 without gaps,
    // looking a unit up by name must give back the same position, and position count itself must
    // find nothing.
    QCOMPARE(int(recordUnits(table).size()), count);
    for (int position = 0; position < count; ++position) {
        const std::optional<RecordUnit> row = unitAtPosition(table, position);
        QVERIFY(row);
        QCOMPARE(row->position, position);
        QCOMPARE(unitByName(table, row->name)->position, position);
        // Every mask of every variant is one the mask notation understands.
        QCOMPARE(Mask::parse(row->mask).storedWidth(), int(row->emptyMark.size()));
    }
    QVERIFY(!unitAtPosition(table, count));
}

void TstMarks::unitsMissingFromAVariant()
{
    // Each lookup here gives an empty optional: score and hours are missing from Components, hours
    // from ImportCorrections, and 公斤 from Dictionary.
    QVERIFY(!unitByName(UnitTable::Components, QStringLiteral("(分数)")));
    QVERIFY(!unitByName(UnitTable::Components, QStringLiteral("小时:分:秒.毫秒")));
    QVERIFY(!unitByName(UnitTable::ImportCorrections, QStringLiteral("小时:分:秒.毫秒")));
    QVERIFY(!unitByName(UnitTable::Dictionary, QStringLiteral("公斤")));
}

void TstMarks::rankingSuffix()
{
    // The suffixes are compared exactly, so " Desc" and " ASC" keep their different letter case.
    // orderTypeOf is true for larger-is-better and false for smaller-is-better.
    QCOMPARE(velmora::rankingSuffix(directionFromOrderType(true)), QStringLiteral(" Desc"));
    QCOMPARE(velmora::rankingSuffix(directionFromOrderType(false)), QStringLiteral(" ASC"));
    QVERIFY(orderTypeOf(Larger));
    QVERIFY(!orderTypeOf(Smaller));
}

void TstMarks::maskLayout_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("required");
    // In every row, width counts the characters between '!' and the first ';', digits counts the
    // 9s and 0s, and required counts the 0s alone: "!90.00;1;_" gives 5, 4 and 3.
    QTest::newRow("metres and seconds") << "!90.00;1;_" << 5 << 4 << 3;
    QTest::newRow("dictionary score") << "!9999.00;1;_" << 7 << 6 << 2;
    QTest::newRow("meet score") << "!990.00;1;_" << 6 << 5 << 3;
    QTest::newRow("minutes") << "!90:00.00;1;_" << 8 << 6 << 5;
    QTest::newRow("hours") << "!90:00:00.00;1;_" << 11 << 8 << 7;
    QTest::newRow("seconds in tenths") << "!90.0;1;_" << 4 << 3 << 2;
    QTest::newRow("minutes in tenths") << "!90:00.0;1;_" << 7 << 5 << 4;
    QTest::newRow("hours in tenths") << "!90:00:00.0;1;_" << 10 << 7 << 6;
}

void TstMarks::maskLayout()
{
    QFETCH(QString, mask);
    const Mask m = Mask::parse(mask);
    QTEST(m.storedWidth(), "width");
    QTEST(m.digitPositions(), "digits");
    QTEST(m.requiredDigits(), "required");
    // The third section gives the placeholder, and text() hands back the mask exactly as it was
    // parsed.
    QCOMPARE(m.placeholder(), QChar(u'_'));
    QCOMPARE(m.text(), mask);
}

void TstMarks::typedDigitsStored_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // store() fills the digit positions from the right, inserts the mask's separators and leaves
    // unfilled leading positions blank. For example, "987" into "90.00" fills 7, 8 and 9 from the
    // right, with four places for three digits, and yields " 9.87".
    QTest::newRow("9.87 s, tens left empty") << "!90.00;1;_" << "987" << " 9.87";
    QTest::newRow("10.12 s") << "!90.00;1;_" << "1012" << "10.12";
    QTest::newRow("leading zero typed") << "!90.00;1;_" << "0987" << "09.87";
    QTest::newRow("dictionary score") << "!9999.00;1;_" << "98700" << " 987.00";
    QTest::newRow("dictionary score, only decimals") << "!9999.00;1;_" << "50" << "    .50";
    QTest::newRow("meet score") << "!990.00;1;_" << "500" << "  5.00";
    QTest::newRow("59.99 s as minutes") << "!90:00.00;1;_" << "05999" << " 0:59.99";
    QTest::newRow("1 min as minutes") << "!90:00.00;1;_" << "10000" << " 1:00.00";
    QTest::newRow("all minute digits") << "!90:00.00;1;_" << "123456" << "12:34.56";
    QTest::newRow("hours") << "!90:00:00.00;1;_" << "1020340" << " 1:02:03.40";
    QTest::newRow("seconds in tenths") << "!90.0;1;_" << "123" << "12.3";
    QTest::newRow("seconds in tenths, tens empty") << "!90.0;1;_" << "98" << " 9.8";
    QTest::newRow("minutes in tenths") << "!90:00.0;1;_" << "1234" << " 1:23.4";
    QTest::newRow("hours in tenths") << "!90:00:00.0;1;_" << "102034" << " 1:02:03.4";
}

void TstMarks::typedDigitsStored()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const Mask m = Mask::parse(mask);
    // digitsOf reverses store(): blanks are dropped and typed digits kept. So "0987" stores as
    // "09.87" and comes back as "0987", while "987" comes back without a leading zero.
    QCOMPARE(m.store(typed), stored);
    QCOMPARE(stored.size(), m.storedWidth());
    QCOMPARE(m.digitsOf(stored), typed);
}

void TstMarks::typedDigitsRefused_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    // "!90.00;1;_" requires three digits and allows four, so "98" and "" are too few and "12345"
    // is too many. A point or a full-width digit is refused outright, and "5999" gives minutes
    // only four of their five required digits.
    QTest::newRow("required digit missing") << "!90.00;1;_" << "98";
    QTest::newRow("nothing typed") << "!90.00;1;_" << "";
    QTest::newRow("too many digits") << "!90.00;1;_" << "12345";
    QTest::newRow("separator typed") << "!90.00;1;_" << "9.87";
    QTest::newRow("full-width digits") << "!90.00;1;_" << "９８７";
    QTest::newRow("minutes missing") << "!90:00.00;1;_" << "5999";
    QTest::newRow("hours too long") << "!90:00:00.00;1;_" << "123456789";
    QTest::newRow("tenths given hundredths") << "!90.0;1;_" << "1230";
}

void TstMarks::typedDigitsRefused()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QVERIFY_THROWS_EXCEPTION(Error, Mask::parse(mask).store(typed));
}

// Typed with separators the groups line up from the right; digits alone
// read as the grid's mask reads them. Either way the stored form is the
// mask's, and storing a stored form again changes nothing.
void TstMarks::officialTypingStored_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // With separators, each group is padded to the mask. For example, "2:5.1" becomes minutes "
    // 2", seconds "05" and hundredths "10", giving " 2:05.10", and a missing minute group becomes
    // " 0", as in " 0:59.99". Without a separator, "1479" stores as store() would, "  14.79",
    // while "1479." reads as whole points, "1479.00". Unlike store(), an empty entry stores as
    // empty.
    QTest::newRow("9.85 s") << "!90.00;1;_" << "9.85" << " 9.85";
    QTest::newRow("9.85 s as digits") << "!90.00;1;_" << "985" << " 9.85";
    QTest::newRow("12.34 m") << "!90.00;1;_" << "12.34" << "12.34";
    QTest::newRow("tenth filled to hundredths") << "!90.00;1;_" << "12.3" << "12.30";
    QTest::newRow("whole metres with a point") << "!90.00;1;_" << "7." << " 7.00";
    QTest::newRow("1:05.3 in hundredths") << "!90:00.00;1;_" << "1:05.3" << " 1:05.30";
    QTest::newRow("1:05.3 in tenths") << "!90:00.0;1;_" << "1:05.3" << " 1:05.3";
    QTest::newRow("59.99 s under minutes") << "!90:00.00;1;_" << "59.99" << " 0:59.99";
    QTest::newRow("one-digit seconds") << "!90:00.00;1;_" << "2:5.1" << " 2:05.10";
    QTest::newRow("hours") << "!90:00:00.00;1;_" << "1:02:03.4" << " 1:02:03.40";
    QTest::newRow("minutes under hours") << "!90:00:00.00;1;_" << "5:03.2" << " 0:05:03.20";
    QTest::newRow("1479 points as digits") << "!9999.00;1;_" << "1479" << "  14.79";
    QTest::newRow("1479 points typed whole") << "!9999.00;1;_" << "1479." << "1479.00";
    QTest::newRow("meet score") << "!990.00;1;_" << "87.5" << " 87.50";
    QTest::newRow("nothing typed") << "!90.00;1;_" << "" << "";
}

void TstMarks::officialTypingStored()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const Mask m = Mask::parse(mask);
    QCOMPARE(m.storeTyped(typed), stored);
    // Storing the stored form again, with its leading blanks trimmed, must return it unchanged;
    // for the empty case both sides are "".
    QCOMPARE(m.storeTyped(stored.trimmed()), stored);
}

void TstMarks::officialTypingRefused_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::newRow("too few digits") << "!90.00;1;_" << "12";
    QTest::newRow("three decimals") << "!90.00;1;_" << "9.856";
    QTest::newRow("too many whole digits") << "!90.00;1;_" << "123.4";
    QTest::newRow("colon in metres") << "!90.00;1;_" << "1:05";
    QTest::newRow("two points") << "!90:00.00;1;_" << "1.05.3";
    // Seconds past 59 are refused in both kinds of typing: "16530" as digits reads 1:65.30 and
    // fails like "1:65.3". As digits, "12" has fewer than the three required.
    QTest::newRow("seconds past 59") << "!90:00.00;1;_" << "1:65.3";
    QTest::newRow("seconds past 59 as digits") << "!90:00.00;1;_" << "16530";
    QTest::newRow("hundredths where tenths") << "!90.0;1;_" << "12.34";
    QTest::newRow("letter") << "!90.00;1;_" << "9.8a";
    QTest::newRow("blank inside") << "!90.00;1;_" << "9 .85";
    QTest::newRow("full-width digit") << "!90.00;1;_" << QStringLiteral("９.85");
}

void TstMarks::officialTypingRefused()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QVERIFY_THROWS_EXCEPTION(Error, Mask::parse(mask).storeTyped(typed));
}

void TstMarks::storedTextNotFittingMaskRefused_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    // digitsOf checks a stored text against the mask layout. "12.3" has four characters where five
    // are stored, "12:30" puts a colon where the mask has a point, and a blank is refused in a
    // required place or after a digit.
    QTest::newRow("tenths mark under hundredths") << "!90.00;1;_" << "12.3";
    QTest::newRow("colon where a point belongs") << "!90.00;1;_" << "12:30";
    QTest::newRow("blank in a required place") << "!90.00;1;_" << "1 .23";
    QTest::newRow("blank after a digit") << "!90:00.00;1;_" << "1 :00.00";
    QTest::newRow("letter") << "!90.00;1;_" << "1a.23";
}

void TstMarks::storedTextNotFittingMaskRefused()
{
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QVERIFY_THROWS_EXCEPTION(Error, Mask::parse(mask).digitsOf(stored));
}

void TstMarks::malformedMaskRefused_data()
{
    QTest::addColumn<QString>("mask");
    // Each row breaks one part of the notation: the leading '!', the middle section 1, the count
    // of three sections, the known pattern characters, or having any digit position at all.
    QTest::newRow("empty") << "";
    QTest::newRow("no right alignment") << "90.00;1;_";
    QTest::newRow("literals not stored") << "!90.00;0;_";
    QTest::newRow("two sections") << "!90.00;1";
    QTest::newRow("unknown pattern character") << "!9a.00;1;_";
    QTest::newRow("no digit position") << "!:.;1;_";
}

void TstMarks::malformedMaskRefused()
{
    QFETCH(QString, mask);
    QVERIFY_THROWS_EXCEPTION(Error, Mask::parse(mask));
}

void TstMarks::textOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // compareMarks treats a leading blank like a typed zero, so " 9.87" ties "09.87" and sorts
    // after "09.80". "12.3" sorts before "12.30" instead of tying with it, and an empty mark sorts
    // before every mark.
    QTest::newRow("blank-led 9.87 before 10.12") << " 9.87" << "10.12" << -1;
    QTest::newRow("59.99 s before 1 min") << " 0:59.99" << " 1:00.00" << -1;
    QTest::newRow("tenths before hundredths") << "12.3" << "12.30" << -1;
    QTest::newRow("empty before any mark") << "" << " 9.87" << -1;
    QTest::newRow("greater") << "08.20" << "08.19" << 1;
    QTest::newRow("identical") << "08.20" << "08.20" << 0;
    QTest::newRow("blank and typed zero are one time") << " 9.87" << "09.87" << 0;
    QTest::newRow("blank-led 9.87 after typed 09.80") << " 9.87" << "09.80" << 1;
    QTest::newRow("blank-led 5 m above the zero template") << " 5.00" << "00.00" << 1;
}

void TstMarks::textOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // Only the sign of compareMarks is checked. Swapping the arguments must flip it, and
    // isSameMark must agree with a zero.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    QCOMPARE(sign(compareMarks(a, b)), order);
    QCOMPARE(sign(compareMarks(b, a)), -order);
    QCOMPARE(isSameMark(a, b), order == 0);
}

void TstMarks::betterByDirection_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("other");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<bool>("better");
    // isBetter is strict: an equal mark is never better, in either direction.
    QTest::newRow("longer throw") << "45.10" << "44.90" << Larger << true;
    QTest::newRow("shorter throw") << "44.90" << "45.10" << Larger << false;
    QTest::newRow("faster run") << " 9.87" << "10.12" << Smaller << true;
    QTest::newRow("slower run") << "10.12" << " 9.87" << Smaller << false;
    QTest::newRow("equal is not better") << "10.12" << "10.12" << Smaller << false;
}

void TstMarks::betterByDirection()
{
    QFETCH(QString, mark);
    QFETCH(QString, other);
    QFETCH(Direction, direction);
    QTEST(isBetter(mark, other, direction), "better");
}

void TstMarks::emptyMarks_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("empty");
    // A mark is empty when it holds no digit, so blanks and separators alone count as empty. Any
    // digit makes it non-empty, even in the all-nines template "99:99.99".
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("blanks") << "     " << true;
    QTest::newRow("blanks and separators") << "  :  .  " << true;
    QTest::newRow("zero mark") << "00.00" << false;
    QTest::newRow("template of a time") << "99:99.99" << false;
    QTest::newRow("one digit") << "    .5 " << false;
}

void TstMarks::emptyMarks()
{
    QFETCH(QString, mark);
    QTEST(isEmptyMark(mark), "empty");
}

void TstMarks::recordBroken_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("record");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<bool>("beaten");
    // A record falls only to a strictly better mark. An empty or blank record is beaten by any
    // mark when larger is better and by none when smaller is better, and an empty or blank mark
    // never beats anything. Under smaller-is-better, "12.3" beats "12.30" because it sorts lower.
    QTest::newRow("farther jump") << "08.21" << "08.20" << Larger << true;
    QTest::newRow("equal jump") << "08.20" << "08.20" << Larger << false;
    QTest::newRow("shorter jump") << "08.19" << "08.20" << Larger << false;
    QTest::newRow("faster run") << "10.11" << "10.12" << Smaller << true;
    QTest::newRow("equal run") << "10.12" << "10.12" << Smaller << false;
    QTest::newRow("slower run") << "10.13" << "10.12" << Smaller << false;
    QTest::newRow("tenths mark is shorter than a hundredths record")
        << "12.3" << "12.30" << Smaller << true;
    QTest::newRow("empty record, larger is better") << "01.00" << "" << Larger << true;
    QTest::newRow("empty record, smaller is better") << "10.12" << "" << Smaller << false;
    QTest::newRow("blank record, larger is better") << "01.00" << "  .  " << Larger << true;
    QTest::newRow("blank record, smaller is better") << "10.12" << "  .  " << Smaller << false;
    QTest::newRow("empty mark never beats") << "" << "10.12" << Smaller << false;
    QTest::newRow("blank mark never beats") << "  .  " << "10.12" << Smaller << false;
    QTest::newRow("empty mark, empty record") << "" << "" << Larger << false;
}

void TstMarks::recordBroken()
{
    QFETCH(QString, mark);
    QFETCH(QString, record);
    QFETCH(Direction, direction);
    QTEST(beatsRecord(mark, record, direction), "beaten");
}

void TstMarks::placeholderRecordNeverBeaten_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("mark");
    // Each Dictionary placeholder sits at the extreme of its direction, and every mark here,
    // including one equal to the placeholder such as "00.00" for seconds, fails to beat it because
    // beating needs a strictly better mark.
    QTest::newRow("metres, the largest mark") << "米" << "99.99";
    QTest::newRow("metres, a world record") << "米" << "98.48";
    QTest::newRow("score") << "(分数)" << "9999.99";
    QTest::newRow("seconds") << "秒.毫秒" << "09.58";
    QTest::newRow("seconds, the smallest mark") << "秒.毫秒" << "00.00";
    QTest::newRow("seconds, blank-led") << "秒.毫秒" << " 9.58";
    QTest::newRow("minutes, blank-led") << "分:秒.毫秒" << " 3:26.00";
    QTest::newRow("minutes") << "分:秒.毫秒" << "03:26.00";
    QTest::newRow("hours") << "小时:分:秒.毫秒" << "02:01:09.00";
}

void TstMarks::placeholderRecordNeverBeaten()
{
    QFETCH(QString, unit);
    QFETCH(QString, mark);
    const RecordUnit row = *unitByName(UnitTable::Dictionary, unit);
    QVERIFY(!beatsRecord(mark, row.placeholderRecord, row.direction));
}

void TstMarks::places_data()
{
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QStringList>("places");
    // Tied marks share the best place and use up the places behind them. In the first row both
    // 10.20s are 1st, 10.50 is 3rd and 11.00 is 4th; with two pairs, 10.0 takes 1, 10.1 takes 3
    // and 10.2 takes 5. Empty marks get no place and take no number, while an untouched "99.99"
    // counts as a mark and ranks last.
    QTest::newRow("tie shares the better place, next skipped")
        << QStringList{"10.50", "10.20", "10.20", "11.00"} << Smaller
        << QStringList{"3", "1", "1", "4"};
    QTest::newRow("larger is better")
        << QStringList{"07.00", "07.20", "07.00", "06.50"} << Larger
        << QStringList{"2", "1", "2", "4"};
    QTest::newRow("two ties in a row")
        << QStringList{"10.1", "10.0", "10.1", "10.0", "10.2"} << Smaller
        << QStringList{"3", "1", "3", "1", "5"};
    QTest::newRow("all tied") << QStringList{"05.00", "05.00", "05.00"} << Larger
                              << QStringList{"1", "1", "1"};
    QTest::newRow("empty mark gets no place in a smaller-is-better event")
        << QStringList{"10.50", "", "10.20"} << Smaller << QStringList{"2", "", "1"};
    QTest::newRow("empty marks use up no number")
        << QStringList{"", "10.20", "", "10.30"} << Smaller << QStringList{"", "1", "", "2"};
    QTest::newRow("blanks and separators are empty")
        << QStringList{"  :  .  ", " 1:00.00"} << Smaller << QStringList{"", "1"};
    QTest::newRow("untouched template ranks last")
        << QStringList{"99.99", "10.20"} << Smaller << QStringList{"2", "1"};
    QTest::newRow("tenths and hundredths do not tie")
        << QStringList{"12.30", "12.3"} << Smaller << QStringList{"2", "1"};
    QTest::newRow("blank-led time is faster")
        << QStringList{"10.12", " 9.87"} << Smaller << QStringList{"2", "1"};
    QTest::newRow("under a minute before a minute")
        << QStringList{" 1:00.00", " 0:59.99"} << Smaller << QStringList{"2", "1"};
    QTest::newRow("typed leading zero ties the blank-led time")
        << QStringList{" 9.87", "10.00", "09.87"} << Smaller << QStringList{"1", "3", "1"};
    QTest::newRow("nobody") << QStringList{} << Smaller << QStringList{};
}

void TstMarks::places()
{
    QFETCH(QStringList, marks);
    QFETCH(Direction, direction);
    QTEST(placesOf(marks, direction), "places");
}

void TstMarks::numericValue_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<double>("value");
    // Times turn into seconds: " 1:02:03.40" is 3600 + 120 + 3.40 = 3723.4, and " 2:05.3" is
    // 125.3. An empty mark, blanks or a lone point give 0. QTEST compares these doubles fuzzily,
    // unlike standardValue below.
    QTest::newRow("seconds") << "10.12" << 10.12;
    QTest::newRow("blank-led seconds") << " 9.87" << 9.87;
    QTest::newRow("under a minute as minutes") << " 0:59.99" << 59.99;
    QTest::newRow("minutes") << "01:05.00" << 65.0;
    QTest::newRow("hours") << " 1:02:03.40" << 3723.4;
    QTest::newRow("tenths") << " 2:05.3" << 125.3;
    QTest::newRow("score") << " 987.00" << 987.0;
    QTest::newRow("combined total") << "0000.00" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks") << "   " << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
}

void TstMarks::numericValue()
{
    QFETCH(QString, mark);
    QTEST(markValue(mark), "value");
}

void TstMarks::notANumberRefused_data()
{
    QTest::addColumn<QString>("mark");
    // A letter anywhere, a second point, a sign, an exponent or a comma makes markValue throw
    // instead of returning a number.
    QTest::newRow("letters") << "DNF";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("sign") << "-5.00";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("comma") << "9,87";
    QTest::newRow("letters in a minute part") << "x:05.00";
}

void TstMarks::notANumberRefused()
{
    QFETCH(QString, mark);
    QVERIFY_THROWS_EXCEPTION(Error, markValue(mark));
}

void TstMarks::standardValue_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("standard");
    QTest::addColumn<bool>("centimetres");
    QTest::addColumn<double>("value");
    // For a centimetre standard the mark comes back in whole centimetres ("07.00" gives 700).
    // Other standards keep metres, or seconds for times (" 2:10.00" gives 130). " 1.13" must give
    // exactly 113, although 1.13 held as a double and multiplied by 100 rounds to just below 113.
    QTest::newRow("men's long jump") << "07.00" << 9 << true << 700.0;
    QTest::newRow("men's high jump") << " 2.13" << 8 << true << 213.0;
    QTest::newRow("men's pole vault") << " 5.09" << 12 << true << 509.0;
    QTest::newRow("women's high jump without float noise") << " 1.13" << 21 << true << 113.0;
    QTest::newRow("women's long jump") << " 6.45" << 22 << true << 645.0;
    QTest::newRow("women's pole vault") << " 4.15" << 25 << true << 415.0;
    QTest::newRow("shot put stays in metres") << "15.00" << 10 << false << 15.0;
    QTest::newRow("javelin stays in metres") << "60.12" << 24 << false << 60.12;
    QTest::newRow("100 m in seconds") << "10.50" << 1 << false << 10.5;
    QTest::newRow("800 m in seconds") << " 2:10.00" << 17 << false << 130.0;
}

void TstMarks::standardValue()
{
    QFETCH(QString, mark);
    QFETCH(int, standard);
    QFETCH(double, value);
    QTEST(isCentimetreStandard(standard), "centimetres");
    // Exactly: the points formula truncates.
    const double actual = velmora::standardValue(mark, standard);
    // Checked with ==, not QCOMPARE's fuzzy test, and printed with 17 digits on failure, so a
    // value such as 112.99999999999999 shows up as such.
    QVERIFY2(actual == value, qPrintable(QString::number(actual, 'g', 17)));
}

void TstMarks::compactForm_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("readable"); // hundredths kept
    // compactMark drops leading zeros and blanks, a zero leading group and ".00" hundredths, so
    // "01:05.00" becomes "1:05"; readableMark keeps the hundredths, giving "1:05.00". A zero group
    // between others stays, as in "1:00:05", "00.50" keeps "0.50", and a points mark of "0"
    // compacts to "" but reads "0".
    QTest::newRow("minutes") << "01:05.00" << "1:05" << "1:05.00";
    QTest::newRow("score") << "0987.00" << "987" << "987.00";
    QTest::newRow("meet score, blank-led") << "  5.00" << "5" << "5.00";
    QTest::newRow("half a metre") << "00.50" << "0.50" << "0.50";
    QTest::newRow("under a minute") << "00:12.30" << "12.30" << "12.30";
    QTest::newRow("under a minute, blank-led") << " 0:12.30" << "12.30" << "12.30";
    QTest::newRow("blank-led seconds") << " 9.87" << "9.87" << "9.87";
    QTest::newRow("whole minutes") << "03:00.00" << "3:00" << "3:00.00";
    QTest::newRow("whole seconds") << "10.00" << "10" << "10.00";
    QTest::newRow("tenths") << "12.3" << "12.3" << "12.3";
    QTest::newRow("hours with zero minutes keep them") << "01:00:05.00" << "1:00:05" << "1:00:05.00";
    QTest::newRow("hours mark under a minute") << "00:00:12.30" << "12.30" << "12.30";
    QTest::newRow("points of 0") << "0" << "" << "0";
    QTest::newRow("points") << "975" << "975" << "975";
}

void TstMarks::compactForm()
{
    QFETCH(QString, mark);
    QTEST(compactMark(mark), "compact");
    QTEST(readableMark(mark), "readable");
}

void TstMarks::certificateStripping_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("printed");
    // One pass of strippedMark does not always reach the printed form. "00:08.30" lists as "08.30"
    // and only the second pass gives "8.30"; for the other rows the second pass changes nothing.
    QTest::newRow("under a minute") << "00:58.30" << "58.30" << "58.30";
    QTest::newRow("seconds") << "09.87" << "9.87" << "9.87";
    QTest::newRow("blank-led seconds") << " 9.87" << "9.87" << "9.87";
    QTest::newRow("minutes") << "03:18.65" << "3:18.65" << "3:18.65";
    QTest::newRow("single-digit seconds as minutes") << "00:08.30" << "08.30" << "8.30";
    QTest::newRow("score") << "0087.50" << "87.50" << "87.50";
    QTest::newRow("no leading zero") << "10.12" << "10.12" << "10.12";
}

void TstMarks::certificateStripping()
{
    QFETCH(QString, mark);
    QFETCH(QString, listed);
    QCOMPARE(strippedMark(mark), listed);
    QTEST(strippedMark(listed), "printed");
}

void TstMarks::postedForm_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("posted");
    // postedMark keeps one zero before a colon ("0:58.30") but none before a point ("005.20" gives
    // "5.20"), and leaves an empty mark empty.
    QTest::newRow("seconds") << "09.85" << "9.85";
    QTest::newRow("metres with two zeros") << "005.20" << "5.20";
    QTest::newRow("minutes keep one zero") << "00:58.30" << "0:58.30";
    QTest::newRow("blank-led seconds") << " 9.87" << "9.87";
    QTest::newRow("no leading zero") << "10.12" << "10.12";
    QTest::newRow("empty") << "" << "";
}

void TstMarks::postedForm()
{
    QFETCH(QString, mark);
    QTEST(postedMark(mark), "posted");
}

void TstMarks::wordedForm_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("worded");
    // The words replace the separators of the unit: " 3:18.65" words as "3分18秒65", and a zero hour
    // or minute group disappears, so "00:00:12.30" gives "12秒30". A unit with no words hands back
    // the stripped mark unchanged.
    QTest::newRow("under a minute") << "00:58.30" << "分:秒.毫秒" << "58秒30";
    QTest::newRow("minutes") << "03:18.65" << "分:秒.毫秒" << "3分18秒65";
    QTest::newRow("blank-led minutes") << " 3:18.65" << "分:秒.毫秒" << "3分18秒65";
    QTest::newRow("seconds") << "09.87" << "秒.毫秒" << "9秒87";
    QTest::newRow("metres") << "07.20" << "米" << "7.20米";
    QTest::newRow("score") << "0987.00" << "(分数)" << "987.00分";
    QTest::newRow("hours") << "01:02:03.40" << "小时:分:秒.毫秒" << "1小时02分03秒40";
    QTest::newRow("hours mark under an hour") << "00:45:12.30" << "小时:分:秒.毫秒" << "45分12秒30";
    QTest::newRow("hours mark under ten minutes") << "00:05:12.30" << "小时:分:秒.毫秒" << "5分12秒30";
    QTest::newRow("hours mark under a minute") << "00:00:12.30" << "小时:分:秒.毫秒" << "12秒30";
    QTest::newRow("unknown unit has no words") << "12.30" << "公斤" << "12.30";
}

// As a certificate prints it: the list holds the stripped mark, and the
// words go onto that.
void TstMarks::wordedForm()
{
    QFETCH(QString, mark);
    QFETCH(QString, unit);
    QTEST(wordedMark(strippedMark(mark), unit), "worded");
}

void TstMarks::workbookText()
{
    // workbookText puts "@" in front of the text as given, leading blank included, so " 9.87"
    // becomes "@ 9.87"; a compact mark gets the same prefix.
    QCOMPARE(velmora::workbookText(QStringLiteral(" 9.87")), QStringLiteral("@ 9.87"));
    QCOMPARE(velmora::workbookText(compactMark(QStringLiteral("01:05.00"))),
             QStringLiteral("@1:05"));
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TstMarks)
#include "tst_marks.moc"
