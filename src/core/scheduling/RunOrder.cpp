/*
 * Assigns heats and lanes to one event's entrants by one of four methods, chosen in drawPlaces.
 * The random draw puts entrants in unit order, gives each position a key from the seed, sorts by
 * key, and hands the k-th drawn entrant the k-th seat that randomSeats lays out. The ranked
 * methods work a place out from an entrant's index alone. The seeded method builds each heat as a
 * lane-to-rank map from seededLaneOrder and may reseat heat 1 with reseat. Every method returns
 * places in the order of its input, and for a given seed the same inputs give the same draw.
 */
#include "core/scheduling/RunOrder.h"

#include "core/scheduling/LaneOrder.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace velmora {

namespace {

struct Seat {
    int heat;
    int lane;
};

std::vector<int> positions(int count)
{
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// The random draw's seats in drawn order.
std::vector<Seat> randomSeats(int count, int lanes, HeatFill fill, int unusable)
{
    // The one lane of a one-lane event stays usable: ignoring the setting is
    // the only way to seat anybody.
    if (unusable < 1 || unusable > lanes || lanes == 1)
        unusable = 0;
    // Lanes a heat can seat: with 8 lanes and lane 4 unusable, 7.
    const int usable = unusable ? lanes - 1 : lanes;
    std::vector<Seat> seats;
    seats.reserve(size_t(count));
    // Fills heat 1 from lane 1 upward, skipping the unusable lane, then heat 2, and so on. With 3
    // lanes, lane 2 unusable and 4 entrants: (1,1), (1,3), (2,1), (2,3).
    if (fill == HeatFill::FirstHeats) {
        int heat = 1;
        int lane = 1;
        for (int k = 0; k < count; ++k) {
            if (lane == unusable)
                ++lane;
            // The skip is checked again after wrapping because lane 1 itself may be the unusable
            // one. An unusable last lane makes the first check push lane past lanes, which this
            // wrap catches.
            if (lane > lanes) {
                ++heat;
                lane = 1;
                if (lane == unusable)
                    ++lane;
            }
            seats.push_back({heat, lane++});
        }
    } else {
        // Walks down from the highest lane of the highest heat, so the later heats fill completely
        // and heat 1 gets the remainder in its top lanes. With 2 heats, 4 lanes and 5 entrants the
        // seats are heat 2 lanes 4, 3, 2, 1, then heat 1 lane 4.
        int heat = heatCount(count, usable);
        int lane = lanes;
        for (int k = 0; k < count; ++k) {
            if (lane == unusable)
                --lane;
            if (lane < 1) {
                --heat;
                lane = lanes;
                if (lane == unusable)
                    --lane;
            }
            seats.push_back({heat, lane--});
        }
    }
    return seats;
}

// Seats rank in heat 1 at target, or in the free lane nearest to it (the one
// nearer the centre when two are as near).
void reseat(std::vector<int>& byLane, int rank, int target, int centre)
{
    // Rank 0 means nothing was taken out of that heat, so there is nobody to seat.
    if (rank == 0)
        return;
    // Slot 0 of byLane is unused, so the lane count is one less than its size.
    const int lanes = int(byLane.size()) - 1;
    const auto isFree = [&](int lane) { return lane >= 1 && lane <= lanes && byLane[size_t(lane)] == 0; };
    // Widens the search by one lane each round and tries the candidate nearer the centre first.
    // With target 5 and centre 4, round 1 tries lane 4 before lane 6.
    for (int d = 0; d <= lanes; ++d) {
        int near = target - d;
        int far = target + d;
        if (std::abs(far - centre) < std::abs(near - centre))
            std::swap(near, far);
        for (const int lane : {near, far}) {
            if (isFree(lane)) {
                byLane[size_t(lane)] = rank;
                return;
            }
        }
    }
}

} // namespace

std::vector<int> randomDrawKeys(int count, quint32 seed)
{
    // The key at position p depends only on the seed and p, so a seed and a count always give the
    // same keys.
    QRandomGenerator generator(seed);
    std::vector<int> keys;
    keys.reserve(size_t(count));
    for (int p = 0; p < count; ++p)
        keys.push_back(int(generator.bounded(p % 2 == 0 ? 100u : 10000u)));
    return keys;
}

std::vector<DrawPlace> RunOrder_1(const std::vector<DrawEntrant>& entrants, int lanes,
                                  const RandomDrawOptions& options)
{
    requireLaneCount(lanes);
    const int count = int(entrants.size());
    std::vector<int> unitOrder = positions(count);
    // A stable sort keeps the entrants' own order within each unit.
    std::stable_sort(unitOrder.begin(), unitOrder.end(), [&](int a, int b) {
        return entrants[size_t(a)].unitId < entrants[size_t(b)].unitId;
    });
    const std::vector<int> keys = randomDrawKeys(count, options.seed);
    // drawn lists unit-order positions by key, because keys are indexed by unit-order position.
    std::vector<int> drawn = positions(count);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });

    const std::vector<Seat> seats = randomSeats(count, lanes, options.fill, options.unusableLane);
    std::vector<DrawPlace> places(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        // unitOrder maps the drawn position back to the entrant's input index, so places stays in
        // input order.
        const int at = unitOrder[size_t(drawn[size_t(k)])];
        places[size_t(at)] = {entrants[size_t(at)].entryId, seats[size_t(k)].heat,
                              seats[size_t(k)].lane};
    }
    return places;
}

