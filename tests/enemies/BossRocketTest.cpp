/*
 * Steps a scene with a rocket boss frame by frame and checks its rack, volleys, missile paths,
 * landings, rank scaling and death. A test calls MakeBoss, may reset the tuning with UseDefaults,
 * then calls Activate to start the fight. From then on Step, not StepFrames, has to advance the
 * frames wherever launches are counted, because Step ends in Watch. Watch compares the rack with
 * its last snapshot and appends the differences to the launch and load lists, which grow for the
 * whole test. Frames last 0.025 s, so the timing checks allow for times rounded to whole frames.
 */
#include "enemies/BossRocket.h"

#include "enemies/EnemyArena.h"
#include "level/RoomController.h"
#include "platform/animation/Animator.h"
#include "platform/math/Rotation.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "player/CharacterView.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// A missile leaving the rack (or entering it), when, and the place of its slot on the rack.
struct Launch {
    // Compared by address to recognise the same missile again; the tests do not read through it.
    const GameObject* Missile;
    // In a rack snapshot this is just the time of the snapshot; Watch takes a new time when the
    // missile leaves.
    double Time;
    // Local to the missile's parent, so it has to be read while the missile still hangs on the
    // rack.
    glm::vec3 Slot;
};

// The launcher of the game's content standing in the arena's room at (0, 0, 8), facing the
// target, which is made a player that can be hurt (its behaviours stay off, so it stands where the
// test puts it). Frames are watched one at a time for missiles leaving the rack.
class BossRocketTest : public EnemyArena {
protected:
    static constexpr glm::vec3 BossPosition{0.0f, 0.0f, 8.0f};

    // Both player components are switched off before they are attached, so the target never
    // carries them enabled. The controller is kept because its health is what the landing tests
    // measure.
    BossRocketTest() {
        Target().AddComponent<Animator>();
        auto view = std::make_unique<CharacterView>();
        view->SetEnabled(false);
        Target().AttachComponent(std::move(view));
        auto player = std::make_unique<PlayerController>();
        player->SetEnabled(false);
        _player = &static_cast<PlayerController&>(Target().AttachComponent(std::move(player)));
    }

    // The boss, first activated, keeping the first `slots` slots of its rack.
    BossRocket& MakeBoss(std::size_t slots = 6) {
        GameObject& body = GetScene().Instantiate(*GetContent().FindTemplate("BossRocket"), &Room().Owner());
        body.GetTransform().SetPositionAndRotation(BossPosition, FromEulerDegrees({0.0f, 180.0f, 0.0f}));
        GameObject& points = *body.FindChild("Rotor/Barrel/MisslePoints");
        // Detaching the last slot lowers ChildCount at once, so the loop ends whenever the scene
        // gets round to destroying the object. MakeBoss(1) leaves a rack that holds a single
        // missile.
        while (points.ChildCount() > slots) {
            GameObject& spare = points.Child(points.ChildCount() - 1);
            spare.SetParent(nullptr);
            GetScene().Destroy(spare);
        }
        _boss = body.GetComponent<BossRocket>();
        StepFrames(1);
        return *_boss;
    }
    // Reaches a tuning field of the current boss through the component registry. T must be the
    // field's own type, since the cast from its address checks nothing, and MakeBoss must have run
    // first.
    template <class T> T& Field(const char* name) {
        return *static_cast<T*>(GetScene().Registry().Find("BossRocket")->FindField(name)->Address(_boss));
    }
    // The boss's tuning set to the game's defaults.
    void UseDefaults() {
        // Activation applies the rank to these values, so they are set after MakeBoss and before
        // Activate.
        Field<float>("_hp") = 500.0f;
        Field<float>("_damage") = 50.0f;
        Field<float>("_missleVelocity") = 5.0f;
        Field<float>("_missleFirerate") = 0.2f;
        Field<float>("_reloadSpeed") = 1.0f;
        Field<float>("_damageBoostRank") = 0.1f;
        Field<float>("_velocityBoostRank") = 0.025f;
        Field<float>("_firerateBoostRank") = 0.1f;
        Field<float>("_reloadBoostRank") = 0.05f;
    }
    // The room gets its data before the boss starts. The first missile is on the rack as soon as
    // ActivateBoss returns, so Watch runs here already; otherwise that load would be dated a frame
    // late.
    void Activate(int rank = 1) {
        RoomData& data = _roomKinds.emplace_back();
        data.Rank = rank;
        Room().Init(data);
        _boss->ActivateBoss(data);
        Watch();
    }

