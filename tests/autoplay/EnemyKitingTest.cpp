#include "autoplay/EnemyKiting.h"

#include "platform/physics/PhysicsFixture.h"
#include "platform/random/Random.h"
#include "platform/scene/CaseName.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

struct KitingCase {
    std::string Name;
    std::vector<EnemySighting> Enemies;
    std::vector<ShotSighting> Shots;
    // The step is expected to head this way, within 45 degrees.
    glm::vec3 Away;
};

void PrintTo(const KitingCase& c, std::ostream* out) {
    *out << c.Name;
}

class EnemyKitingTest : public ::testing::TestWithParam<KitingCase> {};

TEST_P(EnemyKitingTest, TheStepLeavesTheDanger) {
    const KitingCase& c = GetParam();
    // On open ground (no mesh to keep to), every seed's way round: the danger decides.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Random random(seed);
        EnemyKiting kiting(random);
        const glm::vec3 step =
            kiting.Direction(nullptr, nullptr, glm::vec3(0.0f), c.Enemies, c.Shots, 6.0f, std::nullopt);
        EXPECT_GT(glm::dot(step, glm::normalize(c.Away)), 0.7f) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dangers, EnemyKitingTest,
    ::testing::Values(
        KitingCase{"BacksAwayFromAStrikerCloseBy", {{{0, 0, 1.2f}, 1.5f, 12.0f}}, {}, {0, 0, -1}},
        KitingCase{"SlipsBetweenNoStrikersWhenTwoCloseIn",
                   {{{1.5f, 0, 1.0f}, 1.5f, 12.0f}, {{-1.5f, 0, 1.0f}, 1.5f, 12.0f}},
                   {},
                   {0, 0, -1}},
        // Out of a striker's reach but inside the blast it gives off wherever it is shot dead.
        KitingCase{"BacksAwayFromABomberWithinItsBlast", {{{0, 0, 3.8f}, 3.0f, 30.0f, true}}, {}, {0, 0, -1}},
        KitingCase{"StepsAcrossTheFlightOfAShotAboutToHit",
                   {{{0, 0, 5.5f}, 4.5f, 3.3f}},
                   {{{0.3f, 0, 3.0f}, {0, 0, -1}}},
                   {-1, 0, 0}}),
    CaseName{});

class EnemyKitingWallTest : public PhysicsFixture {};

TEST_F(EnemyKitingWallTest, ALockedDoorLeafBehindIsNotBackedInto) {
    // A striker close ahead and, right behind the character, a solid leaf across the way the
    // mesh (none here) would leave open: the step goes round the striker, not into the leaf.
    AddBox("Leaf", {0.0f, 0.85f, -0.8f}, {4.0f, 1.7f, 0.3f});
    StepPhysics();
    const std::vector<EnemySighting> striker{{{0.0f, 0.0f, 1.2f}, 1.5f, 12.0f}};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Random random(seed);
        EnemyKiting kiting(random);
        const glm::vec3 step =
            kiting.Direction(nullptr, &World(), glm::vec3(0.0f), striker, {}, 6.0f, std::nullopt);
        EXPECT_LT(glm::dot(step, glm::vec3(0.0f, 0.0f, -1.0f)), 0.5f) << "seed " << seed;
    }
}

} // namespace
} // namespace roomfall
