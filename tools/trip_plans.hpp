#pragma once

#include <iterator>

namespace tools {

// The six trip plans a boat selection can draw: the encounter codes of stops 1 to 6. The
// tools keep their own copy, so that a plan the game gets wrong shows as one of none.
inline constexpr int kTripPlans[6][6] = {
    {2, 7, 4, 5, 1, 10}, {8, 1, 9, 3, 2, 10}, {3, 4, 6, 5, 2, 10},
    {4, 6, 1, 5, 2, 10}, {1, 2, 3, 8, 9, 10}, {8, 1, 9, 7, 2, 10},
};

// The number (1 to 6) of the plan whose codes stops 1 to 6 of `stops` hold, all uncleared;
// 0 when they hold none of them.
inline int tripPlanNumber(const int* stops) {
    for (int p = 0; p < 6; ++p) {
        bool same = true;
        for (int stop = 1; stop <= 6; ++stop) same = same && stops[stop] == kTripPlans[p][stop - 1];
        if (same) return p + 1;
    }
    return 0;
}

}  // namespace tools