    // Steps one frame and notes the missiles that left the rack in it.
    void Step() {
        StepFrames(1);
        Watch();
    }
    void Step(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
        }
    }
    // Finds launches and loads by difference: a missile in the old snapshot but not on the rack
    // has left, and one on the rack but not in the snapshot is new. It has to run after each
    // frame, because a missile that left and came back between two calls would go unnoticed.
    void Watch() {
        const std::vector<Ref<GameObject>>& loaded = _boss->LoadedMissiles();
        for (const Launch& missile : _rack) {
            if (std::none_of(loaded.begin(), loaded.end(),
                             [&](const Ref<GameObject>& m) { return m.Get() == missile.Missile; })) {
                // The slot comes from the snapshot, as the missile's own position has stopped
                // being its slot by now.
                _launches.push_back({missile.Missile, Now(), missile.Slot});
            }
        }
        for (const Ref<GameObject>& missile : loaded) {
            if (std::none_of(_rack.begin(), _rack.end(),
                             [&](const Launch& m) { return m.Missile == missile.Get(); })) {
                _loads.push_back({missile.Get(), Now(), missile->GetTransform().LocalPosition()});
            }
        }
        // Replaced only after both comparisons, which need the previous frame's rack.
        _rack.clear();
        for (const Ref<GameObject>& missile : loaded) {
            _rack.push_back({missile.Get(), Now(), missile->GetTransform().LocalPosition()});
        }
    }
    // Steps until `count` missiles have left the rack in all; false when that takes too long.
    bool StepUntilLaunches(std::size_t count, int limit = 2000) {
        // The count is the total since the test began, not since this call. A test that wants one
        // more launch passes the current size plus one. The default limit of 2000 frames is 50 s
        // of scene time.
        for (int frame = 0; frame < limit && _launches.size() < count; ++frame) {
            Step();
        }
        return _launches.size() >= count;
    }

    float PlayerHealth() const { return _player->Health(); }
    const std::vector<Launch>& Launches() const { return _launches; }
    const std::vector<Launch>& Loads() const { return _loads; }
    const Slider& Bar() const { return *_boss->ProgressBar(); }
    // The scene's root objects of this name.
    std::vector<GameObject*> Roots(const std::string& name) {
        std::vector<GameObject*> found;
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == name) {
                found.push_back(root.get());
            }
        }
        return found;
    }

private:
    PlayerController* _player = nullptr;
    BossRocket* _boss = nullptr;
    // A deque keeps its elements in place as it grows, so a RoomData handed to a room or boss
    // earlier stays valid when the next one is added.
    std::deque<RoomData> _roomKinds;
    std::vector<Launch> _rack;
    std::vector<Launch> _launches;
    std::vector<Launch> _loads;
};

TEST_F(BossRocketTest, TheRackFillsOneSlotAFrameAndTheFirstVolleyWaitsUntilEverySlotIsLoaded) {
    BossRocket& boss = MakeBoss();
    const std::size_t slots = boss.SlotCount();
    ASSERT_EQ(slots, 6u);
    StepFrames(20);
    EXPECT_TRUE(boss.LoadedMissiles().empty()) << "nothing loads before the fight";

    Activate();
    for (std::size_t frame = 1; frame <= slots; ++frame) {
        // The first slot is filled inside Activate, so pass 1 already sees one missile before any
        // step, and pass 6 sees all six after five steps. This first fill takes a frame per slot,
        // unlike the later reloads, which are spread over the reload time.
        EXPECT_EQ(boss.LoadedMissiles().size(), std::min(frame, slots)) << "frame " << frame;
        EXPECT_FLOAT_EQ(Bar().Value(), static_cast<float>(boss.LoadedMissiles().size()));
        EXPECT_TRUE(Launches().empty()) << "launched with " << boss.LoadedMissiles().size() << " loaded";
        Step();
    }
    // The loop's last pass has stepped once beyond the full rack. Two more frames give the volley
    // time to start, yet are too few for a second launch.
    Step(2);
    EXPECT_EQ(Launches().size(), 1u) << "the volley starts once the rack is full";
    EXPECT_FLOAT_EQ(Bar().MaxValue(), static_cast<float>(slots));
    // Each loaded missile sits in its own slot with its flight effect off.
    std::vector<glm::vec3> places;
    for (const Ref<GameObject>& missile : boss.LoadedMissiles()) {
        EXPECT_EQ(missile->Parent()->Name(), "MisslePoints");
        EXPECT_FALSE(missile->Child(0).ActiveSelf());
        places.push_back(missile->GetTransform().LocalPosition());
    }
    // One missile has gone, so five places are left here, and all ten pairs of them are compared.
    for (std::size_t a = 0; a < places.size(); ++a) {
        for (std::size_t b = a + 1; b < places.size(); ++b) {
            EXPECT_GT(glm::distance(places[a], places[b]), 0.1f) << "two missiles in one slot";
        }
    }
}

