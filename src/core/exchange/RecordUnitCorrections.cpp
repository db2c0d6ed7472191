/*
 * Rewrites the record unit, mask and default value of fixed groups of events in both SetItems and
 * GameItems, and the placeholder NewRecord in SetItems too. The corrections are applied in list
 * order, one UPDATE pair per group.
 */
#include "core/exchange/RecordUnitCorrections.h"

#include "core/data/BindMarks.h"
#include "core/data/Db.h"

#include <QStringList>

namespace velmora {

namespace {

struct Correction {
    QStringList events; // empty: every relay ("…米接力")
    QString recordUnit;
    QString record;     // the dictionary's placeholder record
    QString mask;
    QString valueTemplate;
};

const std::vector<Correction>& corrections()
{
    static const std::vector<Correction> list{
        {{"跳绳", "一分钟投篮", "拔河", "二人三足", "跳大绳", "抬轿", "仰卧起坐", "毽子", "三项全能", "五项全能"},
         "(分数)", "9999.99", "!9999.00;1;_", "0000.00"},
        {{"跳高", "跳远", "三级跳远", "撑杆跳高", "铅球", "铁饼", "立定跳远", "标枪", "垒球", "垒球掷远", "蛙跳",
          "三级蛙跳", "实心球掷远"},
         "米", "99.99", "!90.00;1;_", "00.00"},
        {{"100米", "100米栏", "110米栏", "200米", "60米", "60米栏", "80米栏", "50米"},
         "秒.毫秒", "00.00", "!90.00;1;_", "99.99"},
        {{"400米", "800米", "1000米", "1500米", "3000米", "5000米", "400米栏"},
         "分:秒.毫秒", "00:00.00", "!90:00.00;1;_", "00:00.00"},
        {{}, "分:秒.毫秒", "00:00.00", "!90:00.00;1;_", "00:00.00"},
    };
    return list;
}

} // namespace

void correctRecordUnits(Db& db)
{
    for (const Correction& c : corrections()) {
        // An empty event list selects every PlayItem ending in 米接力 through LIKE. Otherwise there
        // is one bind mark per name, so the eight sprint names give IN with eight marks.
        const QString which = c.events.isEmpty() ? QStringLiteral("PlayItem LIKE '%米接力'")
                                                  : QStringLiteral("PlayItem IN (%1)").arg(bindMarks(c.events.size()));
        Params names;
        for (const QString& name : c.events)
            names << name;
        // Parameters follow the SET placeholders first, then the event names, matching the order
        // of the marks in the statement.
        db.exec(QStringLiteral("UPDATE SetItems SET RecordUnit=?, NewRecord=?, MaskString=?, DefaultValue=? WHERE ")
                    + which,
                Params{c.recordUnit, c.record, c.mask, c.valueTemplate} + names);
        db.exec(QStringLiteral("UPDATE GameItems SET RecordUnit=?, MaskString=?, DefaultValue=? WHERE ") + which,
                Params{c.recordUnit, c.mask, c.valueTemplate} + names);
    }
}

} // namespace velmora
