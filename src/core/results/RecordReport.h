#pragma once

#include "core/report/Report.h"
#include "core/results/RecordsBroken.h"

#include <QString>

namespace velmora {

class Db;

// "记录报告": the chosen list of the meet's broken records on A4 portrait,
// titled with the meet and the list's caption, closed by the sentence that
// counts the record-breaking performances and the events with a new record.
report::Report recordReport(Db& db, int meetId, const QString& meetName, RecordsBrokenList list);

// "合计：破记录" performances "人次在" events "个项目里."
QString recordCountsSentence(int performances, int events);

} // namespace velmora
