#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

class Db;
struct SessionContext;

// What the next round is created with, already converted.
struct NextRoundSettings {
    int sourceEventId = 0;
    int qualifiers = 0; // places 1..qualifiers go through; ties at the last place too
    QString name;
    QDateTime runDate;
    int lanes = 0;
    int places = 0; // places awarded (Config)
    int orderIndex = 0;
    bool pointsEvent = true;
};

// The operator's typed values, as text where the window takes text.
struct NextRoundInput {
    int sourceEventId = 0;
    int qualifiers = 0;
    QString name;
    QDate date;
    QString time; // "HH:MM"
    QString lanes;
    QString places;
    QString orderIndex;
    bool pointsEvent = true;
};

// The initial values of the next-round window for a source event.
struct NextRoundDefaults {
    QString ageGroup;
    QString sex;
    QString name;
    std::optional<int> lanes;  // DefaultRunWay
    std::optional<int> places; // DefaultConfig
    int qualifiers = 0;        // DefaultConfig, 0 when it has no number or is negative
    QString orderIndex;
};

// The source name with every "预赛" removed and "决赛" appended.
QString nextRoundName(const QString& sourceName);

// Raises velmora::Error for an unknown source event.
NextRoundDefaults nextRoundDefaults(Db& db, const SessionContext& session, int sourceEventId);

// The meet the source event belongs to (the current meet of a results
// window showing it); raises velmora::Error for an unknown event.
int sourceMeetId(Db& db, int sourceEventId);

// Converts and checks the typed values; raises velmora::Error with a message
// naming the field, before anything is written.
NextRoundSettings nextRoundSettings(const NextRoundInput& input);

} // namespace velmora
