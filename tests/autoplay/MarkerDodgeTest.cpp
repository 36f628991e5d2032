/*
 * Checks how the dodge turns rings on the ground into marker sightings and steers a walking
 * character by them. The fixture places the player, then calls See repeatedly to age the rings,
 * and the tests query the resulting object for its markers, a way out of a ring, or a corrected
 * walk. Danger at the end of one step is the common measure of whether an answer helps. The dodge
 * lives as long as the fixture, so sightings carry over between calls within a test.
 */
#include "autoplay/MarkerDodge.h"

#include "enemies/EnemyArena.h"
#include "level/RoomController.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace roomfall {
namespace {

// The rocket boss standing far off in the arena, the arena's target made the player (a capsule of
// radius 0.5), and landing rings laid by hand as the boss's missiles lay them: outlines at the
// scene's root whose scale is the ring's width.
class MarkerDodgeTest : public EnemyArena {
protected:
    // The player component is built by hand so that it is already disabled when it is attached to
    // the target.
    MarkerDodgeTest() {
        GameObject& boss = GetScene().Instantiate(*GetContent().FindTemplate("BossRocket"), &Room().Owner());
        boss.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
        auto player = std::make_unique<PlayerController>();
        player->SetEnabled(false);
        _player = &static_cast<PlayerController&>(Target().AttachComponent(std::move(player)));
        StepFrames(1);
    }

    // The outline is raised by 0.3, and its uniform scale is the full width, so a ring of 2.6 has
    // a radius of 1.3.
    void Ring(glm::vec3 centre, float width) {
        GameObject& outline = GetScene().CreateObject("Outline");
        outline.GetTransform().SetPosition(centre + glm::vec3(0.0f, 0.3f, 0.0f));
        outline.GetTransform().SetLocalScale(glm::vec3(width));
    }
    // The dodge's view once the rings have been on the ground for `frames` frames.
    MarkerDodge& Look(glm::vec3 playerAt, int frames = MarkerDodge::ReactionFrames + 1) {
        // The scene is not stepped here: a ring's age is the number of See calls made while it
        // lies there. The default is one call more than the reaction time, just enough for a new
        // ring to count.
        Target().GetTransform().SetPosition(playerAt);
        for (int frame = 0; frame < frames; ++frame) {
            _dodge.See(GetScene(), *_player);
        }
        return _dodge;
    }
    // Where one step along `direction` from `from` ends.
    static glm::vec3 StepEnd(glm::vec3 from, glm::vec3 direction) {
        return from + glm::normalize(direction) * MarkerDodge::StepLength;
    }

private:
    PlayerController* _player = nullptr;
    MarkerDodge _dodge;
};

TEST_F(MarkerDodgeTest,
       TheRingsHeededAreTheMissileOutlinesOnTheGroundForTheReactionTimeReachingHalfTheirWidth) {
    EXPECT_TRUE(Look(glm::vec3(0.0f)).Markers().empty());
    Ring({1.0f, 0.0f, 2.0f}, 2.6f);
    // An object that is not an outline; the single marker expected below shows that it is passed
    // over.
    GetScene().CreateObject("Marker").GetTransform().SetLocalScale(glm::vec3(1.0f));
    EXPECT_TRUE(Look(glm::vec3(0.0f), MarkerDodge::ReactionFrames).Markers().empty())
        << "a ring just come down is not yet seen";
    // One more look takes the ring past the reaction time, as the dodge remembers the looks before
    // it.
    const std::vector<MarkerSighting>& markers = Look(glm::vec3(0.0f), 1).Markers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FLOAT_EQ(markers[0].Radius, 1.3f);
    EXPECT_FLOAT_EQ(markers[0].Position.x, 1.0f);
    EXPECT_FLOAT_EQ(markers[0].Position.z, 2.0f);
}

struct EscapeCase {
    const char* Name;
    std::vector<glm::vec3> Rings;
    glm::vec3 Player;
    // The way out expected, roughly; zero when standing clear.
    glm::vec3 Out;
};

TEST_F(MarkerDodgeTest, ACharacterWithinReachOfARingWalksOutByTheShortestWay) {
    // The rings have radius 1.3 and the character 0.5. In the second case its middle is 1.6 away,
    // 0.3 outside the ring, yet its body still overlaps by 0.2. In the third it is about 1.24 from
    // both middles, so inside both rings, and the short way out is along +z, where it already
    // leans.
    const EscapeCase cases[] = {
        {"off the ring's middle", {{0.0f, 0.0f, 0.0f}}, {0.6f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"outside the ring by less than its own width",
         {{0.0f, 0.0f, 0.0f}},
         {0.0f, 0.0f, -1.6f},
         {0.0f, 0.0f, -1.0f}},
        {"between two rings",
         {{-1.2f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f}},
         {0.0f, 0.0f, 0.3f},
         {0.0f, 0.0f, 1.0f}},
        {"well clear", {{0.0f, 0.0f, 0.0f}}, {3.0f, 0.0f, 3.0f}, glm::vec3(0.0f)},
    };
    for (const EscapeCase& c : cases) {
        for (glm::vec3 ring : c.Rings) {
            Ring(ring, 2.6f);
        }
        const MarkerDodge& dodge = Look(c.Player);
        const std::optional<glm::vec3> out = dodge.Escape(GetScene(), c.Player);
        if (c.Out == glm::vec3(0.0f)) {
            EXPECT_FALSE(out.has_value()) << c.Name;
        } else {
            ASSERT_TRUE(out.has_value()) << c.Name;
            // A dot product above 0.9 allows about 25 degrees either side of the expected way.
            EXPECT_GT(glm::dot(glm::normalize(*out), c.Out), 0.9f) << c.Name;
            EXPECT_LT(dodge.Danger(StepEnd(c.Player, *out)), dodge.Danger(c.Player)) << c.Name;
        }
        // The rings of one case must be gone before the next lays its own, or they would add to
        // its danger.
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == "Outline") {
                GetScene().Destroy(*root);
            }
        }
        StepFrames(1);
    }
}

