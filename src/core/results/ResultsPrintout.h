#pragma once

#include "core/data/Row.h"
#include "core/report/Report.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace velmora {

class Db;
struct MeetEvent;

// Which places the printouts show: a place up to the event's Config, and
// with "减一录取" not the one equal to the number of the event's entries.
struct PrintedPlaces {
    int places = 0;  // the event's Config
    int entries = 0; // every entry of the event
    bool oneFewer = false;

    QString shown(const QString& place) const;
};

// One line of a compact results printout, as printed.
struct PrintedResult {
    QString place;
    QString heatLane; // RunGroup "/" RunWay
    QString name;
    QString unit;
    QString mark;
    QString points;
    QString remark;
};

// Rows as listed: a grid's rows or fetched rows alike, each value read by
// row and column name.
struct ListedRows {
    int count = 0;
    std::function<QVariant(int row, const QString& column)> value;
};
// Fetched rows; they must outlive what is made of them.
ListedRows listedRows(const Rows& rows);

// The results list's entries as printed. A team lists its first four
// members, two to a line, under the name and its own name under the unit.
std::vector<PrintedResult> entryResultLines(Db& db, const MeetEvent& event, bool oneFewer, const ListedRows& rows);
// A combined event's component rows as printed.
std::vector<PrintedResult> componentResultLines(Db& db, const MeetEvent& event, bool oneFewer,
                                                const ListedRows& rows);

struct ResultsPrintoutHead {
    QString title;    // the event text, or the component's title
    QString unit;     // the record unit; none on the component printout
    QString meetName;
    QDateTime printed;
    QString winds; // the heats' wind line; empty for none
};

// "精简打印" of the entries: A4 portrait, print time, title and unit above
// the lines, the meet and "裁判长：" with a signature line below.
report::Report entriesPrintout(const ResultsPrintoutHead& head, const std::vector<PrintedResult>& lines);
// "精简打印" of a combined event's components: "分值" for points and
// "总裁判：" below.
report::Report componentsPrintout(const ResultsPrintoutHead& head, const std::vector<PrintedResult>& lines);

// The component printout's title: the event, " 之", the order and the
// component's name.
QString componentPrintoutTitle(const QString& eventTitle, const QString& orderIndex, const QString& component);

} // namespace velmora
