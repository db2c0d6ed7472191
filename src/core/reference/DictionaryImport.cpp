/*
 * Imports a parsed dictionary file into SetItems and its combined-event components inside one
 * transaction. importDictionaryEvents parses the whole text first, then reserves every event key
 * from counter 'A' and every component key from counter 'C' in two batches. Each event gets its
 * own slice of the component keys, in file order. writeEvent rewrites any refusal from the inserts
 * so that it names the file line.
 */
#include "core/reference/DictionaryImport.h"

#include "core/Error.h"
#include "core/data/CommaFile.h"
#include "core/data/Db.h"
#include "core/data/Ids.h"
#include "core/reference/DictionaryFile.h"

namespace velmora {

namespace {

qsizetype componentCount(const QList<DictionaryFileEvent>& events)
{
    qsizetype count = 0;
    for (const DictionaryFileEvent& e : events)
        count += e.components.size();
    return count;
}

// One event with its components; a refusal names the event's line.
void writeEvent(Db& db, const DictionaryFileEvent& e, int key, const QList<int>& componentKeys)
{
    try {
        insertDictionaryEvent(db, key, e.event);
        for (int i = 0; i < e.components.size(); ++i) {
            CombinedComponentDraft component = e.components[i];
            // The parsed component carries setItemsId 0; it is tied to its event's key here.
            component.setItemsId = key;
            insertCombinedComponent(db, componentKeys[i], component);
        }
    } catch (const Error& error) {
        // Caption and detail are kept; only the message gains the event's line.
        throw Error(atLine(e.line, error.message()), error.caption(), error.detail());
    }
}

} // namespace

int importDictionaryEvents(Db& db, const QString& text)
{
    const QList<DictionaryFileEvent> events = parseDictionaryFile(text);
    Transaction tx(db);
    // Parsing comes before the transaction and the key allocation, so a malformed line is refused
    // before any counter moves.
    const QList<int> keys = Ids::allocateKeys(db, QLatin1Char('A'), int(events.size()));
    const QList<int> componentKeys =
        Ids::allocateKeys(db, QLatin1Char('C'), int(componentCount(events)));
    // This is the running offset into componentKeys. An event with 3 components after one with 2
    // takes mid(2, 3), the third to fifth keys.
    qsizetype nextComponent = 0;
    for (int i = 0; i < events.size(); ++i) {
        const qsizetype count = events[i].components.size();
        writeEvent(db, events[i], keys[i], componentKeys.mid(nextComponent, count));
        nextComponent += count;
    }
    tx.commit();
    return int(events.size());
}

FileImport importDictionaryFile(Db& db, const QString& path)
{
    return importCommaFile(path, dictionaryFileColumns(), [&](const QString& text) { return importDictionaryEvents(db, text); });
}

} // namespace velmora
