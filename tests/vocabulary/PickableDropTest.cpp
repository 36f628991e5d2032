#include "vocabulary/PickableDrop.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct RollCase {
    int Rank;
    int Value;
    int Rolls;
};

// At the default boost a rank-2 room rolls exactly the entry's value, rank 1 a tenth less (so an
// entry of value 0 gives nothing there) and rank 12 one more; any part of a roll counts as one.
TEST(PickableDropTest, EntriesRollOneMoreTimePerTenRanksAboveTwoRoundedUp) {
    const RollCase cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 3, 3},  {2, 0, 0},  {2, 1, 1},  {2, 2, 2},
                              {3, 0, 1}, {3, 1, 2}, {12, 0, 1}, {12, 1, 2}, {12, 2, 3}, {13, 1, 3}};
    for (const RollCase& c : cases) {
        EXPECT_EQ(PickableDrop::RollCount(PickableDrop::DefaultBoost, c.Rank, c.Value), c.Rolls)
            << "rank " << c.Rank << ", value " << c.Value;
    }
}

} // namespace
} // namespace roomfall
