#pragma once

#include <QtGlobal>

#include <vector>

namespace velmora {

// One entry of the event being drawn, with its unit.
struct DrawEntrant {
    int entryId = 0;
    int unitId = 0;
};

// The heat and lane drawn for an entry (both from 1).
struct DrawPlace {
    int entryId = 0;
    int heat = 0;
    int lane = 0;

    friend bool operator==(const DrawPlace&, const DrawPlace&) = default;
};

// The four methods, in the order of the method list (index 0 to 3).
enum class DrawMethod { Random, ByMarkColumns, ByMarkRows, SeedsFavoured };

// How the random draw fills its heats.
enum class HeatFill {
    FirstHeats,  // "首组": heats from 1 full, the last holds the remainder
    LastHeatFull // "末组满员": every heat but heat 1 full, heat 1 in its highest lanes
};

struct RandomDrawOptions {
    HeatFill fill = HeatFill::FirstHeats;
    // A lane left empty in every heat; 0 for none. A lane outside 1..lanes,
    // or the only lane of a one-lane event, has no effect.
    int unusableLane = 0;
    quint32 seed = 0;
};

// Each method gives every entrant exactly one place, in the entrants' order.
// All throw velmora::Error for a lane count below 1.

// "随机排序": ignores entry marks. The entrants are put in unit order, each
// draws a random key (0..99 at even positions of that order, 0..9999 at odd
// ones, so of two adjacent entrants of one unit one nearly always sorts into
// the first half and the other into the second), and they are seated in key
// order, equal keys keeping their unit order.
std::vector<DrawPlace> RunOrder_1(const std::vector<DrawEntrant>& entrants, int lanes,
                                  const RandomDrawOptions& options);
// "按成绩纵排": entrants ranked best first; the k-th (from 0) gets heat
// k mod H + 1 and lane k div H + 1, H being the number of heats.
std::vector<DrawPlace> RunOrder_2(const std::vector<DrawEntrant>& ranked, int lanes);
// "按成绩横排": the k-th gets heat k div lanes + 1 and lane k mod lanes + 1.
std::vector<DrawPlace> RunOrder_3(const std::vector<DrawEntrant>& ranked, int lanes);
// "种子最有利": the best entrants in the highest heats, centre lanes first;
// with a remainder of one entrant over full heats, the lane-L entrants of
// heats 2 and 1 are reseated beside the centre of heat 1.
std::vector<DrawPlace> RunOrder_4(const std::vector<DrawEntrant>& ranked, int lanes);

// The method chosen by the operator; the options matter to the random one only.
std::vector<DrawPlace> drawPlaces(DrawMethod method, const std::vector<DrawEntrant>& entrants,
                                  int lanes, const RandomDrawOptions& options);

// The random draw's keys for count entrants in unit order.
std::vector<int> randomDrawKeys(int count, quint32 seed);

} // namespace velmora