TEST_F(BossRocketTest,
       AVolleyFiresEveryLoadedMissileOnceAnIntervalApartWhileTheBarCountsDownThenReloadsItUp) {
    BossRocket& boss = MakeBoss();
    Activate();
    const std::size_t slots = boss.SlotCount();
    std::vector<const GameObject*> loaded;
    // Five steps fill six slots, because Activate loaded the first. The rack is copied at this
    // moment, before the volley begins to empty it.
    Step(static_cast<int>(slots) - 1);
    for (const Ref<GameObject>& missile : boss.LoadedMissiles()) {
        loaded.push_back(missile.Get());
    }
    ASSERT_EQ(loaded.size(), slots);

    // Through the volley and the reload after it, the bar shows the missiles in the rack.
    float lowest = static_cast<float>(slots);
    std::vector<double> reloads;
    std::size_t inRack = boss.LoadedMissiles().size();
    // Both conditions are needed: the rack starts out full, so its size alone would end the loop
    // at once, and the launches alone would end it before the reload. It stops on the frame the
    // rack is full again, before the next volley can add a launch.
    while (Launches().size() < slots || boss.LoadedMissiles().size() < slots) {
        Step();
        ASSERT_LT(Now(), 30.0) << "the volley or the reload never ends";
        EXPECT_FLOAT_EQ(Bar().Value(), static_cast<float>(boss.LoadedMissiles().size())) << "at " << Now();
        lowest = std::min(lowest, Bar().Value());
        // A count above the last frame's marks a slot filled in this frame; a launch lowers the
        // count and is passed over.
        if (boss.LoadedMissiles().size() > inRack) {
            reloads.push_back(Now());
        }
        inRack = boss.LoadedMissiles().size();
    }
    // The rack runs completely empty before the reload puts the first missile back.
    EXPECT_FLOAT_EQ(lowest, 0.0f);

    ASSERT_EQ(Launches().size(), slots);
    std::vector<const GameObject*> fired;
    for (std::size_t launch = 0; launch < Launches().size(); ++launch) {
        fired.push_back(Launches()[launch].Missile);
        if (launch > 0) {
            const double gap = Launches()[launch].Time - Launches()[launch - 1].Time;
            // Launches fall on whole frames, so half a frame of tolerance admits just the nearest
            // one. With an interval of 0.2 s that is 8 frames; 7 or 9 would be 0.025 s off and
            // fail.
            EXPECT_NEAR(gap, boss.MissileFirerate(), FrameDelta / 2 + 1e-6) << "launch " << launch;
        }
    }
    // The firing order is random, so both lists are sorted before they are compared. A missile
    // fired twice would push another out of the list and make them differ.
    std::vector<const GameObject*> sortedFired = fired;
    std::vector<const GameObject*> sortedLoaded = loaded;
    std::sort(sortedFired.begin(), sortedFired.end());
    std::sort(sortedLoaded.begin(), sortedLoaded.end());
    EXPECT_EQ(sortedFired, sortedLoaded) << "each loaded missile goes once";

    // The whole rack reloads in the reload time, one slot after another.
    ASSERT_EQ(reloads.size(), slots);
    // For a reload of 1 s and six slots the share is about 0.167 s, which lies between 6 frames
    // (0.15) and 7 (0.175). Either passes with a frame of tolerance. The wait before the first
    // slot is not checked, since it also holds the end of the volley.
    const double slotTime = boss.ReloadSpeed() / static_cast<double>(slots);
    for (std::size_t slot = 1; slot < reloads.size(); ++slot) {
        EXPECT_NEAR(reloads[slot] - reloads[slot - 1], slotTime, FrameDelta + 1e-6) << "slot " << slot;
    }
    // The next volley begins once the rack is full again.
    EXPECT_TRUE(StepUntilLaunches(slots + 1, 200));
}

