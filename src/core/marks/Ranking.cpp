/*
 * Assigns places to the marks of one event. Indices of non-empty marks are stable-sorted with
 * isBetter and numbered in that order, and a mark equal to the one just before it takes that
 * mark's place.
 */
#include "core/marks/Ranking.h"

#include "core/marks/MarkCompare.h"

#include <algorithm>

namespace velmora {

std::vector<std::optional<int>> rankPlaces(const QStringList& marks, Direction direction)
{
    std::vector<int> order;
    for (int i = 0; i < marks.size(); ++i)
        if (!isEmptyMark(marks[i]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return isBetter(marks[a], marks[b], direction); });

    std::vector<std::optional<int>> places(marks.size());
    for (int n = 0; n < int(order.size()); ++n) {
        const int entry = order[n];
        const bool tiesPrevious = n > 0 && isSameMark(marks[entry], marks[order[n - 1]]);
        // n + 1 counts every earlier entry, so with "b" tied to "a" the places run 1, 1, 3.
        places[entry] = tiesPrevious ? places[order[n - 1]] : n + 1;
    }
    return places;
}

QString placeText(std::optional<int> place)
{
    return place ? QString::number(*place) : QString();
}

} // namespace velmora