std::vector<DrawPlace> RunOrder_2(const std::vector<DrawEntrant>& ranked, int lanes)
{
    // Column fill. With H = 3 and 4 lanes, k = 0, 1, 2 go to lane 1 of heats 1, 2, 3, and k = 3
    // goes to heat 1 lane 2.
    const int heats = heatCount(int(ranked.size()), lanes);
    std::vector<DrawPlace> places;
    for (int k = 0; k < int(ranked.size()); ++k)
        places.push_back({ranked[size_t(k)].entryId, k % heats + 1, k / heats + 1});
    return places;
}

std::vector<DrawPlace> RunOrder_3(const std::vector<DrawEntrant>& ranked, int lanes)
{
    requireLaneCount(lanes);
    std::vector<DrawPlace> places;
    // Row fill. With 4 lanes, k = 5 gets heat 2 lane 2.
    for (int k = 0; k < int(ranked.size()); ++k)
        places.push_back({ranked[size_t(k)].entryId, k / lanes + 1, k % lanes + 1});
    return places;
}

std::vector<DrawPlace> RunOrder_4(const std::vector<DrawEntrant>& ranked, int lanes)
{
    const int count = int(ranked.size());
    const int heats = heatCount(count, lanes);
    const int centre = centreLane(lanes);
    // The three highest heats share their ranks in turns. With 3 or more heats the top heat gets
    // ranks 1, 4, 7 …, the next 2, 5, 8 …, and the third 3, 6, 9 …. With 2 heats it is 1, 3, 5 …
    // and 2, 4, 6 ….
    const int step = std::min(heats, 3);
    // For example, 9 entrants in 8 lanes leave one over full heats.
    const bool loneRemainder = count % lanes == 1;
    const std::vector<int> visits = seededLaneOrder(lanes);

    std::vector<DrawPlace> places(static_cast<size_t>(count));
    int takenFromHeat2 = 0;
    for (int i = 0; i < heats; ++i) {
        // Works from the highest heat down, so heat 2 is handled before heat 1 and its lane-L
        // entrant is already held when heat 1 reseats it.
        const int heat = heats - i;
        std::vector<int> byLane(size_t(lanes) + 1, 0); // rank per lane, 0 for empty
        for (int j = 0; j < lanes; ++j) {
            // Heats below the third take consecutive blocks of lanes ranks. The j-th rank of a
            // heat goes to lane visits[j].
            const int rank = i < 3 ? i + 1 + step * j : i * lanes + 1 + j;
            // Ranks past count leave their lanes empty.
            if (rank <= count)
                byLane[size_t(visits[size_t(j)])] = rank;
        }
        if (loneRemainder && heat <= 2) {
            // Empties the highest lane. In heat 2 that entrant is only held and no place is
            // written for it there. In heat 1 it is seated next to centre + 1, and heat 1's own
            // lane-L entrant next to centre - 1.
            const int taken = std::exchange(byLane[size_t(lanes)], 0);
            if (heat == 2) {
                takenFromHeat2 = taken;
            } else {
                reseat(byLane, takenFromHeat2, centre + 1, centre);
                reseat(byLane, taken, centre - 1, centre);
            }
        }
        // Places are indexed by rank, so the result follows the ranked input order.
        for (int lane = 1; lane <= lanes; ++lane)
            if (const int rank = byLane[size_t(lane)])
                places[size_t(rank - 1)] = {ranked[size_t(rank - 1)].entryId, heat, lane};
    }
    return places;
}

std::vector<DrawPlace> drawPlaces(DrawMethod method, const std::vector<DrawEntrant>& entrants,
                                  int lanes, const RandomDrawOptions& options)
{
    switch (method) {
    case DrawMethod::Random:
        return RunOrder_1(entrants, lanes, options);
    case DrawMethod::ByMarkColumns:
        return RunOrder_2(entrants, lanes);
    case DrawMethod::ByMarkRows:
        return RunOrder_3(entrants, lanes);
    case DrawMethod::SeedsFavoured:
        break;
    }
    // SeedsFavoured, and any value outside the enum, falls through to here.
    return RunOrder_4(entrants, lanes);
}

} // namespace velmora