TEST_F(BossRocketTest, RacksAreLoadedAndFiredInRandomOrdersOfTheSlots) {
    BossRocket& boss = MakeBoss();
    Activate();
    const std::size_t slots = boss.SlotCount();
    constexpr std::size_t Volleys = 4;
    // A missile is loaded before it is launched, so once 24 launches are in, the load list holds
    // at least 24 entries too and both can be cut into four racks of six.
    ASSERT_TRUE(StepUntilLaunches(Volleys * slots));
    // Names each slot by its x and y in hundredths, so that places can be compared as text without
    // float noise: (0.25, -0.5) becomes "25,-50". Entries volley * slots up to the next multiple
    // belong to one volley, because a rack is filled whole and then fired whole.
    auto order = [&](const std::vector<Launch>& events, std::size_t volley) {
        std::vector<std::string> places;
        for (std::size_t event = volley * slots; event < (volley + 1) * slots; ++event) {
            const glm::vec3 slot = events[event].Slot;
            places.push_back(std::to_string(std::lround(slot.x * 100)) + "," +
                             std::to_string(std::lround(slot.y * 100)));
        }
        return places;
    };
    std::vector<std::vector<std::string>> fired;
    std::size_t firedAsLoaded = 0;
    for (std::size_t volley = 0; volley < Volleys; ++volley) {
        std::vector<std::string> launched = order(Launches(), volley);
        std::vector<std::string> loaded = order(Loads(), volley);
        // Compared before the sort below, which destroys the loading order.
        firedAsLoaded += launched == loaded ? 1 : 0;
        std::sort(loaded.begin(), loaded.end());
        EXPECT_EQ(std::adjacent_find(loaded.begin(), loaded.end()), loaded.end()) << "a slot loaded twice";
        fired.push_back(std::move(launched));
    }
    // A single volley in another order than its loading is enough. Six slots have 720 orders, so a
    // fair shuffle would hardly match in all four.
    EXPECT_LT(firedAsLoaded, Volleys) << "the volleys fire in the order of loading";
    // The count includes fired[0] itself, so it is at least 1, and it reaches 4 when all the
    // volleys are alike.
    EXPECT_NE(std::count(fired.begin(), fired.end(), fired[0]), static_cast<std::ptrdiff_t>(Volleys))
        << "every volley fires the slots in one order";
}

TEST_F(BossRocketTest, AMissileThatLandedGoesBackOnTheRackForALaterVolley) {
    BossRocket& boss = MakeBoss();
    Activate();
    const std::size_t slots = boss.SlotCount();
    for (int frame = 0; frame < 100 && boss.LoadedMissiles().size() < slots; ++frame) {
        Step();
    }
    ASSERT_EQ(boss.LoadedMissiles().size(), slots);
    // Copied, because the boss's own list shrinks as the volley goes. A reference in the copy
    // turns false if its missile is destroyed, which is what the count below looks for.
    const std::vector<Ref<GameObject>> firstVolley = boss.LoadedMissiles();
    // The launches after the first six are searched for missiles of the first volley. Two further
    // volleys are run, so that a missile still in the air during the first reload has another
    // chance to be loaded.
    ASSERT_TRUE(StepUntilLaunches(3 * slots));
    const std::size_t kept = static_cast<std::size_t>(std::count_if(
        firstVolley.begin(), firstVolley.end(), [](const Ref<GameObject>& missile) { return missile; }));
    EXPECT_EQ(kept, slots) << "every missile of the first volley is still there, to fly again";
    const std::size_t flownAgain = static_cast<std::size_t>(std::count_if(
        Launches().begin() + static_cast<std::ptrdiff_t>(slots), Launches().end(), [&](const Launch& launch) {
            return std::any_of(firstVolley.begin(), firstVolley.end(), [&](const Ref<GameObject>& missile) {
                return missile.Get() == launch.Missile;
            });
        }));
    EXPECT_GT(flownAgain, 0u);
}

