/*
 * Turns the text of a comma-separated dictionary file into dictionary event drafts with their
 * combined components. commaLines splits the text into records under dictionaryFileColumns, and
 * each record's fields are read by position through the Column enum. Every field is checked as it
 * is read. The first bad field stops the parse, and its message is prefixed with the record's
 * line; a file yielding no events is refused.
 */
#include "core/reference/DictionaryFile.h"

#include "core/Error.h"
#include "core/data/CommaFile.h"
#include "core/marks/Mask.h"
#include "core/marks/RecordUnits.h"
#include "core/reference/EventDictionary.h"
#include "core/reference/ScoringStandards.h"

#include <QDate>

namespace velmora {

namespace {

const QString kSmallerFirst = QStringLiteral("从小到大排序");
const QString kLargerFirst = QStringLiteral("从大到小排序");
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

// These are positions into each record's fields, in the same order as dictionaryFileColumns, so
// the two must change together.
enum Column {
    Kind, AgeGroup, PlayItem, Sex, IsTeam, IsCombined, Unit, Order, Record, RecordSchool,
    RecordKeeper, RecordDate, Components, Remark
};

QString oneOf(const QString& label, const QString& value, const QStringList& choices)
{
    // Matching is exact and case-sensitive, with no trimming; the refusal lists every allowed
    // choice.
    if (!choices.contains(value))
        throw Error(QStringLiteral("%1只能是“%2”，不能是“%3”")
                        .arg(label, choices.join(QStringLiteral("”、“")), value));
    return value;
}

bool yesNo(const QString& label, const QString& value)
{
    return oneOf(label, value, {kYes, kNo}) == kYes;
}

RecordUnit recordUnit(const QString& name)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Dictionary, name);
    if (!unit)
        throw Error(QStringLiteral("未知的成绩单位：“%1”").arg(name));
    return *unit;
}

Direction direction(const QString& text, const RecordUnit& unit)
{
    // A blank order takes the unit's own direction; any other text must be one of the two order
    // phrases.
    if (text.isEmpty())
        return unit.direction;
    return oneOf(QStringLiteral("排序"), text, {kSmallerFirst, kLargerFirst}) == kLargerFirst
               ? Direction::LargerIsBetter
               : Direction::SmallerIsBetter;
}

QString standingRecord(const QString& text, const RecordUnit& unit)
{
    if (text.isEmpty())
        return unit.placeholderRecord;
    // Fields are trimmed: the blanks the mask puts before a short mark come
    // back by right-aligning it.
    const Mask mask = Mask::parse(unit.mask);
    // Padding only lengthens: if storedWidth were 8, "9.58" would become four spaces then "9.58",
    // while a longer text stays as it is for fits to judge.
    const QString stored = text.rightJustified(mask.storedWidth(), QLatin1Char(' '));
    if (!mask.fits(stored))
        throw Error(QStringLiteral("大会纪录“%1”不是成绩单位“%2”的格式（%3）")
                        .arg(text, unit.name, unit.placeholderRecord));
    return stored;
}

QDate recordDate(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Only ISO year-month-day text is accepted; a blank field gives an invalid date.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw Error(QStringLiteral("纪录时间应为“年-月-日”（如2026-05-04）：“%1”").arg(text));
    return date;
}

// "名称/成绩单位[/评分标准]"
CombinedComponentDraft component(const QString& text, int order)
{
    // A third part names the scoring standard; without it, the component's own name must be a
    // standard's name, so "A/unit" looks up standard "A".
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3 || parts[0].trimmed().isEmpty())
        throw Error(QStringLiteral("全能分项应写成“名称/成绩单位”或“名称/成绩单位/评分标准”：“%1”")
                        .arg(text));
    CombinedComponentDraft c;
    c.playItem = parts[0].trimmed();
    c.recordUnit = oneOf(QStringLiteral("全能分项的成绩单位"), parts[1].trimmed(), componentUnitNames());
    c.orderIndex = order;
    const QString standardName = parts.size() == 3 ? parts[2].trimmed() : c.playItem;
    const std::optional<ScoringStandard> standard = scoringStandardByName(standardName);
    if (!standard)
        throw Error(QStringLiteral("“%1”不是全能评分标准，请写成“名称/成绩单位/评分标准”").arg(standardName));
    c.standard = standard->index;
    return c;
}

QList<CombinedComponentDraft> components(const QString& text, bool combined)
{
    QList<CombinedComponentDraft> list;
    // A blank field means no components, even for a combined event.
    if (text.isEmpty())
        return list;
    if (!combined)
        throw Error(QStringLiteral("不是全能项目，不能有全能分项"));
    const QStringList parts = text.split(QLatin1Char(';'));
    // The limit is the count of order numbers, ten. Each component's order is its 1-based
    // position, so "A/u;B/u" gives orders 1 and 2.
    const qsizetype most = componentOrderNumbers().size();
    if (parts.size() > most)
        throw Error(QStringLiteral("全能分项最多%1个，实际有%2个").arg(most).arg(parts.size()));
    for (const QString& part : parts)
        list << component(part, int(list.size()) + 1);
    return list;
}

DictionaryFileEvent event(const QStringList& fields)
{
    DictionaryFileEvent e;
    DictionaryEventDraft& d = e.event;
    d.kind = oneOf(QStringLiteral("类别"), fields[Kind], dictionaryKinds());
    d.ageGroup = fields[AgeGroup];
    d.playItem = fields[PlayItem];
    // Only the event name must not be blank; age group, record school, keeper and remark pass
    // through as given.
    if (d.playItem.isEmpty())
        throw Error(QStringLiteral("项目名称不能为空"));
    d.sex = oneOf(QStringLiteral("性别"), fields[Sex], dictionarySexes());
    d.isTeam = yesNo(QStringLiteral("团体"), fields[IsTeam]);
    d.isCombined = yesNo(QStringLiteral("全能"), fields[IsCombined]);
    // The unit is resolved before order and record because both of their defaults come from it.
    const RecordUnit unit = recordUnit(fields[Unit]);
    d.recordUnit = unit.name;
    d.direction = direction(fields[Order], unit);
    d.newRecord = standingRecord(fields[Record], unit);
    d.nrSchool = fields[RecordSchool];
    d.nrKeeper = fields[RecordKeeper];
    d.nrTime = recordDate(fields[RecordDate]);
    e.components = components(fields[Components], d.isCombined);
    d.remark = fields[Remark];
    return e;
}

} // namespace

QStringList dictionaryFileColumns()
{
    return {QStringLiteral("类别"),   QStringLiteral("组别"),     QStringLiteral("项目名称"),
            QStringLiteral("性别"),   QStringLiteral("团体"),     QStringLiteral("全能"),
            QStringLiteral("成绩单位"), QStringLiteral("排序"),     QStringLiteral("大会纪录"),
            QStringLiteral("所属单位"), QStringLiteral("保持者"),   QStringLiteral("纪录时间"),
            QStringLiteral("全能分项"), QStringLiteral("备注")};
}

QList<DictionaryFileEvent> parseDictionaryFile(const QString& text)
{
    QList<DictionaryFileEvent> events;
    for (const CommaLine& record : commaLines(text, dictionaryFileColumns())) {
        try {
            // Only errors raised while reading a record are caught and prefixed with its line; the
            // line is stored on the event after it is appended.
            events << event(record.fields);
        } catch (const Error& e) {
            throw Error(atLine(record.line, e.message()));
        }
        events.last().line = record.line;
    }
    if (events.isEmpty())
        throw Error(QStringLiteral("文件里没有竞赛项目。"));
    return events;
}

} // namespace velmora
