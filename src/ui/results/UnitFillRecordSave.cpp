// How the results window saves a typed row: what changed since the row was
// read goes to the results command, the one path the command line and the
// tests take too.
#include "ui/results/UnitFillRecord.h"

#include "core/records/ChangedFields.h"
#include "core/results/ResultEntry.h"
#include "ui/shared/WindowContext.h"

using namespace velmora;

QVariant TFrmFillRecord::saveRow()
{
    const RecordSet& set = recordSet();
    ResultDraft d{.entryId = currentEntryId()};
    takeChanged(set, QStringLiteral("Record"), d.mark);
    takeChanged(set, QStringLiteral("Abandon"), d.abandon);
    takeChanged(set, QStringLiteral("Fault"), d.fault);
    takeChanged(set, QStringLiteral("MidOut"), d.midOut);
    takeChanged(set, QStringLiteral("IsTest"), d.isTest);
    takeChanged(set, QStringLiteral("UnitName"), d.unitName);
    takeChanged(set, QStringLiteral("RunGroup"), d.runGroup);
    takeChanged(set, QStringLiteral("RunWay"), d.runWay);
    takeChanged(set, QStringLiteral("StortNO"), d.place);
    takeChanged(set, QStringLiteral("NewRecord"), d.newRecord);
    takeChanged(set, QStringLiteral("PlayAgain"), d.playAgain);
    takeChanged(set, QStringLiteral("GetPay"), d.points);
    // The entry's own event, whatever the events list shows meanwhile.
    saveResults(context().db, set.field(QStringLiteral("ItemID")).toInt(), {d});
    return d.entryId;
}