// The path's end is the landing: on the ground, within 1 of where the target stood on x and z.
TEST_F(BossRocketTest, EveryPathEndsOnTheGroundWithinOneOfTheTargetAndStartsNearTheMissile) {
    // No fight is started: the curve is built from the two objects passed in.
    BossRocket& boss = MakeBoss();
    GameObject& start = GetScene().CreateObject("Start");
    start.GetTransform().SetPositionAndRotation({0.0f, 2.5f, 7.0f}, FromEulerDegrees({-35.0f, 180.0f, 0.0f}));
    Target().GetTransform().SetPosition({2.0f, 0.0f, -1.0f});
    // The bounds start on the wrong side of the allowed range of -1 to 1, so the first path
    // replaces both. Their y component holds the offset along z.
    glm::vec2 lowest(10.0f);
    glm::vec2 highest(-10.0f);
    for (int path = 0; path < 300; ++path) {
        const CubicBezierPath curve = boss.GenerateBezierCurve(start, Target());
        ASSERT_EQ(curve.Count(), BossRocket::PathPointCount);
        const glm::vec3 end = curve.Last();
        EXPECT_NEAR(end.y, 0.0f, 1e-4f);
        // Subtracts the target's place at (2, -1): an end at x 2.4 and z -1.7 gives (0.4, -0.7).
        const glm::vec2 offset(end.x - 2.0f, end.z + 1.0f);
        lowest = glm::min(lowest, offset);
        highest = glm::max(highest, offset);
        // The first point lies a thirtieth of the way along, just off the launch point.
        EXPECT_LT(glm::distance(curve[0], start.GetTransform().Position()), 1.0f);
    }
    EXPECT_GE(lowest.x, -1.0f);
    EXPECT_GE(lowest.y, -1.0f);
    EXPECT_LE(highest.x, 1.0f);
    EXPECT_LE(highest.y, 1.0f);
    // The landings spread over the whole square, not one point.
    EXPECT_LT(lowest.x, -0.8f);
    EXPECT_GT(highest.x, 0.8f);
    EXPECT_LT(lowest.y, -0.8f);
    EXPECT_GT(highest.y, 0.8f);
}

// One landing, with the player standing at the origin when the missile leaves.
struct LandingCase {
    const char* Name;
    // Where the player goes right after the launch.
    glm::vec3 MoveTo;
    // Extra colliders on the player's object.
    int ExtraColliders;
    // Missile hits expected.
    int Hits;
};

TEST_F(BossRocketTest, AMissileHurtsAPlayerInsideItsBlastOncePerColliderAndMissesOneThatWalkedOut) {
    const LandingCase cases[] = {{"standing still", glm::vec3(0.0f), 0, 1},
                                 {"standing still with a second collider", glm::vec3(0.0f), 1, 2},
                                 {"walked out of the marker", glm::vec3(5.0f, 0.0f, 0.0f), 0, 0},
                                 {"walked to the far side", glm::vec3(-4.0f, 0.0f, -3.0f), 1, 0}};
    for (const LandingCase& c : cases) {
        Target().GetTransform().SetPosition(glm::vec3(0.0f));
        std::vector<SphereCollider*> extras;
        for (int extra = 0; extra < c.ExtraColliders; ++extra) {
            extras.push_back(&Target().AddComponent<SphereCollider>());
        }
        // A single slot, so that there is one missile, and with it one marker and one outline, to
        // look at after the launch.
        BossRocket& boss = MakeBoss(1);
        Activate();
        const float before = PlayerHealth();
        // A missile left in the snapshot from the previous case's boss counts as launched in
        // Activate's Watch, so the wanted total is worked out after it.
        ASSERT_TRUE(StepUntilLaunches(Launches().size() + 1)) << c.Name;
        // The landing is settled at the launch, within 1 of the origin on x and z. At x 5 the
        // player is at least 4 away from it, while one who stands still may be up to 1.41 away and
        // must still be hit.
        Target().GetTransform().SetPosition(c.MoveTo);
        // The marker lies flat on the ground near where the player stood at launch, with the
        // outline of the landing's size around it.
        const std::vector<GameObject*> markers = Roots("Marker");
        const std::vector<GameObject*> outlines = Roots("Outline");
        ASSERT_EQ(markers.size(), 1u) << c.Name;
        ASSERT_EQ(outlines.size(), 1u) << c.Name;
        const glm::vec3 marker = markers[0]->GetTransform().Position();
        EXPECT_NEAR(marker.y, BossRocket::MarkerHeight, 1e-4f) << c.Name;
        EXPECT_LE(std::abs(marker.x), 1.0f + 1e-4f) << c.Name;
        EXPECT_LE(std::abs(marker.z), 1.0f + 1e-4f) << c.Name;
        EXPECT_EQ(outlines[0]->GetTransform().Position(), marker);
        EXPECT_FLOAT_EQ(outlines[0]->GetTransform().LocalScale().x, boss.DamageArea());

        float grown = 0.0f;
        while (!Roots("Marker").empty()) {
            // Read before the step, as the step may remove the marker. What remains after the loop
            // is the last size it showed.
            grown = Roots("Marker")[0]->GetTransform().LocalScale().x;
            Step();
            ASSERT_LT(Now(), 60.0) << c.Name << ": the missile never lands";
        }
        EXPECT_GT(grown, boss.DamageArea() * 0.4f)
            << c.Name << ": the marker grows toward the landing's size";
        EXPECT_LT(grown, boss.DamageArea()) << c.Name;
        EXPECT_TRUE(Roots("Outline").empty()) << c.Name;
        // Health is not restored between the cases, so the loss is measured from the value before
        // the launch. The boss is new in each case, so its own tally below starts afresh.
        EXPECT_FLOAT_EQ(before - PlayerHealth(), boss.Damage() * static_cast<float>(c.Hits)) << c.Name;
        EXPECT_FLOAT_EQ(boss.DamageToPlayer(), boss.Damage() * static_cast<float>(c.Hits)) << c.Name;
        // The explosion goes off on the landing point, just above the ground.
        const std::vector<GameObject*> explosions = Roots("BossExplosion");
        ASSERT_EQ(explosions.size(), 1u) << c.Name;
        const glm::vec3 blast = explosions[0]->GetTransform().Position();
        EXPECT_NEAR(blast.x, marker.x, 0.05f) << c.Name;
        EXPECT_NEAR(blast.y, BossRocket::MarkerHeight, 1e-4f) << c.Name;
        EXPECT_NEAR(blast.z, marker.z, 0.05f) << c.Name;

        // With the boss gone no further missile is launched during the wait. The extra colliders
        // are switched off so that the next case has just the number it asks for.
        GetScene().Destroy(boss.Owner());
        for (SphereCollider* extra : extras) {
            extra->SetEnabled(false);
        }
        // 100 frames are 2.5 s, enough for the explosion to go before the next case expects to
        // find exactly one.
        StepFrames(100);
        ASSERT_TRUE(Roots("BossExplosion").empty()) << c.Name << ": the explosion goes after 2 s";
    }
}

