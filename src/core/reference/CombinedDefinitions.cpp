#include "core/reference/CombinedDefinitions.h"

#include "core/Error.h"
#include "core/Messages.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/reference/ScoringStandards.h"
#include "core/session/Prompter.h"

namespace velmora {

namespace {

const QString kComponentGone = QStringLiteral("该全能分项已不存在，请刷新后再试。");

ScoringStandard checkDraft(const CombinedComponentDraft& d)
{
    if (d.playItem.trimmed().isEmpty())
        throw Error(messages::requiredFields());
    const std::optional<ScoringStandard> standard = scoringStandard(d.standard);
    if (!standard)
        throw Error(QStringLiteral("未知的全能评分标准：%1").arg(d.standard));
    return *standard;
}

// The columns both statements write, in SetAlmightinessItems' order, with
// their values.
Params writtenValues(const CombinedComponentDraft& d, const ScoringStandard& standard)
{
    const std::optional<RecordUnit> unit = unitByName(UnitTable::Components, d.recordUnit);
    return {d.setItemsId,
            d.playItem,
            d.recordUnit,
            unit ? unit->mask : QString(),
            unit ? unit->emptyMark : QString(),
            standard.kind,
            standard.index,
            d.orderIndex};
}

int insertComponent(Db& db, const CombinedComponentDraft& d, const ScoringStandard& standard)
{
    const int id = Ids::allocate(db, QLatin1Char('C'));
    db.exec(QStringLiteral("INSERT INTO SetAlmightinessItems(SetItemsID, PlayItem, RecordUnit, "
                           "MaskString, DefaultValue, Kind, PlayItemKey, OrderIndex, "
                           "SetAlmightinessItemsID) VALUES(?,?,?,?,?,?,?,?,?)"),
            writtenValues(d, standard) + Params{id});
    return id;
}

void updateComponent(Db& db, const CombinedComponentDraft& d, const ScoringStandard& standard)
{
    const int changed = db.exec(
        QStringLiteral("UPDATE SetAlmightinessItems SET SetItemsID=?, PlayItem=?, RecordUnit=?, "
                       "MaskString=?, DefaultValue=?, Kind=?, PlayItemKey=?, OrderIndex=? "
                       "WHERE SetAlmightinessItemsID=?"),
        writtenValues(d, standard) + Params{d.id});
    if (changed == 0)
        throw Error(kComponentGone);
}

} // namespace

RecordSource combinedComponentsSource(int setItemsId)
{
    return {{QStringLiteral("SELECT * FROM SetAlmightinessItems where SetItemsID=?"), {setItemsId}},
            {QStringLiteral("SetAlmightinessItems"), QStringLiteral("SetAlmightinessItemsID"), QLatin1Char('C')}};
}

QStringList componentUnitNames()
{
    QStringList names;
    for (const RecordUnit& u : recordUnits(UnitTable::Components))
        names << u.name;
    return names;
}

QStringList componentOrderNumbers()
{
    QStringList numbers;
    for (int i = 1; i <= 10; ++i)
        numbers << QString::number(i);
    return numbers;
}

void setNewComponentDefaults(RecordSet& set)
{
    const CombinedComponentDraft component;
    set.setField(QStringLiteral("RecordUnit"), component.recordUnit);
    set.setField(QStringLiteral("OrderIndex"), component.orderIndex);
}

std::optional<int> componentStandard(const QString& name, Prompter& prompter,
                                     const StandardChooser& chooseStandard)
{
    if (const std::optional<ScoringStandard> standard = scoringStandardByName(name))
        return standard->index;
    prompter.information(kNonStandardComponentMessage);
    const std::optional<int> chosen = chooseStandard();
    if (!chosen || !scoringStandard(*chosen))
        return std::nullopt;
    return chosen;
}

int saveCombinedComponent(Db& db, const CombinedComponentDraft& draft)
{
    const ScoringStandard standard = checkDraft(draft);
    Transaction tx(db);
    if (!db.exists(QStringLiteral("SELECT SetItemsID FROM SetItems WHERE SetItemsID=?"),
                   {draft.setItemsId}))
        throw Error(messages::dictionaryEventMissing(draft.setItemsId));
    int id = draft.id;
    if (id == 0)
        id = insertComponent(db, draft, standard);
    else
        updateComponent(db, draft, standard);
    tx.commit();
    return id;
}

} // namespace velmora
