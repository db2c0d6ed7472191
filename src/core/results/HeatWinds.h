#pragma once

#include <QString>
#include <QVariantList>

#include <map>
#include <vector>

namespace velmora {

class Db;

// The wind a heat ran with, in m/s, from its photo-finish file.
struct HeatWind {
    QString heat; // RunGroup
    double wind = 0;

    // Winds are stored under the heat's number; entries may write it
    // otherwise (" 1", "01").
    bool isHeat(const QString& runGroup) const;
};

// The event's heat winds by heat number.
std::vector<HeatWind> heatWinds(Db& db, int eventId);
// The heat winds of every event whose key meets the condition on ItemID, by
// event; one query for a whole book.
std::map<int, std::vector<HeatWind>> heatWindsWhere(Db& db, const QString& itemCondition,
                                                    const QVariantList& params);

// "+2.1（超风速）": a tailwind above +2.0 is marked.
QString windText(double wind);
// "第1组 +2.1（超风速），第2组 -0.4"; empty for no heats.
QString windsText(const std::vector<HeatWind>& winds);
// The winds of the event's heats as the results window shows them.
QString heatWindsText(Db& db, int eventId);

// A document's wind line, "风速（米/秒）：" and the text; empty when no
// heat has a wind. With a heat, only that heat's wind, without its number.
QString windsLine(Db& db, int eventId, const QString& heat = {});
QString windsLine(const std::vector<HeatWind>& winds, const QString& heat = {});

} // namespace velmora