// The values expected once a boss with the default tuning is activated at this rank.
struct RankCase {
    int Rank;
    float Health;
    float Damage;
    float Velocity;
    float Firerate;
    float Reload;
};

TEST_F(BossRocketTest, TheRankStrengthensTheBossDownToTheFloorsOfTheIntervalAndTheReload) {
    // Each rank above the first adds a tenth of the base to health and damage and a fortieth to
    // velocity, and takes a tenth off the interval and a twentieth off the reload. Rank 5 has four
    // steps: 500 * 1.4 = 700 and 0.2 * 0.6 = 0.12. At rank 11 the interval would be 0 and is held
    // at 0.1; at rank 25 the reload would be -0.2 and is held at 0.5.
    const RankCase cases[] = {{1, 500.0f, 50.0f, 5.0f, 0.2f, 1.0f},
                              {5, 700.0f, 70.0f, 5.5f, 0.12f, 0.8f},
                              {11, 1000.0f, 100.0f, 6.25f, 0.1f, 0.5f},
                              {25, 1700.0f, 170.0f, 8.0f, 0.1f, 0.5f}};
    for (const RankCase& c : cases) {
        // A new boss for each rank, so that no case builds on values already changed by an earlier
        // activation.
        BossRocket& boss = MakeBoss();
        UseDefaults();
        Activate(c.Rank);
        EXPECT_FLOAT_EQ(boss.HP(), c.Health) << "rank " << c.Rank;
        EXPECT_FLOAT_EQ(boss.Damage(), c.Damage) << "rank " << c.Rank;
        EXPECT_FLOAT_EQ(boss.MissileVelocity(), c.Velocity) << "rank " << c.Rank;
        EXPECT_FLOAT_EQ(boss.MissileFirerate(), c.Firerate) << "rank " << c.Rank;
        EXPECT_FLOAT_EQ(boss.ReloadSpeed(), c.Reload) << "rank " << c.Rank;
        GetScene().Destroy(boss.Owner());
        StepFrames(1);
    }
}

