/*
 * Holds the fixed table of combined-event scoring standards, built on the first call into a
 * function-local static vector. Each entry's position becomes its index, which is the value
 * PlayItemKey stores. An entry's kind follows from its measure: Seconds gives 径赛, and Metres or
 * Centimetres gives 田赛. Lookup by index checks the bounds of that vector, while lookup by name
 * scans it for an exact match.
 */
#include "core/reference/ScoringStandards.h"

namespace velmora {

namespace {

std::vector<ScoringStandard> buildStandards()
{
    const QString track = QStringLiteral("径赛");
    const QString field = QStringLiteral("田赛");
    using M = StandardMeasure;
    // name is a UTF-16 literal, converted with QString::fromUtf16 below.
    struct Entry {
        const char16_t* name;
        M measure;
        double a, b, c;
    };
    // Order matters: moving or inserting a row shifts every later index and changes what stored
    // PlayItemKey values refer to.
    const Entry entries[] = {
        {u"男子60米", M::Seconds, 58.015, 11.5, 1.81},
        {u"男子100米", M::Seconds, 25.4347, 18, 1.81},
        {u"男子200米", M::Seconds, 5.8425, 38, 1.81},
        {u"男子400米", M::Seconds, 1.53775, 82, 1.81},
        {u"男子1000米", M::Seconds, 0.08713, 305.5, 1.85},
        {u"男子1500米", M::Seconds, 0.03768, 480, 1.85},
        {u"男子60米栏", M::Seconds, 20.5173, 15.5, 1.92},
        {u"男子110米栏", M::Seconds, 5.74352, 28.5, 1.92},
        {u"男子跳高", M::Centimetres, 0.8465, 75, 1.42},
        {u"男子跳远", M::Centimetres, 0.14354, 220, 1.4},
        {u"男子铅球", M::Metres, 51.39, 1.5, 1.05},
        {u"男子标枪", M::Metres, 10.14, 7, 1.08},
        {u"男子撑杆跳高", M::Centimetres, 0.2797, 100, 1.35},
        {u"男子铁饼", M::Metres, 12.91, 4, 1.1},
        {u"女子100米", M::Seconds, 17.857, 21, 1.81},
        {u"女子200米", M::Seconds, 4.99087, 42.5, 1.81},
        {u"女子400米", M::Seconds, 1.34285, 91.7, 1.81},
        {u"女子800米", M::Seconds, 0.11193, 254, 1.88},
        {u"女子1500米", M::Seconds, 0.02883, 535, 1.88},
        {u"女子60米栏", M::Seconds, 20.0479, 17, 1.835},
        {u"女子100米栏", M::Seconds, 9.23076, 26.7, 1.835},
        {u"女子跳高", M::Centimetres, 1.84523, 75, 1.348},
        {u"女子跳远", M::Centimetres, 0.188807, 210, 1.41},
        {u"女子铅球", M::Metres, 56.0211, 1.5, 1.05},
        {u"女子标枪", M::Metres, 15.9803, 3.8, 1.04},
        {u"女子撑杆跳高", M::Centimetres, 0.44125, 100, 1.35},
        {u"女子铁饼", M::Metres, 12.3311, 3, 1.1},
    };
    std::vector<ScoringStandard> standards;
    int index = 0;
    // index++ numbers the entries from 0 in table order.
    for (const Entry& e : entries) {
        standards.push_back({index++, QString::fromUtf16(e.name),
                             e.measure == M::Seconds ? track : field, e.measure, e.a, e.b, e.c});
    }
    return standards;
}

} // namespace

const std::vector<ScoringStandard>& scoringStandards()
{
    // Built on the first call only and kept for the program's life, so the returned reference
    // stays valid.
    static const std::vector<ScoringStandard> standards = buildStandards();
    return standards;
}

std::optional<ScoringStandard> scoringStandard(int index)
{
    const auto& all = scoringStandards();
    // A negative index or one past the end, such as 27, gives none.
    if (index < 0 || index >= int(all.size()))
        return std::nullopt;
    return all[index];
}

std::optional<ScoringStandard> scoringStandardByName(const QString& name)
{
    // Exact comparison with no trimming or case folding; the 27 names are all distinct, so at most
    // one matches.
    for (const ScoringStandard& s : scoringStandards())
        if (s.name == name)
            return s;
    return std::nullopt;
}

QStringList scoringStandardNames()
{
    QStringList names;
    for (const ScoringStandard& s : scoringStandards())
        names << s.name;
    return names;
}

} // namespace velmora
