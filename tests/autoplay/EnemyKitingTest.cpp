#include "autoplay/EnemyKiting.h"

#include "platform/physics/PhysicsFixture.h"
#include "platform/random/Random.h"
#include "platform/scene/CaseName.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>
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

struct ChaseCase {
    std::string Name;
    // Starting evenly round the character, 6 away.
    int Strikers;
    // The character is expected to stay this near the held point.
    float Farthest;
};

void PrintTo(const ChaseCase& c, std::ostream* out) {
    *out << c.Name;
}

class EnemyKitingChaseTest : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(EnemyKitingChaseTest, StrikersChasingRoundTheHeldPointNeverCatchTheCharacter) {
    // Strikers walk straight at the character at their speed, the character walks its steps at
    // its own, and the pull of the held point keeps the chase within a room's width of it.
    constexpr float Frame = 1.0f / 40.0f;
    constexpr float CharacterSpeed = 3.5f;
    constexpr float StrikerSpeed = 2.2f;
    constexpr float Reach = 1.5f;
    const glm::vec3 home(0.0f);
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        Random random(seed);
        EnemyKiting kiting(random);
        glm::vec3 player = home;
        std::vector<EnemySighting> strikers;
        for (int index = 0; index < GetParam().Strikers; ++index) {
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(index) / GetParam().Strikers;
            strikers.push_back({6.0f * glm::vec3(std::sin(angle), 0.0f, std::cos(angle)), Reach, 12.0f});
        }
        float closest = 100.0f;
        float farthest = 0.0f;
        for (int frame = 0; frame < 40 * 30; ++frame) {
            player +=
                CharacterSpeed * Frame * kiting.Direction(nullptr, nullptr, player, strikers, {}, 6.0f, home);
            for (EnemySighting& striker : strikers) {
                const glm::vec3 toPlayer = player - striker.Position;
                striker.Position += StrikerSpeed * Frame * glm::normalize(toPlayer);
                closest = std::min(closest, glm::length(player - striker.Position));
            }
            farthest = std::max(farthest, glm::length(player - home));
        }
        EXPECT_GT(closest, Reach) << "seed " << seed;
        EXPECT_LT(farthest, GetParam().Farthest) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, EnemyKitingChaseTest,
                         // One striker is led round the ring; a surround is broken out of, a little farther.
                         ::testing::Values(ChaseCase{"One", 1, 7.0f}, ChaseCase{"Three", 3, 8.5f}),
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
