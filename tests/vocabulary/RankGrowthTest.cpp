/*
 * Checks how a value grows with rank, either by a fixed step or by a share of itself, from each of
 * the three starting points.
 */
#include "vocabulary/RankGrowth.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct GrowthCase {
    int Rank;
    int Start;
    // The rank less the start, which may be negative: rank 1 from DropStart gives -1, so 10 falls
    // to 8 when stepped by 2 and to 9 when scaled by a tenth.
    float Ranks;
    // 10 stepped by 2 a rank, and 10 scaled by a tenth of itself a rank.
    float Stepped;
    float Scaled;
};

TEST(RankGrowthTest, EachRuleCountsTheRanksAboveItsOwnStart) {
    const GrowthCase cases[] = {
        {1, RankGrowth::FirstRank, 0.0f, 10.0f, 10.0f},   {4, RankGrowth::FirstRank, 3.0f, 16.0f, 13.0f},
        {1, RankGrowth::HazardStart, 1.0f, 12.0f, 11.0f}, {3, RankGrowth::HazardStart, 3.0f, 16.0f, 13.0f},
        {1, RankGrowth::DropStart, -1.0f, 8.0f, 9.0f},    {5, RankGrowth::DropStart, 3.0f, 16.0f, 13.0f},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.Rank << " from " << c.Start);
        const RankGrowth growth(c.Rank, c.Start);
        EXPECT_FLOAT_EQ(growth.Ranks(), c.Ranks);
        EXPECT_FLOAT_EQ(growth.Stepped(10.0f, 2.0f), c.Stepped);
        EXPECT_FLOAT_EQ(growth.Scaled(10.0f, 0.1f), c.Scaled);
    }
}

TEST(RankGrowthTest, ANegativeShareShrinksTheValueByTheSameAmountAGrowingOneAdds) {
    // With no start given, rank 6 counts as five ranks: 4 * (1 - 5 * 0.05) = 3, the same as five
    // steps of -0.2.
    const RankGrowth growth(6);
    EXPECT_FLOAT_EQ(growth.Scaled(4.0f, -0.05f), 3.0f);
    EXPECT_FLOAT_EQ(growth.Stepped(4.0f, -(4.0f * 0.05f)), 3.0f);
}

} // namespace
} // namespace roomfall
