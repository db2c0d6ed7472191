// How the results window saves a typed row: what changed since the row was
// read goes to the results command, the one path the command line and the
// tests take too.
#include "ui/results/UnitFillRecord.h"

#include "core/records/RowWriter.h"
#include "core/results/ResultEntry.h"
#include "ui/shared/WindowContext.h"

using namespace velmora;

namespace {

template <typename T>
void takeChanged(const RecordSet& set, const char* field, std::optional<T>& into)
{
    const QString name = QString::fromLatin1(field);
    const QVariant typed = set.field(name);
    if (!sameValue(set.storedField(name), typed))
        into = typed.value<T>();
}

} // namespace

QVariant TFrmFillRecord::saveRow()
{
    const RecordSet& set = recordSet();
    ResultDraft d{.entryId = currentEntryId()};
    takeChanged(set, "Record", d.mark);
    takeChanged(set, "Abandon", d.abandon);
    takeChanged(set, "Fault", d.fault);
    takeChanged(set, "MidOut", d.midOut);
    takeChanged(set, "IsTest", d.isTest);
    takeChanged(set, "UnitName", d.unitName);
    takeChanged(set, "RunGroup", d.runGroup);
    takeChanged(set, "RunWay", d.runWay);
    takeChanged(set, "StortNO", d.place);
    takeChanged(set, "NewRecord", d.newRecord);
    takeChanged(set, "PlayAgain", d.playAgain);
    takeChanged(set, "GetPay", d.points);
    saveResults(context().db, event_->id, {d});
    return d.entryId;
}