struct AvoidCase {
    const char* Name;
    glm::vec3 Wanted;
    // Whether the walk is left as it is.
    bool Kept;
};

TEST_F(MarkerDodgeTest, AWalkIntoARingTurnsAsideByAsLittleAsKeepsItClearAndOthersAreLeftAlone) {
    // A ring ahead on +z whose reach begins 0.6 ahead of the character.
    Ring({0.0f, 0.0f, 2.75f}, 2.6f);
    const glm::vec3 player(0.0f);
    const AvoidCase cases[] = {{"straight at it", {0.0f, 0.0f, 1.0f}, false},
                               {"glancing at it", {0.3f, 0.0f, 1.0f}, false},
                               {"along its side", {1.0f, 0.0f, 0.0f}, true},
                               {"away from it", {0.0f, 0.0f, -1.0f}, true}};
    const MarkerDodge& dodge = Look(player);
    for (const AvoidCase& c : cases) {
        // The wanted walk is scaled like a drag, so the length check shows that only the direction
        // is altered.
        const glm::vec3 walk = dodge.Avoid(GetScene(), player, c.Wanted * 100.0f);
        EXPECT_FLOAT_EQ(glm::length(walk), glm::length(c.Wanted * 100.0f))
            << c.Name << ": the drag keeps its length";
        if (c.Kept) {
            EXPECT_EQ(walk, c.Wanted * 100.0f) << c.Name;
            continue;
        }
        EXPECT_FLOAT_EQ(dodge.Danger(StepEnd(player, walk)), 0.0f) << c.Name;
        // Above 0.3 means a turn of less than about 73 degrees.
        EXPECT_GT(glm::dot(glm::normalize(walk), glm::normalize(c.Wanted)), 0.3f)
            << c.Name << ": it turns aside, not back";
    }
}

} // namespace
} // namespace roomfall