TEST_F(BossRocketTest, AtAHighRankTheVolleyKeepsTheIntervalFloorAndTheRackReloadsInTheReloadFloor) {
    BossRocket& boss = MakeBoss();
    UseDefaults();
    // At rank 30 both formulas fall below zero, the interval to -0.38 and the reload to -0.45, so
    // both floors apply.
    Activate(30);
    const std::size_t slots = boss.SlotCount();
    ASSERT_TRUE(StepUntilLaunches(2 * slots));
    for (std::size_t launch = 1; launch < slots; ++launch) {
        EXPECT_NEAR(Launches()[launch].Time - Launches()[launch - 1].Time, BossRocket::MinFirerate,
                    FrameDelta / 2 + 1e-6)
            << "launch " << launch;
    }
    // From the last launch of a volley to the first of the next: the volley's last wait, then the
    // reload, one wait of the reload time's share per slot, each ending on a frame.
    const double between = Launches()[slots].Time - Launches()[slots - 1].Time;
    // The floors add up to 0.1 + 0.5 = 0.6 s. Six reload waits and two more steps may each run
    // over by up to a frame, which puts the upper bound at 0.6 + 8 * 0.025 = 0.8 s.
    const double reloadFrom = BossRocket::MinFirerate + BossRocket::MinReloadSpeed;
    EXPECT_GE(between, reloadFrom - 1e-6);
    EXPECT_LE(between, reloadFrom + static_cast<double>(slots + 2) * FrameDelta);
}

TEST_F(BossRocketTest, KillingTheBossMidVolleyStopsTheLaunchesLeavesTheRestInTheRackAndRestsTheBarrel) {
    BossRocket& boss = MakeBoss();
    Activate();
    ASSERT_TRUE(StepUntilLaunches(2));
    // Taken after two launches but before either missile has landed, so the loss checked below
    // belongs to those two.
    const float before = PlayerHealth();

    EXPECT_TRUE(boss.Owner().GetComponent<BossRocket>()->GetDamage(100000.0f, false));
    // 400 frames are 10 s, time for both missiles to land and for the barrel to sink.
    Step(400);

    EXPECT_FALSE(boss.IsReadyFire());
    EXPECT_EQ(Launches().size(), 2u) << "no launch after the death";
    ASSERT_EQ(boss.LoadedMissiles().size(), boss.SlotCount() - 2);
    for (const Ref<GameObject>& missile : boss.LoadedMissiles()) {
        ASSERT_TRUE(missile);
        EXPECT_EQ(missile->Parent()->Name(), "MisslePoints");
    }
    // The two in the air landed on the player, who stood still.
    EXPECT_FLOAT_EQ(before - PlayerHealth(), 2.0f * boss.Damage());
    EXPECT_TRUE(Roots("Marker").empty());
    // The barrel sinks back to its rest, tilted down about its x axis.
    const glm::quat barrel = boss.Owner().FindChild("Rotor/Barrel")->GetTransform().LocalRotation();
    EXPECT_LT(AngleDegrees(barrel, FromEulerDegrees({BossRocket::RestTiltDegrees, 0.0f, 0.0f})), 1.0f);
}

TEST_F(BossRocketTest, WhileItFightsTheRotorTurnsToThePlayerAndTheBarrelTiltsUp) {
    BossRocket& boss = MakeBoss();
    const GameObject& rotor = *boss.Owner().FindChild("Rotor");
    const GameObject& barrel = *boss.Owner().FindChild("Rotor/Barrel");
    // Due +x of the boss, which was set up facing -z, so the rotor has a quarter turn to make.
    Target().GetTransform().SetPosition({6.0f, 0.0f, 8.0f});
    StepFrames(200);
    EXPECT_LT(AngleDegrees(barrel.GetTransform().LocalRotation(),
                           FromEulerDegrees({BossRocket::RestTiltDegrees, 0.0f, 0.0f})),
              1.0f)
        << "the barrel rests before the fight";

    Activate();
    Step(200);
    const glm::vec3 facing = rotor.GetTransform().Forward();
    // The height is dropped first, so just the turn about the vertical counts. A dot product of
    // 0.999 is an angle of about 2.6 degrees.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0.0f, facing.z)), glm::vec3(1.0f, 0.0f, 0.0f)),
              0.999f);
    EXPECT_LT(AngleDegrees(barrel.GetTransform().LocalRotation(),
                           FromEulerDegrees({BossRocket::AimTiltDegrees, 0.0f, 0.0f})),
              1.0f);
}

} // namespace
} // namespace roomfall
