#pragma once

#include "core/timing/RaceTime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// What a result line says of its competitor, from its place field: a place
// number with a time, no mark (blank or "NT"), or a status code.
enum class FinishStatus {
    Finished,
    NoMark,
    DidNotStart,  // "DNS": 弃权
    DidNotFinish, // "DNF": 中退
    Disqualified, // "DQ", "DSQ", any code holding "Q": 犯规
};

// The header of a result file (".lif", one heat): event, round, heat,
// name, wind and its unit, further fields not read.
struct HeatHeader {
    int event = 0;
    int round = 0;
    int heat = 0;
    QString name;
    std::optional<double> wind; // m/s; none when the file gives none
};

// One competitor line: place, ID, lane, last name, first name,
// affiliation, time, further fields not read. A line whose place code or
// time cannot be read carries the reason in problem and no status.
struct FinishLine {
    int line = 0;
    QString place;
    FinishStatus status = FinishStatus::NoMark;
    QString id;
    QString lane;
    QString lastName;
    QString firstName;
    QString affiliation;
    std::optional<RaceTime> time;
    QString problem;

    // The name as the file gives it: the last name, then the first name.
    QString name() const { return (lastName + firstName).trimmed(); }
};

struct ResultFile {
    HeatHeader header;
    QList<FinishLine> lines;
    QString encoding; // "UTF-8" or "GBK"
};

// Reads a result file. Throws Error with the reason, and nothing read, for a
// file that is not complete (its last line has no line end, a competitor
// line lacks its fields), whose encoding is neither UTF-8 nor GBK, or that
// is not a result file (no header of event, round and heat numbers).
ResultFile parseResultFile(const QByteArray& bytes);

// The status a place field names; none for a code that is not known.
std::optional<FinishStatus> finishStatusOf(const QString& place);

} // namespace velmora
